/*
 * Finds and counts matches outward from an anchor: part 1 holds those that start at the anchor or
 * later, part 0 those before it, each filled by its own walker. start() sets both up, run() fills
 * them in slices until a deadline, and the stepping calls walk on with no deadline as far as their
 * answer needs. Both ways add to the same lists, so a place keeps its part and index while
 * counting goes on. The wrapped flag is only ever set to true here, so callers must clear it
 * first.
 */
#include "tylfindbarsearch_p.h"

#include "tylaccentfolding_p.h"

#include <algorithm>
#include <limits>

namespace
{
const QDeadlineTimer forever ()
{
    return QDeadlineTimer(QDeadlineTimer::Forever);
}
}

void TylFindBarSearch::start(const TylSearchQuery &query, const QString &subject,
                             const TylAccentFolding *folding, qsizetype anchor,
                             qsizetype rangeStart, qsizetype rangeEnd)
{
    auto toSubject = [folding](qsizetype position) {
        return folding ? folding->toFolded(position) : position;
    };
    const qsizetype first = toSubject(rangeStart);
    // A range end before its start gives an empty range, which also keeps the bounds of the clamp
    // below in order.
    const qsizetype last = std::max(first, toSubject(rangeEnd));
    const qsizetype from = std::clamp(toSubject(anchor), first, last);
    m_folding = folding;
    // Taken back from the clamped value, since later calls compare it with document positions:
    // with a range of 10 to 50 and an anchor of 70, it becomes 50.
    m_anchor = folding ? folding->toSource(from) : from;
    for (Part &part : m_parts)
        part.spans.clear();
    m_parts[0].walker.start(query, subject, folding, first, from, last);
    m_parts[1].walker.start(query, subject, folding, from, last + 1, last);
    m_started = true;
}

void TylFindBarSearch::clear()
{
    for (Part &part : m_parts) {
        part.walker.clear();
        part.spans.clear();
    }
    m_started = false;
}

bool TylFindBarSearch::run(const QDeadlineTimer &deadline)
{
    while (status() == Status::Counting && !deadline.hasExpired()) {
        bool wrapped = false;
        // The wrap is of no interest here, only whether the first match is known. Once it is, part
        // 0 is counted before part 1, because numberOf() needs its total.
        const bool settled = settledFirst(&wrapped).has_value();
        // Until the first match is known, only it is looked for.
        const int part = !settled ? (isWalking(1) ? 1 : 0) : isWalking(0) ? 0 : 1;
        m_parts[part].walker.collect(m_parts[part].spans, deadline, settled ? -1 : 1);
    }
    return isFinished();
}

TylFindBarSearch::Status TylFindBarSearch::status() const
{
    if (!m_started)
        return Status::Idle;
    for (const Part &part : m_parts) {
        if (part.walker.state() == TylMatchWalker::State::TooComplex)
            return Status::TooComplex;
    }
    return isWalking(0) || isWalking(1) ? Status::Counting : Status::Done;
}

TylFindBarSearch::Place TylFindBarSearch::first(bool *wrapped)
{
    if (walkUntil(1, 1))
        return {1, 0};
    return wrapToFirst(wrapped);
}

// Answers from what has been walked so far. No value means not known yet or too complex; an
// invalid place means both parts are done and hold nothing.
std::optional<TylFindBarSearch::Place> TylFindBarSearch::settledFirst(bool *wrapped) const
{
    if (!m_parts[1].spans.empty())
        return Place{1, 0};
    if (isWalking(1) || isTooComplex())
        return std::nullopt;
    if (!m_parts[0].spans.empty()) {
        *wrapped = true;
        return Place{0, 0};
    }
    if (isWalking(0))
        return std::nullopt;
    return Place{};
}

TylFindBarSearch::Place TylFindBarSearch::next(Place place, bool *wrapped)
{
    // The match after index 3 has index 4, so five must have been found.
    if (walkUntil(place.part, place.index + 2))
        return {place.part, place.index + 1};
    if (place.part == 0 && walkUntil(1, 1))
        return {1, 0};
    return wrapToFirst(wrapped);
}

TylFindBarSearch::Place TylFindBarSearch::previous(Place place, bool *wrapped)
{
    if (place.index > 0)
        return {place.part, place.index - 1};
    // The last match before the anchor is known only when part 0 has been walked to its end, so
    // this step can take long in a large text.
    if (place.part == 1) {
        if (const Place before = last(0); before.isValid())
            return before;
    }
    return wrapToLast(wrapped);
}

TylFindBarSearch::Place TylFindBarSearch::nextFrom(qsizetype position, bool *wrapped)
{
    // A match that starts right at the position counts as next but not as previous, so at the
    // anchor itself this looks in part 1 and previousFrom() in part 0.
    const int part = position >= m_anchor ? 1 : 0;
    walkPast(part, position);
    const qsizetype i = lowerBound(part, position);
    if (i < qsizetype(m_parts[part].spans.size()))
        return {part, i};
    if (part == 0 && walkUntil(1, 1))
        return {1, 0};
    return wrapToFirst(wrapped);
}

TylFindBarSearch::Place TylFindBarSearch::previousFrom(qsizetype position, bool *wrapped)
{
    const int part = position > m_anchor ? 1 : 0;
    walkPast(part, position);
    const qsizetype i = lowerBound(part, position);
    if (i > 0)
        return {part, i - 1};
    if (part == 1) {
        if (const Place before = last(0); before.isValid())
            return before;
    }
    return wrapToLast(wrapped);
}

TylFindBarSearch::Place TylFindBarSearch::find(const TylMatchSpan &span) const
{
    for (int part = 0; part < 2; ++part) {
        const std::vector<TylMatchSpan> &spans = m_parts[part].spans;
        // Looks only among the matches found so far and walks no further; several may share a
        // start, so the whole span is compared.
        for (auto i = size_t(lowerBound(part, span.start)); i < spans.size(); ++i) {
            if (spans[i].start != span.start)
                break;
            if (spans[i] == span)
                return {part, qsizetype(i)};
        }
    }
    return {};
}

std::optional<qsizetype> TylFindBarSearch::numberOf(Place place) const
{
    if (place.part == 0)
        return place.index;
    // Numbers count from zero in document order: with 7 matches in part 0, index 2 of part 1 is
    // number 9. Until part 0 is done that total is open.
    if (m_parts[0].walker.state() != TylMatchWalker::State::Done)
        return std::nullopt;
    return qsizetype(m_parts[0].spans.size()) + place.index;
}

bool TylFindBarSearch::covers(qsizetype from, qsizetype to) const
{
    const qsizetype before = walkedTo(0);
    const qsizetype after = walkedTo(1);
    // With the anchor at 40, part 0 walked to 25 and part 1 to 90, the ranges 10 to 20 and 50 to
    // 80 are covered, but 30 to 50 is not until part 0 is done.
    if (to < before)
        return true;
    // The part from the anchor on, joined to the part before it once that is complete.
    return (from >= m_anchor || before >= m_anchor) && to < after;
}

qsizetype TylFindBarSearch::walkedTo(int part) const
{
    const TylMatchWalker &walker = m_parts[part].walker;
    if (walker.state() == TylMatchWalker::State::Done)
        return part == 0 ? m_anchor : std::numeric_limits<qsizetype>::max();
    // A part given up as too complex counts as not walked at all, whatever it found before.
    if (walker.state() == TylMatchWalker::State::TooComplex)
        return part == 0 ? 0 : m_anchor;
    return m_folding ? m_folding->toSource(walker.position()) : walker.position();
}

std::vector<TylMatchSpan> TylFindBarSearch::overlapping(qsizetype from, qsizetype to) const
{
    std::vector<TylMatchSpan> found;
    // Part 0 first keeps the result sorted by start, as TylFindBarMarks::measure() needs.
    for (int part = 0; part < 2; ++part) {
        const std::vector<TylMatchSpan> &spans = m_parts[part].spans;
        auto i = size_t(lowerBound(part, from));
        // Within a part matches do not overlap: only the one before can reach in.
        if (i > 0 && spans[i - 1].end() > from)
            --i;
        for (; i < spans.size() && spans[i].start <= to; ++i)
            found.push_back(spans[i]);
    }
    return found;
}

// A negative count walks the part to its end and returns false; otherwise the result tells whether
// that many matches exist.
bool TylFindBarSearch::walkUntil(int part, qsizetype count)
{
    Part &p = m_parts[part];
    while (isWalking(part) && !isTooComplex() && (count < 0 || qsizetype(p.spans.size()) < count))
        p.walker.collect(p.spans, forever (), count < 0 ? -1 : count - qsizetype(p.spans.size()));
    return count >= 0 && qsizetype(p.spans.size()) >= count;
}

// Stops at the first match that starts at the position or later, so lowerBound() then gives a
// final answer for it.
void TylFindBarSearch::walkPast(int part, qsizetype position)
{
    Part &p = m_parts[part];
    while (isWalking(part) && !isTooComplex()
           && (p.spans.empty() || p.spans.back().start < position))
        p.walker.collect(p.spans, forever (), 1);
}

TylFindBarSearch::Place TylFindBarSearch::last(int part)
{
    finish(part);
    const auto size = qsizetype(m_parts[part].spans.size());
    return size ? Place{part, size - 1} : Place{};
}

TylFindBarSearch::Place TylFindBarSearch::wrapToFirst(bool *wrapped)
{
    *wrapped = true;
    // Part 0 holds the start of the range. If it is empty, the first match of part 1 comes up
    // again, so a lone match follows itself; the flag is set even when nothing is found.
    if (walkUntil(0, 1))
        return {0, 0};
    if (walkUntil(1, 1))
        return {1, 0};
    return {};
}

TylFindBarSearch::Place TylFindBarSearch::wrapToLast(bool *wrapped)
{
    *wrapped = true;
    if (const Place after = last(1); after.isValid())
        return after;
    return last(0);
}

// Relies on the spans being sorted by start; gives the size of the list when none starts at the
// position or later.
qsizetype TylFindBarSearch::lowerBound(int part, qsizetype position) const
{
    const std::vector<TylMatchSpan> &spans = m_parts[part].spans;
    const auto at =
        std::lower_bound(spans.begin(), spans.end(), position,
                         [](const TylMatchSpan &span, qsizetype p) { return span.start < p; });
    return qsizetype(at - spans.begin());
}

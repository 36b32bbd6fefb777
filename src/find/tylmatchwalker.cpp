#include "tylmatchwalker_p.h"

#include "tylaccentfolding_p.h"
#include "tylmatching_p.h"
#include "tylsearchquery_p.h"

#include <algorithm>
#include <limits>

namespace
{
// A plain search looks at this many starts per step.
constexpr qsizetype PlainChunk = 1 << 16;
// An expression is first tried on a window of the text this long.
constexpr qsizetype Window = 1 << 16;
// Matches this close together, this many times running, and the whole text
// is searched at once, which is quicker than partial matching.
constexpr qsizetype DenseGap = Window / 16;
constexpr int DenseRun = 16;
constexpr int MatchesBetweenClockReads = 32;

constexpr auto NoCheck = QRegularExpression::DontCheckSubjectStringMatchOption;

bool isInsidePair(const QString &text, qsizetype i)
{
    return i > 0 && i < text.size() && text.at(i).isLowSurrogate()
        && text.at(i - 1).isHighSurrogate();
}
}

void TylMatchWalker::start(const TylSearchQuery &query, const QString &subject,
                           const TylAccentFolding *folding, qsizetype from, qsizetype startLimit,
                           qsizetype endLimit)
{
    m_query = &query;
    m_subject = &subject;
    m_folding = folding;
    m_position = std::clamp<qsizetype>(from, 0, subject.size());
    if (isInsidePair(subject, m_position))
        ++m_position;
    m_endLimit = std::min(endLimit, subject.size());
    // Nothing that starts after the end limit can end by it.
    m_startLimit = std::min(startLimit, m_endLimit + 1);
    m_afterEmpty = false;
    m_dense = false;
    m_denseRun = 0;
    m_lastMatch = QRegularExpressionMatch();
    m_state = query.isEmpty() || !query.isValid() ? State::Done : State::Walking;
}

void TylMatchWalker::clear()
{
    m_query = nullptr;
    m_subject = nullptr;
    m_folding = nullptr;
    m_lastMatch = QRegularExpressionMatch();
    m_state = State::Done;
}

qsizetype TylMatchWalker::collect(std::vector<TylMatchSpan> &out, const QDeadlineTimer &deadline,
                                  qsizetype maxMatches)
{
    const size_t before = out.size();
    const qsizetype limit = maxMatches < 0 ? std::numeric_limits<qsizetype>::max() : maxMatches;
    int sinceClockRead = 0;
    while (m_state == State::Walking) {
        const qsizetype room = limit - qsizetype(out.size() - before);
        if (room <= 0)
            break;
        const Step step = m_query->isRegex() ? expressionStep(out) : plainStep(out, room);
        if (step == Step::Finished)
            break;
        if (step == Step::Continue || ++sinceClockRead == MatchesBetweenClockReads) {
            sinceClockRead = 0;
            if (deadline.hasExpired())
                break;
        }
    }
    return qsizetype(out.size() - before);
}

TylMatchWalker::Step TylMatchWalker::plainStep(std::vector<TylMatchSpan> &out, qsizetype room)
{
    const QString &text = *m_subject;
    const QString &pattern = m_query->searched();
    const qsizetype n = pattern.size();
    const Qt::CaseSensitivity cs = m_query->caseSensitivity();
    // The furthest end a match may have.
    const qsizetype last = std::min(m_endLimit, m_startLimit - 1 + n);
    if (m_position + n > last)
        return finish(State::Done);
    const qsizetype chunkEnd = std::min(last, m_position + PlainChunk + n - 1);
    const QStringView chunk = QStringView(text).left(chunkEnd);
    while (room > 0) {
        const qsizetype at = chunk.indexOf(pattern, m_position, cs);
        if (at < 0) {
            m_position = chunkEnd - n + 1;
            return m_position + n > last ? finish(State::Done) : Step::Continue;
        }
        if (!TylMatching::isWholeWordMatch(text, at, n, m_query->options())) {
            m_position = at + 1;
            continue;
        }
        append(out, at, n);
        m_position = at + n;
        --room;
    }
    return Step::Matched;
}

TylMatchWalker::Step TylMatchWalker::expressionStep(std::vector<TylMatchSpan> &out)
{
    if (m_afterEmpty)
        return retryNonEmpty(out);
    if (m_position >= m_startLimit)
        return finish(State::Done);
    const qsizetype from = m_position;
    // A search that then runs far ends the dense walk in take().
    if (m_dense && m_startLimit - from > Window)
        return take(matchWhole(from), from, out);
    const qsizetype end = windowEnd(from);
    if (end >= m_subject->size())
        return take(matchWhole(from), from, out);
    // A hard partial match stops where the window's end could change the
    // outcome; a complete match inside the window is the one the whole text has.
    const QRegularExpressionMatch match =
        m_query->expression().match(QStringView(*m_subject).left(end), from,
                                    QRegularExpression::PartialPreferFirstMatch, NoCheck);
    if (match.hasPartialMatch())
        return take(matchWhole(from), from, out);
    if (!match.isValid() || match.hasMatch())
        return take(match, from, out);
    m_position = end;
    return Step::Continue;
}

// After an empty match the next one may start at the same place only if it is
// not empty; else the search goes on one character further.
TylMatchWalker::Step TylMatchWalker::retryNonEmpty(std::vector<TylMatchSpan> &out)
{
    m_afterEmpty = false;
    const QRegularExpressionMatch match = m_query->nonEmptyExpression().match(
        QStringView(*m_subject), m_position, QRegularExpression::NormalMatch,
        QRegularExpression::AnchorAtOffsetMatchOption | NoCheck);
    if (!match.isValid())
        return finish(State::TooComplex);
    if (match.hasMatch())
        return take(match, m_position, out);
    if (m_position >= m_subject->size())
        return finish(State::Done);
    ++m_position;
    if (isInsidePair(*m_subject, m_position))
        ++m_position;
    return Step::Continue;
}

QRegularExpressionMatch TylMatchWalker::matchWhole(qsizetype from)
{
    return m_query->expression().match(QStringView(*m_subject), from,
                                       QRegularExpression::NormalMatch, NoCheck);
}

TylMatchWalker::Step TylMatchWalker::take(QRegularExpressionMatch match, qsizetype searchedFrom,
                                          std::vector<TylMatchSpan> &out)
{
    // PCRE2 gave up (its match or depth limit): an invalid match of a valid expression.
    if (!match.isValid())
        return finish(State::TooComplex);
    if (!match.hasMatch())
        return finish(State::Done);
    const qsizetype start = match.capturedStart(0);
    const qsizetype end = match.capturedEnd(0);
    if (start >= m_startLimit || end > m_endLimit)
        return finish(State::Done);
    if (start - searchedFrom < DenseGap) {
        m_dense = m_dense || ++m_denseRun >= DenseRun;
    } else {
        m_dense = false;
        m_denseRun = 0;
    }
    append(out, start, end - start);
    m_position = end;
    m_afterEmpty = start == end;
    m_lastMatch = std::move(match);
    return Step::Matched;
}

void TylMatchWalker::append(std::vector<TylMatchSpan> &out, qsizetype start, qsizetype length) const
{
    if (!m_folding)
        return out.push_back({start, length});
    const qsizetype first = m_folding->toSource(start);
    out.push_back({first, m_folding->toSource(start + length) - first});
}

qsizetype TylMatchWalker::windowEnd(qsizetype from) const
{
    qsizetype end = std::min(m_subject->size(), from + Window);
    // The window must not split a surrogate pair: the engine is told not to check.
    if (isInsidePair(*m_subject, end))
        ++end;
    return end;
}

TylMatchWalker::Step TylMatchWalker::finish(State state)
{
    m_state = state;
    return Step::Finished;
}

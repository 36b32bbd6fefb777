#include "tylbackwardscan_p.h"

#include <algorithm>
#include <optional>

TylBackwardScan::TylBackwardScan(const QRegularExpression &expression, const QString &text,
                                 const QString &subject)
    : m_expression(expression)
    // After an empty match the global match tries a non-empty one at the same
    // place, then goes on one character further: this says both at once.
    , m_nonEmptyAtStart(QLatin1String("(?:") + expression.pattern() + QLatin1String(")(?<!\\G)"),
                        expression.patternOptions())
    , m_text(text)
    , m_units(subject)
    , m_kept(text.size())
    , m_written(text.size())
{
    if (!expression.isValid() || m_nonEmptyAtStart.captureCount() != expression.captureCount())
        m_nonEmptyAtStart = QRegularExpression();
}

bool TylBackwardScan::canScan(const QString &pattern)
{
    for (const char *where : {"\\G", "\\K", "(*"}) {
        if (pattern.contains(QLatin1String(where)))
            return false;
    }
    return true;
}

TylBackwardScan::Found TylBackwardScan::lastBefore(qsizetype kept, QStringView reversedTail,
                                                   qsizetype end, QRegularExpressionMatch *match)
{
    beginStep(kept, reversedTail);
    // The match objects of the last two matches found here (only when asked
    // for: each costs); an older one is searched again.
    std::optional<QRegularExpressionMatch> found[2];
    qsizetype foundAt[2] = {-1, -1};
    bool gaveUp = false;
    while (m_entries.empty() || m_entries.back().start < end) {
        std::optional<QRegularExpressionMatch> next;
        if (!searchNext(match ? &next : nullptr, &gaveUp))
            break;
        found[0] = std::exchange(found[1], std::move(next));
        foundAt[0] = std::exchange(foundAt[1], qsizetype(m_entries.size()) - 1);
    }
    if (gaveUp)
        return {-1, 0, true};
    // The answer is one of the last matches: look from the end.
    qsizetype at = qsizetype(m_entries.size()) - 1;
    while (at >= 0 && m_entries[at].start >= end)
        --at;
    if (at < 0)
        return {};
    const Entry &entry = m_entries[at];
    if (match) {
        if (at == foundAt[1] || at == foundAt[0])
            *match = std::move(*found[at == foundAt[1] ? 1 : 0]);
        else
            *match = matchWithin(attemptAfter(at), entry.reach);
    }
    return {entry.start, entry.length, false};
}

// The matches whose search read any of the replaced part are forgotten.
void TylBackwardScan::beginStep(qsizetype kept, QStringView tail)
{
    m_kept = kept;
    m_tail = tail;
    m_written = kept;
    qsizetype unchanged = kept;
    // The unit before the replaced part may have lost, or found, its partner.
    if (kept > 0) {
        const QChar clean = cleanAt(kept - 1);
        if (m_units.at(kept - 1) != clean) {
            m_units.data()[kept - 1] = clean;
            unchanged = kept - 1;
        }
    }
    // Reaches grow with the matches, and the stale ones are the last few.
    while (!m_entries.empty()
           && (m_entries.back().reachSoFar > unchanged || m_entries.back().start >= kept))
        m_entries.pop_back();
}

TylBackwardScan::Attempt TylBackwardScan::attemptAfter(qsizetype entries) const
{
    if (entries == 0)
        return {0, false};
    const Entry &last = m_entries[entries - 1];
    return {last.start + last.length, last.length == 0};
}

// The next successive match, searched in views that end as early as the
// search allows: a view too short gives a partial match and is doubled.
bool TylBackwardScan::searchNext(std::optional<QRegularExpressionMatch> *match, bool *gaveUp)
{
    Attempt attempt = attemptAfter(m_entries.size());
    const qsizetype total = size();
    while (attempt.offset <= total) {
        qsizetype reach = viewEnd(attempt.offset + m_guess);
        QRegularExpressionMatch found = matchWithin(attempt, reach);
        while (found.isValid() && found.hasPartialMatch()) {
            reach = viewEnd(attempt.offset + 2 * (reach - attempt.offset));
            found = matchWithin(attempt, reach);
        }
        if (!found.isValid()) {
            // The units are valid and the start inside them: the engine gave up.
            *gaveUp = true;
            return false;
        }
        m_guess = std::max<qsizetype>(2, reach - attempt.offset);
        if (found.hasMatch()) {
            // A search that reached the end of the text read that nothing
            // follows (for $, \b or a lookahead): a replacement put after it
            // changes that, so it counts as having read one unit more.
            const qsizetype read = reach == total ? reach + 1 : reach;
            const qsizetype soFar =
                m_entries.empty() ? read : std::max<qsizetype>(read, m_entries.back().reachSoFar);
            m_entries.push_back({int(found.capturedStart(0)), int(found.capturedLength(0)),
                                 int(reach), int(soFar)});
            if (match)
                *match = std::move(found);
            return true;
        }
        if (reach == total)
            return false;
        // Nothing starts before reach: the search goes on from there.
        attempt = {reach, false};
    }
    return false;
}

// A view never ends inside a surrogate pair: the engine would read past it.
qsizetype TylBackwardScan::viewEnd(qsizetype wanted)
{
    const qsizetype end = std::min(size(), wanted);
    if (end == size())
        return end;
    writeUpTo(end + 1);
    return m_units.at(end - 1).isHighSurrogate() ? end + 1 : end;
}

QRegularExpressionMatch TylBackwardScan::matchWithin(const Attempt &attempt, qsizetype reach)
{
    writeUpTo(reach);
    const QRegularExpression &expression =
        attempt.nonEmptyAtOffset ? m_nonEmptyAtStart : m_expression;
    const auto type = reach == size() ? QRegularExpression::NormalMatch
                                      : QRegularExpression::PartialPreferFirstMatch;
    return expression.match(QStringView(m_units).left(reach), attempt.offset, type,
                            QRegularExpression::DontCheckSubjectStringMatchOption);
}

// The replaced part is written after the kept units only as far as a search reads.
void TylBackwardScan::writeUpTo(qsizetype reach)
{
    if (reach <= m_written)
        return;
    if (m_units.size() < reach)
        m_units.resize(std::max(reach, m_units.size() + m_units.size() / 2));
    QChar *units = m_units.data();
    for (qsizetype i = m_written; i < reach; ++i)
        units[i] = cleanAt(i);
    m_written = reach;
}

QChar TylBackwardScan::unitAt(qsizetype i) const
{
    return i < m_kept ? m_text.at(i) : m_tail.at(m_tail.size() - 1 - (i - m_kept));
}

QChar TylBackwardScan::cleanAt(qsizetype i) const
{
    const QChar c = unitAt(i);
    if (c.isHighSurrogate() && (i + 1 == size() || !unitAt(i + 1).isLowSurrogate()))
        return QChar::ReplacementCharacter;
    if (c.isLowSurrogate() && (i == 0 || !unitAt(i - 1).isHighSurrogate()))
        return QChar::ReplacementCharacter;
    return c;
}

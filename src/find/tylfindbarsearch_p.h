// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLFINDBARSEARCH_P_H
#define TYLFINDBARSEARCH_P_H

#include "tylmatchwalker_p.h"
#include "tylsearchquery_p.h"

#include <QDeadlineTimer>

#include <optional>
#include <vector>

class TylAccentFolding;

/**
 * All the matches of one query in a range of a text, found a slice at a time
 * from an anchor: first the matches from the anchor to the end of the range,
 * then those from the start of the range up to the anchor. So the first
 * match after the anchor is known at once, and every other one is the match
 * the whole range has, in the order of the text (a match that starts before
 * the anchor may reach past it).
 *
 * Positions are the document's. A place names a match by the part it was
 * found in (0: before the anchor, 1: from the anchor on) and its index
 * there; the calls that move from one place to the next walk on as far as
 * they must.
 */
class TylFindBarSearch
{
public:
    struct Place
    {
        int part = -1;
        qsizetype index = -1;

        bool isValid() const { return part >= 0; }
        bool operator==(const Place &other) const
        {
            return part == other.part && index == other.index;
        }
    };
    enum class Status { Idle, Counting, Done, TooComplex };

    /**
     * Starts over: @p subject is the text searched (with @p folding, the
     * folded form of the document's text), the range and the anchor are
     * document positions. The query and the text must not change until the
     * next start() or clear().
     */
    void start(const TylSearchQuery &query, const QString &subject, const TylAccentFolding *folding,
               qsizetype anchor, qsizetype rangeStart, qsizetype rangeEnd);
    void clear();

    /** Walks on until @p deadline passes or everything is found; true when finished. */
    bool run(const QDeadlineTimer &deadline);
    void runToEnd() { run(QDeadlineTimer(QDeadlineTimer::Forever)); }

    Status status() const;
    bool isFinished() const { return status() != Status::Counting; }
    bool isTooComplex() const { return status() == Status::TooComplex; }
    /** The matches found so far. */
    qsizetype count() const { return m_parts[0].spans.size() + m_parts[1].spans.size(); }

    /** The first match from the anchor on (with @p wrapped: found before it), walking as needed. */
    Place first(bool *wrapped);
    /** The first match from the anchor on, if the walk has settled it yet. */
    std::optional<Place> settledFirst(bool *wrapped) const;
    Place next(Place place, bool *wrapped);
    Place previous(Place place, bool *wrapped);
    /** The first match that starts at or after @p position, or the last one before it. */
    Place nextFrom(qsizetype position, bool *wrapped);
    Place previousFrom(qsizetype position, bool *wrapped);
    /** The place of exactly @p span among the matches found so far. */
    Place find(const TylMatchSpan &span) const;

    TylMatchSpan span(Place place) const { return m_parts[place.part].spans[place.index]; }
    /** The 0-based number of the match in the whole range, once the matches before it are all
     * known. */
    std::optional<qsizetype> numberOf(Place place) const;
    /** True when every match that starts in [@p from, @p to] has been found. */
    bool covers(qsizetype from, qsizetype to) const;
    /** The matches found so far that reach into [@p from, @p to]. */
    std::vector<TylMatchSpan> overlapping(qsizetype from, qsizetype to) const;

private:
    struct Part
    {
        TylMatchWalker walker;
        std::vector<TylMatchSpan> spans;
    };

    bool walkUntil(int part, qsizetype count);
    void walkPast(int part, qsizetype position);
    void finish(int part) { walkUntil(part, -1); }
    Place last(int part);
    Place wrapToFirst(bool *wrapped);
    Place wrapToLast(bool *wrapped);
    bool isWalking(int part) const { return m_parts[part].walker.isWalking(); }
    qsizetype lowerBound(int part, qsizetype position) const;

    qsizetype walkedTo(int part) const;

    Part m_parts[2];
    const TylAccentFolding *m_folding = nullptr;
    qsizetype m_anchor = 0;
    bool m_started = false;
};

#endif

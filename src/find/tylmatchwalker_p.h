// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLMATCHWALKER_P_H
#define TYLMATCHWALKER_P_H

#include <QDeadlineTimer>
#include <QRegularExpressionMatch>
#include <QString>

#include <vector>

class TylAccentFolding;
class TylSearchQuery;

/** A match in document positions. */
struct TylMatchSpan
{
    qsizetype start = -1;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    bool operator==(const TylMatchSpan &other) const
    {
        return start == other.start && length == other.length;
    }
    bool operator!=(const TylMatchSpan &other) const { return !(*this == other); }
};

/**
 * Walks through the successive, non-overlapping matches of a query in a
 * text, from a start position on, a slice at a time: each call does a
 * bounded amount of work, so that a caller in the event loop can stop
 * between two calls. The matches are those of QRegularExpression's global
 * matching (after an empty match the next one may start at the same place,
 * if it is not empty) and, for plain text, of QString::indexOf from the end
 * of each match (from one place further after a rejected whole-word
 * candidate).
 *
 * Only matches that start before the start limit and end by the end limit
 * are taken; the walk ends at the first one that does not. The text must be
 * valid UTF-16 and stay unchanged while the walk lasts.
 */
class TylMatchWalker
{
public:
    enum class State { Walking, Done, TooComplex };

    /**
     * Starts a walk over @p subject (the document's text, or its folded form
     * with @p folding that maps it back); all positions are in the subject.
     */
    void start(const TylSearchQuery &query, const QString &subject, const TylAccentFolding *folding,
               qsizetype from, qsizetype startLimit, qsizetype endLimit);
    void clear();

    /**
     * Appends matches, in document positions, to @p out until @p deadline
     * passes, the walk ends or @p maxMatches were added; returns how many.
     */
    qsizetype collect(std::vector<TylMatchSpan> &out, const QDeadlineTimer &deadline,
                      qsizetype maxMatches = -1);

    State state() const { return m_state; }
    bool isWalking() const { return m_state == State::Walking; }
    /** Where the walk goes on: every match that starts before it has been taken. */
    qsizetype position() const { return m_position; }
    /** The expression match of the last match taken (regular expressions only). */
    const QRegularExpressionMatch &lastMatch() const { return m_lastMatch; }

private:
    enum class Step { Matched, Continue, Finished };

    Step plainStep(std::vector<TylMatchSpan> &out, qsizetype room);
    Step expressionStep(std::vector<TylMatchSpan> &out);
    Step retryNonEmpty(std::vector<TylMatchSpan> &out);
    QRegularExpressionMatch searchFrom(qsizetype from, bool *partial);
    QRegularExpressionMatch matchWhole(qsizetype from);
    Step take(QRegularExpressionMatch match, qsizetype searchedFrom,
              std::vector<TylMatchSpan> &out);
    void append(std::vector<TylMatchSpan> &out, qsizetype start, qsizetype length) const;
    qsizetype windowEnd(qsizetype from) const;
    Step finish(State state);

    const TylSearchQuery *m_query = nullptr;
    const QString *m_subject = nullptr;
    const TylAccentFolding *m_folding = nullptr;
    qsizetype m_position = 0;
    qsizetype m_startLimit = 0;
    qsizetype m_endLimit = 0;
    State m_state = State::Done;
    bool m_afterEmpty = false;
    bool m_dense = false;
    int m_denseRun = 0;
    QRegularExpressionMatch m_lastMatch;
};

#endif

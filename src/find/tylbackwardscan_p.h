// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLBACKWARDSCAN_P_H
#define TYLBACKWARDSCAN_P_H

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>

#include <optional>
#include <vector>

/**
 * The backward steps of an expression replace-all that edits its text from
 * the end: each step wants the last of the successive matches from the start
 * of the current text that starts before a place (QString::lastIndexOf()),
 * and the current text is the original one up to the last replacement,
 * followed by the replaced rest.
 *
 * A match found once stays valid as long as the text its search read is
 * unchanged, so the successive matches are kept with how far each search
 * read. That is known from searching a view of the text that ends early:
 * the expression engine then says when it would have needed more (a hard
 * partial match) and the view is made longer. A step only searches again
 * from the last kept match whose search read nothing of the replaced part.
 */
class TylBackwardScan
{
public:
    struct Found
    {
        qsizetype start = -1;
        qsizetype length = 0;
        bool gaveUp = false;
    };

    /** @p subject is @p text as the expression sees it (lone surrogates as U+FFFD). */
    TylBackwardScan(const QRegularExpression &expression, const QString &text,
                    const QString &subject);

    /** Whether the steps of @p pattern can be found so: it must not depend on where a search
     * starts (\\G, \\K, verbs). */
    static bool canScan(const QString &pattern);
    bool isValid() const { return m_nonEmptyAtStart.isValid(); }

    /**
     * In the text made of the first @p kept units of the original text and
     * then a replaced tail, given last unit first in @p reversedTail: the
     * last successive match that starts before @p end. @p match, when not
     * null, receives its match object.
     */
    Found lastBefore(qsizetype kept, QStringView reversedTail, qsizetype end,
                     QRegularExpressionMatch *match);

private:
    // A successive match, with the end of what its search read (reach) and
    // the furthest end any search up to it read.
    struct Entry
    {
        int start;
        int length;
        int reach;
        int reachSoFar;
    };
    struct Attempt
    {
        qsizetype offset;
        bool nonEmptyAtOffset;
    };

    void beginStep(qsizetype kept, QStringView tail);
    Attempt attemptAfter(qsizetype entries) const;
    bool searchNext(std::optional<QRegularExpressionMatch> *match, bool *gaveUp);
    qsizetype viewEnd(qsizetype wanted);
    QRegularExpressionMatch matchWithin(const Attempt &attempt, qsizetype reach);
    void writeUpTo(qsizetype reach);
    QChar unitAt(qsizetype i) const;
    QChar cleanAt(qsizetype i) const;
    qsizetype size() const { return m_kept + m_tail.size(); }

    QRegularExpression m_expression;
    QRegularExpression m_nonEmptyAtStart;
    const QString &m_text;
    QString m_units;
    qsizetype m_kept = 0;
    QStringView m_tail;
    qsizetype m_written = 0;
    qsizetype m_guess = 2;
    std::vector<Entry> m_entries;
};

#endif

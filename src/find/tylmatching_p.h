// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLMATCHING_P_H
#define TYLMATCHING_P_H

#include "tylfind.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace TylMatching
{
bool isWordCharacter(QChar c);
bool isWholeWordMatch(QStringView text, qsizetype pos, qsizetype length, long options);

int findPlain(QStringView text, QStringView pattern, qsizetype index, long options,
              int *matchedLength);
QRegularExpression expression(const QString &pattern, long options);
/** The result of a regular-expression search: the start (or -1) and the length. */
int takeMatch(const QRegularExpressionMatch &match, int *matchedLength,
              QRegularExpressionMatch *rmatch);
}

/**
 * The matching of TylFind::find() for a search object that steps through one
 * text: the same results, lengths and match groups, without its costs per
 * call. It keeps the compiled expression and, for a text with lone
 * surrogates (which the expression engine refuses), a copy in which each of
 * them is U+FFFD, made once per text: positions are the same in both. It
 * remembers the matches a backward search has passed.
 *
 * Call textChanged() whenever the searched text is replaced, and edit it
 * only through replaceText().
 */
class TylTextMatcher
{
public:
    int find(const QString &text, const QString &pattern, int index, long options,
             int *matchedLength, QRegularExpressionMatch *rmatch)
    {
        m_gaveUp = false;
        if (!(options & TylFind::PatternIsRegex))
            return TylMatching::findPlain(text, pattern, index, options, matchedLength);
        return findExpression(text, pattern, index, options, matchedLength, rmatch);
    }
    /** The last find() found nothing because the expression engine gave up (its match or depth
     * limit), not because the text holds no match. */
    bool gaveUp() const { return m_gaveUp; }
    void textChanged();
    void replaceText(QString &text, int index, int length, const QString &replacement);

    /** The expression of @p pattern with @p options, compiled once. */
    const QRegularExpression &expression(const QString &pattern, long options)
    {
        return expressionFor(pattern, options);
    }
    /** What an expression search of @p text looks at: the text, or its copy with U+FFFD for each
     * lone surrogate. */
    const QString &subjectFor(const QString &text);
    /**
     * A forward search from @p offset in @p view, which holds the text to
     * search from a few units before @p offset on (for an expression, valid
     * UTF-16, as subjectFor() gives it). Positions are the view's.
     */
    int findInView(QStringView view, qsizetype offset, const QString &pattern, long options,
                   int *matchedLength, QRegularExpressionMatch *rmatch);
    /** No look-behind: of the text before its start an expression search reads at most the one
     * character just before it (for \\b, ^ and the like). */
    static bool readsOnlyJustBeforeStart(const QString &pattern);

private:
    struct Span
    {
        qsizetype start;
        qsizetype length;
    };
    enum class Validity { Unknown, Valid, Invalid };

    int findExpression(const QString &text, const QString &pattern, int index, long options,
                       int *matchedLength, QRegularExpressionMatch *rmatch);
    const QRegularExpression &expressionFor(const QString &pattern, long options);
    void cleanAround(const QString &text, qsizetype from, qsizetype to);
    int findForward(const QString &subject, int index, int *matchedLength,
                    QRegularExpressionMatch *rmatch);
    template<typename Subject>
    int matchForward(const Subject &subject, qsizetype index, int *matchedLength,
                     QRegularExpressionMatch *rmatch);
    int findBackward(const QString &subject, int index, int *matchedLength,
                     QRegularExpressionMatch *rmatch);
    int findBackwardPassed(const QString &subject, qsizetype end, int *matchedLength);
    bool gaveUpAt(QStringView subject, qsizetype offset) const;
    bool gaveUpAfter(const QString &subject, const Span *last) const;
    void forgetPassedMatches();

    QRegularExpression m_expression;
    QString m_pattern;
    long m_expressionOptions = -1;
    Validity m_validity = Validity::Unknown;
    QString m_clean;
    std::vector<Span> m_passed;
    QRegularExpressionMatchIterator m_iterator;
    bool m_iterating = false;
    bool m_exhausted = false;
    bool m_exhaustedGaveUp = false;
    bool m_gaveUp = false;
};

#endif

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
bool isWholeWordMatch(const QString &text, qsizetype pos, qsizetype length, long options);

int findPlain(const QString &text, const QString &pattern, int index, long options,
              int *matchedLength);
QRegularExpression expression(const QString &pattern, long options);
/** The result of a regular-expression search: the start (or -1) and the length. */
int takeMatch(const QRegularExpressionMatch &match, int *matchedLength,
              QRegularExpressionMatch *rmatch);
}

/**
 * The matching of TylFind::find() for a search object that steps through one
 * text: the same results, lengths and match groups, without its costs per
 * call. It keeps the compiled expression, checks once whether the text is
 * valid UTF-16 (so that the expression engine can skip that check on every
 * call) and remembers the matches a backward search has passed.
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
        if (!(options & TylFind::PatternIsRegex))
            return TylMatching::findPlain(text, pattern, index, options, matchedLength);
        return findExpression(text, pattern, index, options, matchedLength, rmatch);
    }
    void textChanged();
    void replaceText(QString &text, int index, int length, const QString &replacement);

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
    bool isValidText(const QString &text);
    QRegularExpression::MatchOptions checkFor(const QString &text, qsizetype offset);
    int findForward(const QString &text, int index, int *matchedLength,
                    QRegularExpressionMatch *rmatch);
    int findBackward(const QString &text, int index, int *matchedLength,
                     QRegularExpressionMatch *rmatch);
    int findBackwardPassed(const QString &text, qsizetype end, int *matchedLength);
    void forgetPassedMatches();

    QRegularExpression m_expression;
    QString m_pattern;
    long m_expressionOptions = -1;
    Validity m_validity = Validity::Unknown;
    std::vector<Span> m_passed;
    QRegularExpressionMatchIterator m_iterator;
    bool m_iterating = false;
};

#endif

// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLSEARCHQUERY_P_H
#define TYLSEARCHQUERY_P_H

#include <QRegularExpression>
#include <QString>

/**
 * What the find bar searches for: the typed pattern with the option bits of
 * TylFind (MatchCase, MatchWholeWord, PatternIsRegex), its accents taken off
 * when the search ignores them, and for an expression the compiled form the
 * engine would use, or why there is none.
 */
class TylSearchQuery
{
public:
    TylSearchQuery() = default;
    TylSearchQuery(const QString &pattern, long options, bool ignoreAccents);

    bool isEmpty() const { return m_searched.isEmpty(); }
    bool isRegex() const { return m_regex; }
    bool isValid() const { return !m_regex || m_expression.isValid(); }
    bool ignoresAccents() const { return m_ignoreAccents; }
    long options() const { return m_options; }
    const QString &pattern() const { return m_pattern; }

    /** The text searched for: the pattern, without its accents when they are ignored. */
    const QString &searched() const { return m_searched; }
    Qt::CaseSensitivity caseSensitivity() const;
    const QRegularExpression &expression() const { return m_expression; }
    /** The expression that must not match empty where it starts (after an empty match). */
    const QRegularExpression &nonEmptyExpression() const { return m_nonEmpty; }

    /** The toolkit's message for an invalid expression. */
    QString errorString() const { return m_errorString; }
    /** Where in the typed pattern the error lies. */
    qsizetype errorOffset() const { return m_errorOffset; }

private:
    void compile();

    QString m_pattern;
    QString m_searched;
    long m_options = 0;
    bool m_regex = false;
    bool m_ignoreAccents = false;
    QRegularExpression m_expression;
    QRegularExpression m_nonEmpty;
    QString m_errorString;
    qsizetype m_errorOffset = -1;
};

#endif

#include "tylsearchquery_p.h"

#include "tylaccentfolding_p.h"
#include "tylfind.h"
#include "tylmatching_p.h"

#include <algorithm>

TylSearchQuery::TylSearchQuery(const QString &pattern, long options, bool ignoreAccents)
    : m_pattern(pattern)
    , m_searched(ignoreAccents ? TylAccentFolding::folded(pattern) : pattern)
    , m_options(options)
    , m_regex(options & TylFind::PatternIsRegex)
    , m_ignoreAccents(ignoreAccents)
{
    if (m_regex && !m_searched.isEmpty())
        compile();
}

Qt::CaseSensitivity TylSearchQuery::caseSensitivity() const
{
    return (m_options & TylFind::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void TylSearchQuery::compile()
{
    m_expression = TylMatching::expression(m_searched, m_options);
    if (m_expression.isValid()) {
        // PCRE2's own setting, as its global matching uses after an empty match.
        m_nonEmpty =
            QRegularExpression(QLatin1String("(*NOTEMPTY_ATSTART)") + m_expression.pattern(),
                               m_expression.patternOptions());
        m_expression.optimize();
        m_nonEmpty.optimize();
        return;
    }
    // The error and its place as the user typed the pattern; only where the
    // typed pattern is valid does the error come from what was made of it.
    const QRegularExpression typed(m_pattern, QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression &failed = typed.isValid() ? m_expression : typed;
    m_errorString = failed.errorString();
    m_errorOffset = std::clamp<qsizetype>(failed.patternErrorOffset(), 0, m_pattern.size());
}

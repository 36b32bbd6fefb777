#include "tylmatching_p.h"

#include "tylfind.h"

#include <algorithm>
#include <cstring>

namespace TylMatching
{
bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
            || u == '_';
    }
    return c.isLetter() || c.category() == QChar::Number_DecimalDigit;
}

bool isWholeWordMatch(const QString &text, qsizetype pos, qsizetype length, long options)
{
    if (!(options & TylFind::MatchWholeWord))
        return true;
    if (pos > 0 && isWordCharacter(text.at(pos - 1)))
        return false;
    const qsizetype end = pos + length;
    return end == text.size() || !isWordCharacter(text.at(end));
}

static Qt::CaseSensitivity caseSensitivity(long options)
{
    return (options & TylFind::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

static int found(qsizetype pos, const QString &pattern, int *matchedLength)
{
    *matchedLength = int(pattern.size());
    return int(pos);
}

static int notFound(int *matchedLength)
{
    *matchedLength = 0;
    return -1;
}

static int findPlainForward(const QString &text, const QString &pattern, int index, long options,
                            int *matchedLength)
{
    if (index > text.size())
        return notFound(matchedLength);
    const Qt::CaseSensitivity cs = caseSensitivity(options);
    qsizetype from = index;
    for (;;) {
        const qsizetype pos = text.indexOf(pattern, from, cs);
        if (pos == -1)
            return notFound(matchedLength);
        if (isWholeWordMatch(text, pos, pattern.size(), options))
            return found(pos, pattern, matchedLength);
        // Candidates may overlap: the next one can start inside the rejected one.
        from = pos + 1;
        if (from > text.size())
            return notFound(matchedLength);
    }
}

// The last start at which the pattern fits, from index on.
static qsizetype lastStart(const QString &text, const QString &pattern, int index)
{
    return std::min<qsizetype>(index, std::max<qsizetype>(text.size() - pattern.size(), 0));
}

static int findPlainBackward(const QString &text, const QString &pattern, int index, long options,
                             int *matchedLength)
{
    const Qt::CaseSensitivity cs = caseSensitivity(options);
    qsizetype start = lastStart(text, pattern, index);
    while (start >= 0) {
        const qsizetype pos = text.lastIndexOf(pattern, start, cs);
        if (pos == -1)
            break;
        if (isWholeWordMatch(text, pos, pattern.size(), options))
            return found(pos, pattern, matchedLength);
        start = pos - 1;
    }
    return notFound(matchedLength);
}

// Out of line, so that findPlain() needs no more than its one call.
Q_NEVER_INLINE static int findWholeWord(const QString &text, const QString &pattern, int index,
                                        long options, int *matchedLength)
{
    if (options & TylFind::SearchBackward)
        return findPlainBackward(text, pattern, index, options, matchedLength);
    return findPlainForward(text, pattern, index, options, matchedLength);
}

// Without whole words the first candidate is the match: one call, and this
// path runs at every step of a search.
int findPlain(const QString &text, const QString &pattern, int index, long options,
              int *matchedLength)
{
    if (options & TylFind::MatchWholeWord)
        return findWholeWord(text, pattern, index, options, matchedLength);
    const Qt::CaseSensitivity cs = caseSensitivity(options);
    qsizetype pos = -1;
    if (options & TylFind::SearchBackward) {
        const qsizetype start = lastStart(text, pattern, index);
        if (start >= 0)
            pos = text.lastIndexOf(pattern, start, cs);
    } else if (index <= text.size()) {
        pos = text.indexOf(pattern, index, cs);
    }
    *matchedLength = pos == -1 ? 0 : int(pattern.size());
    return int(pos);
}

QRegularExpression expression(const QString &pattern, long options)
{
    const bool anchored =
        pattern.startsWith(QLatin1Char('^')) || pattern.endsWith(QLatin1Char('$'));
    QRegularExpression::PatternOptions patternOptions =
        QRegularExpression::UseUnicodePropertiesOption;
    if (anchored)
        patternOptions |= QRegularExpression::MultilineOption;
    if (!(options & TylFind::MatchCase))
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    if ((options & TylFind::MatchWholeWord) && !anchored)
        return QRegularExpression(QLatin1String("\\b") + pattern + QLatin1String("\\b"),
                                  patternOptions);
    return QRegularExpression(pattern, patternOptions);
}

int takeMatch(const QRegularExpressionMatch &match, int *matchedLength,
              QRegularExpressionMatch *rmatch)
{
    *matchedLength = int(match.capturedLength(0));
    const int start = int(match.capturedStart(0));
    if (rmatch)
        *rmatch = match;
    return start;
}
}

namespace
{
bool isLoneSurrogateAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

bool isInsidePair(const QString &text, qsizetype offset)
{
    return offset > 0 && offset < text.size() && text.at(offset).isLowSurrogate()
        && text.at(offset - 1).isHighSurrogate();
}

// A different-length edit moves everything on one side of it. QString keeps
// free room before its first character, so the head can move instead of the
// tail: moving the shorter side halves the copying of a replace-all on average.
void replaceMovingShorterSide(QString &text, qsizetype index, qsizetype length,
                              const QString &replacement)
{
    length = std::min(length, text.size() - index);
    const qsizetype growth = replacement.size() - length;
    if (length < 0 || growth == 0 || &replacement == &text || index >= text.size() - index - length)
        return void(text.replace(index, length, replacement));
    if (growth > 0) {
        // Any characters do as placeholders: they are overwritten below.
        text.prepend(replacement.constData(), growth);
        QChar *data = text.data();
        std::memmove(data, data + growth, index * sizeof(QChar));
        std::copy_n(replacement.constData(), replacement.size(), data + index);
        return;
    }
    const qsizetype shrink = -growth;
    QChar *data = text.data();
    std::copy_n(replacement.constData(), replacement.size(), data + index + shrink);
    std::memmove(data + shrink, data, index * sizeof(QChar));
    text.remove(0, shrink);
}
}

int TylTextMatcher::findExpression(const QString &text, const QString &pattern, int index,
                                   long options, int *matchedLength,
                                   QRegularExpressionMatch *rmatch)
{
    expressionFor(pattern, options);
    if (options & TylFind::SearchBackward)
        return findBackward(text, index, matchedLength, rmatch);
    return findForward(text, index, matchedLength, rmatch);
}

void TylTextMatcher::textChanged()
{
    forgetPassedMatches();
    m_validity = Validity::Unknown;
}

void TylTextMatcher::replaceText(QString &text, int index, int length, const QString &replacement)
{
    if (index < 0 || index > text.size())
        return;
    // The iterator shares the text: drop it first, or the edit copies the whole text.
    forgetPassedMatches();
    replaceMovingShorterSide(text, index, length, replacement);
    if (m_validity != Validity::Valid)
        return textChanged();
    // Only the code units next to the edit can have lost their partner.
    const qsizetype first = std::max<qsizetype>(index - 1, 0);
    const qsizetype last = std::min<qsizetype>(index + replacement.size(), text.size() - 1);
    for (qsizetype i = first; i <= last; ++i) {
        if (isLoneSurrogateAt(text, i)) {
            m_validity = Validity::Invalid;
            return;
        }
    }
}

const QRegularExpression &TylTextMatcher::expressionFor(const QString &pattern, long options)
{
    const long relevant = options & (TylFind::MatchCase | TylFind::MatchWholeWord);
    if (relevant != m_expressionOptions || pattern != m_pattern) {
        forgetPassedMatches();
        m_pattern = pattern;
        m_expressionOptions = relevant;
        m_expression = TylMatching::expression(pattern, options);
    }
    return m_expression;
}

bool TylTextMatcher::isValidText(const QString &text)
{
    if (m_validity == Validity::Unknown)
        m_validity = text.isValidUtf16() ? Validity::Valid : Validity::Invalid;
    return m_validity == Validity::Valid;
}

// The expression engine checks the subject on every call unless told not to.
// The check changes the outcome only for invalid text or a start inside a
// surrogate pair (both then match nothing), so those keep it.
QRegularExpression::MatchOptions TylTextMatcher::checkFor(const QString &text, qsizetype offset)
{
    if (!isValidText(text) || isInsidePair(text, offset))
        return QRegularExpression::NoMatchOption;
    return QRegularExpression::DontCheckSubjectStringMatchOption;
}

int TylTextMatcher::findForward(const QString &text, int index, int *matchedLength,
                                QRegularExpressionMatch *rmatch)
{
    const qsizetype offset = index < 0 ? index + text.size() : index;
    const auto match =
        m_expression.match(text, index, QRegularExpression::NormalMatch, checkFor(text, offset));
    return TylMatching::takeMatch(match, matchedLength, rmatch);
}

// As QString::lastIndexOf(): the last match, among the successive matches
// from the start of the text, that starts before index + 1.
int TylTextMatcher::findBackward(const QString &text, int index, int *matchedLength,
                                 QRegularExpressionMatch *rmatch)
{
    QRegularExpressionMatch last;
    if (!m_expression.isValid())
        return TylMatching::takeMatch(last, matchedLength, rmatch);
    if (!isValidText(text)) {
        (void)text.lastIndexOf(m_expression, index, &last);
        return TylMatching::takeMatch(last, matchedLength, rmatch);
    }
    const qsizetype end = index < 0 ? text.size() + index + 1 : qsizetype(index) + 1;
    if (!rmatch)
        return findBackwardPassed(text, end, matchedLength);
    auto matches = m_expression.globalMatch(text, 0, QRegularExpression::NormalMatch,
                                            QRegularExpression::DontCheckSubjectStringMatchOption);
    while (matches.hasNext()) {
        QRegularExpressionMatch match = matches.next();
        if (match.capturedStart(0) >= end)
            break;
        last = std::move(match);
    }
    return TylMatching::takeMatch(last, matchedLength, rmatch);
}

// Backward steps through an unchanged text reuse the matches found so far.
int TylTextMatcher::findBackwardPassed(const QString &text, qsizetype end, int *matchedLength)
{
    if (!m_iterating) {
        m_iterator =
            m_expression.globalMatch(text, 0, QRegularExpression::NormalMatch,
                                     QRegularExpression::DontCheckSubjectStringMatchOption);
        m_iterating = true;
    }
    while ((m_passed.empty() || m_passed.back().start < end) && m_iterator.hasNext()) {
        const QRegularExpressionMatch match = m_iterator.next();
        m_passed.push_back({match.capturedStart(0), match.capturedLength(0)});
    }
    const auto after =
        std::lower_bound(m_passed.begin(), m_passed.end(), end,
                         [](const Span &span, qsizetype e) { return span.start < e; });
    if (after == m_passed.begin()) {
        *matchedLength = 0;
        return -1;
    }
    *matchedLength = int(std::prev(after)->length);
    return int(std::prev(after)->start);
}

void TylTextMatcher::forgetPassedMatches()
{
    if (!m_iterating)
        return;
    m_passed.clear();
    m_iterator = QRegularExpressionMatchIterator();
    m_iterating = false;
}

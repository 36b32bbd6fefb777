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

bool isWholeWordMatch(QStringView text, qsizetype pos, qsizetype length, long options)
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

static int found(qsizetype pos, QStringView pattern, int *matchedLength)
{
    *matchedLength = int(pattern.size());
    return int(pos);
}

static int notFound(int *matchedLength)
{
    *matchedLength = 0;
    return -1;
}

static int findPlainForward(QStringView text, QStringView pattern, qsizetype index, long options,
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
static qsizetype lastStart(QStringView text, QStringView pattern, qsizetype index)
{
    return std::min<qsizetype>(index, std::max<qsizetype>(text.size() - pattern.size(), 0));
}

static int findPlainBackward(QStringView text, QStringView pattern, qsizetype index, long options,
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
Q_NEVER_INLINE static int findWholeWord(QStringView text, QStringView pattern, qsizetype index,
                                        long options, int *matchedLength)
{
    if (options & TylFind::SearchBackward)
        return findPlainBackward(text, pattern, index, options, matchedLength);
    return findPlainForward(text, pattern, index, options, matchedLength);
}

// Without whole words the first candidate is the match: one call, and this
// path runs at every step of a search.
int findPlain(QStringView text, QStringView pattern, qsizetype index, long options,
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

bool isInsidePair(QStringView text, qsizetype offset)
{
    return offset > 0 && offset < text.size() && text.at(offset).isLowSurrogate()
        && text.at(offset - 1).isHighSurrogate();
}

QString withoutLoneSurrogates(const QString &text)
{
    QString clean = text;
    QChar *data = clean.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLoneSurrogateAt(text, i))
            data[i] = QChar::ReplacementCharacter;
    }
    return clean;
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

bool TylTextMatcher::readsOnlyJustBeforeStart(const QString &pattern)
{
    // Verbs such as (*plb:...) may look behind too.
    for (const char *behind : {"(?<=", "(?<!", "(*"}) {
        if (pattern.contains(QLatin1String(behind)))
            return false;
    }
    return true;
}

int TylTextMatcher::findExpression(const QString &text, const QString &pattern, int index,
                                   long options, int *matchedLength,
                                   QRegularExpressionMatch *rmatch)
{
    expressionFor(pattern, options);
    const QString &subject = subjectFor(text);
    if (options & TylFind::SearchBackward)
        return findBackward(subject, index, matchedLength, rmatch);
    return findForward(subject, index, matchedLength, rmatch);
}

void TylTextMatcher::textChanged()
{
    forgetPassedMatches();
    m_validity = Validity::Unknown;
    m_clean = QString();
}

void TylTextMatcher::replaceText(QString &text, int index, int length, const QString &replacement)
{
    if (index < 0 || index > text.size())
        return;
    // The iterator shares the subject: drop it first, or the edit copies the whole text.
    forgetPassedMatches();
    replaceMovingShorterSide(text, index, length, replacement);
    // Only the code units next to the edit can have lost or found their partner.
    const qsizetype first = std::max<qsizetype>(index - 1, 0);
    const qsizetype last = std::min<qsizetype>(index + replacement.size(), text.size() - 1);
    if (m_validity == Validity::Invalid && !m_clean.isNull()) {
        replaceMovingShorterSide(m_clean, index, length, replacement);
        return cleanAround(text, first, last);
    }
    if (m_validity != Validity::Valid)
        return;
    for (qsizetype i = first; i <= last; ++i) {
        if (isLoneSurrogateAt(text, i)) {
            m_validity = Validity::Invalid;
            return;
        }
    }
}

void TylTextMatcher::cleanAround(const QString &text, qsizetype from, qsizetype to)
{
    QChar *data = m_clean.data();
    for (qsizetype i = from; i <= to; ++i)
        data[i] = isLoneSurrogateAt(text, i) ? QChar(QChar::ReplacementCharacter) : text.at(i);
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

// The expression engine refuses a text with a lone surrogate and then matches
// nothing anywhere in it; the copy it is given instead has U+FFFD in their
// places. Valid text is matched as it is.
const QString &TylTextMatcher::subjectFor(const QString &text)
{
    if (m_validity == Validity::Unknown)
        m_validity = text.isValidUtf16() ? Validity::Valid : Validity::Invalid;
    if (m_validity == Validity::Valid)
        return text;
    if (m_clean.isNull())
        m_clean = withoutLoneSurrogates(text);
    return m_clean;
}

int TylTextMatcher::findForward(const QString &subject, int index, int *matchedLength,
                                QRegularExpressionMatch *rmatch)
{
    return matchForward(subject, index, matchedLength, rmatch);
}

// The subject is always valid UTF-16, so the engine need not check it on
// every call; only a start inside a surrogate pair keeps the check, which
// then matches nothing, as it always did. A QString subject is shared by the
// match object, which may outlive the matcher; a view is not.
template<typename Subject>
int TylTextMatcher::matchForward(const Subject &subject, qsizetype index, int *matchedLength,
                                 QRegularExpressionMatch *rmatch)
{
    const qsizetype offset = index < 0 ? index + subject.size() : index;
    const auto check = isInsidePair(subject, offset)
        ? QRegularExpression::NoMatchOption
        : QRegularExpression::DontCheckSubjectStringMatchOption;
    const auto match = m_expression.match(subject, index, QRegularExpression::NormalMatch, check);
    m_gaveUp = !match.isValid() && gaveUpAt(subject, offset);
    return TylMatching::takeMatch(match, matchedLength, rmatch);
}

int TylTextMatcher::findInView(QStringView view, qsizetype offset, const QString &pattern,
                               long options, int *matchedLength, QRegularExpressionMatch *rmatch)
{
    m_gaveUp = false;
    if (!(options & TylFind::PatternIsRegex))
        return TylMatching::findPlain(view, pattern, offset, options, matchedLength);
    expressionFor(pattern, options);
    return matchForward(view, offset, matchedLength, rmatch);
}

// An invalid match object from a valid expression, a start inside the text
// and not inside a pair: the engine hit its match or depth limit.
bool TylTextMatcher::gaveUpAt(QStringView subject, qsizetype offset) const
{
    return m_expression.isValid() && offset >= 0 && offset <= subject.size()
        && !isInsidePair(subject, offset);
}

// A global match ends at the first attempt that fails; whether it failed for
// want of a match or because the engine gave up, the attempt says again.
bool TylTextMatcher::gaveUpAfter(const QString &subject, const Span *last) const
{
    qsizetype at = last ? last->start + last->length : 0;
    if (last && last->length == 0) {
        ++at;
        if (at < subject.size() && subject.at(at).isLowSurrogate())
            ++at;
    }
    if (at > subject.size())
        return false;
    return !m_expression
                .match(subject, at, QRegularExpression::NormalMatch,
                       QRegularExpression::DontCheckSubjectStringMatchOption)
                .isValid();
}

// As QString::lastIndexOf(): the last match, among the successive matches
// from the start of the text, that starts before index + 1.
int TylTextMatcher::findBackward(const QString &subject, int index, int *matchedLength,
                                 QRegularExpressionMatch *rmatch)
{
    QRegularExpressionMatch last;
    if (!m_expression.isValid())
        return TylMatching::takeMatch(last, matchedLength, rmatch);
    const qsizetype end = index < 0 ? subject.size() + index + 1 : qsizetype(index) + 1;
    if (!rmatch)
        return findBackwardPassed(subject, end, matchedLength);
    auto matches = m_expression.globalMatch(subject, 0, QRegularExpression::NormalMatch,
                                            QRegularExpression::DontCheckSubjectStringMatchOption);
    bool passedEnd = false;
    while (matches.hasNext()) {
        QRegularExpressionMatch match = matches.next();
        if (match.capturedStart(0) >= end) {
            passedEnd = true;
            break;
        }
        last = std::move(match);
    }
    if (!passedEnd) {
        const Span span{last.capturedStart(0), last.capturedLength(0)};
        if (gaveUpAfter(subject, last.hasMatch() ? &span : nullptr)) {
            m_gaveUp = true;
            last = QRegularExpressionMatch();
        }
    }
    return TylMatching::takeMatch(last, matchedLength, rmatch);
}

// Backward steps through an unchanged text reuse the matches found so far.
int TylTextMatcher::findBackwardPassed(const QString &subject, qsizetype end, int *matchedLength)
{
    if (!m_iterating) {
        m_iterator =
            m_expression.globalMatch(subject, 0, QRegularExpression::NormalMatch,
                                     QRegularExpression::DontCheckSubjectStringMatchOption);
        m_iterating = true;
    }
    while ((m_passed.empty() || m_passed.back().start < end) && m_iterator.hasNext()) {
        const QRegularExpressionMatch match = m_iterator.next();
        m_passed.push_back({match.capturedStart(0), match.capturedLength(0)});
    }
    const bool passedEnd = !m_passed.empty() && m_passed.back().start >= end;
    if (!passedEnd && !m_exhausted) {
        m_exhausted = true;
        m_exhaustedGaveUp = gaveUpAfter(subject, m_passed.empty() ? nullptr : &m_passed.back());
    }
    if (!passedEnd && m_exhaustedGaveUp) {
        m_gaveUp = true;
        *matchedLength = 0;
        return -1;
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
    m_iterating = m_exhausted = m_exhaustedGaveUp = false;
}

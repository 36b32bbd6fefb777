// An unattended replace-all that builds the replaced text once, instead of
// editing the whole text at every match, when nobody watches it step by step
// (no receiver of textReplaced(), no subclass with its own validateMatch()).
// It finds exactly the matches the step-by-step pass finds: that pass
// searches the text with the earlier replacements in it, and a search reads
// nothing of the text before its start but the character just before it (for
// whole words, \b and ^) unless an expression looks behind. So the original
// text is searched from where the pass stands, with that character written
// in front of it.

#include "tylreplace.h"
#include "tylreplace_p.h"

#include <QMetaMethod>

#include <typeinfo>

namespace
{
// One character before the start, a surrogate pair at most.
constexpr qsizetype contextUnits = 2;

// The text as the step-by-step pass holds it: the replaced part, then the
// rest of the original.
struct PassText
{
    QStringView done;
    QStringView rest;

    qsizetype size() const { return done.size() + rest.size(); }
    QChar at(qsizetype i) const { return i < done.size() ? done.at(i) : rest.at(i - done.size()); }
};

// The unit as the expression sees it: a lone surrogate is U+FFFD.
QChar cleanAt(const PassText &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate()))
        return QChar::ReplacementCharacter;
    if (c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
        return QChar::ReplacementCharacter;
    return c;
}
}

bool TylReplacePrivate::canReplaceInOnePass() const
{
    if (optionFlags & (TylReplace::AskBeforeReplace | TylFind::IncrementalSearch))
        return false;
    auto *replace = static_cast<TylReplace *>(owner);
    if (typeid(*replace) != typeid(TylReplace)
        || replace->isSignalConnected(QMetaMethod::fromSignal(&TylReplace::textReplaced)))
        return false;
    if (!(optionFlags & TylFind::PatternIsRegex))
        return !isBackward();
    return !isBackward() && TylTextMatcher::readsOnlyJustBeforeStart(currentPattern);
}

int TylReplacePrivate::replaceInOnePass()
{
    return replaceForwardInOnePass();
}

int TylReplacePrivate::replaceForwardInOnePass()
{
    // Nothing is replaced yet: the first search is the step-by-step pass's own.
    if (searchForMatch() == -1)
        return notFound();
    const QString original = searchText;
    QString buffer;
    QString done;
    done.reserve(original.size());
    qsizetype from = 0;
    for (;;) {
        const QString replacement =
            expandReplacement(replacementText, optionFlags, lastGroups,
                              QStringView(original).mid(searchPosition, matchLength));
        if (mirror)
            mirror(int(done.size() + searchPosition - from), matchLength, replacement);
        ++replacementCount;
        done += QStringView(original).mid(from, searchPosition - from);
        done += replacement;
        from = qsizetype(searchPosition) + matchLength;
        // An empty match's place is not searched again: one unit more is taken over.
        if (matchLength == 0 && from < original.size())
            done += original.at(from);
        from += matchLength == 0 ? 1 : 0;
        if (from > original.size() || !searchOnFrom(from, done, original, buffer))
            break;
    }
    if (from < original.size())
        done += QStringView(original).mid(from);
    setSearchText(done);
    searchPosition = -1;
    return notFound();
}

// Searches the original from @p from, with the units of the replaced text
// just before that point written in front of it into @p buffer, a copy made
// on first use. On a match the position and length are those of the original.
bool TylReplacePrivate::searchOnFrom(qsizetype from, const QString &done, const QString &original,
                                     QString &buffer)
{
    const bool regex = optionFlags & TylFind::PatternIsRegex;
    // A plain search looks at the unit before its start only for whole words,
    // or to fold the case of a surrogate pair.
    const bool plainAlone = !regex && !(optionFlags & TylFind::MatchWholeWord)
        && ((optionFlags & TylFind::MatchCase) || from >= original.size()
            || !original.at(from).isLowSurrogate());
    if (plainAlone) {
        searchPosition =
            TylMatching::findPlain(original, currentPattern, from, optionFlags, &matchLength);
        return searchPosition != -1;
    }
    if (buffer.isNull())
        buffer = QString(contextUnits, QChar()) + (regex ? matcher.subjectFor(original) : original);
    const PassText text{done, QStringView(original).mid(from)};
    const qsizetype before = std::min(contextUnits, done.size());
    const qsizetype start = contextUnits + from;
    QChar *units = buffer.data();
    for (qsizetype i = 1; i <= before; ++i)
        units[start - i] = regex ? cleanAt(text, done.size() - i) : text.at(done.size() - i);
    // Whether the first unit is a lone surrogate depends on the one before it.
    if (regex && from < original.size())
        units[start] = cleanAt(text, done.size());
    const QStringView view = QStringView(buffer).mid(start - before);
    const int found = matcher.findInView(view, before, currentPattern, optionFlags, &matchLength,
                                         regex ? &lastRegexMatch : nullptr);
    expressionGaveUp = matcher.gaveUp();
    if (found == -1)
        return false;
    searchPosition = int(from + found - before);
    if (regex) {
        lastGroups = TylCapturedGroups::of(lastRegexMatch, original, from - before);
        lastRegexMatch = QRegularExpressionMatch();
    }
    return true;
}

// An unattended replace-all that builds the replaced text once, instead of
// editing the whole text at every match, when nobody watches it step by step
// (no receiver of textReplaced(), no subclass with its own validateMatch()).
// It finds exactly the matches the step-by-step pass finds: that pass
// searches the text with the earlier replacements in it, and a search reads
// nothing of the text before its start but the character just before it (for
// whole words, \b and ^) unless an expression looks behind. So the original
// text is searched from where the pass stands, with that character written
// in front of it.

#include "tylbackwardscan_p.h"
#include "tylreplace.h"
#include "tylreplace_p.h"

#include <QMetaMethod>

#include <optional>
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

// The replaced part of a backward pass. It grows at its front, so it is
// kept last unit first and grows by appending.
struct BackwardTail
{
    QString reversed;

    qsizetype size() const { return reversed.size(); }
    void prepend(QStringView text)
    {
        const qsizetype at = reversed.size();
        reversed.resize(at + text.size());
        std::reverse_copy(text.begin(), text.end(), reversed.data() + at);
    }
    void dropFront(qsizetype count) { reversed.chop(count); }
    QString mid(qsizetype start, qsizetype length) const
    {
        length = std::clamp<qsizetype>(length, 0, std::max<qsizetype>(size() - start, 0));
        QString text(length, Qt::Uninitialized);
        const auto from = reversed.crbegin() + start;
        std::copy(from, from + length, text.data());
        return text;
    }
};

// @p length units from @p start of the text the backward pass holds: the
// original up to @p kept, then the replaced tail.
QString passMid(const QString &original, qsizetype kept, const BackwardTail &tail, qsizetype start,
                qsizetype length)
{
    const qsizetype head = std::clamp<qsizetype>(kept - start, 0, length);
    return original.mid(start, head)
        + tail.mid(std::max<qsizetype>(start - kept, 0), length - head);
}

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
        return true;
    // Backward, a search reads after its start what the replacements put there.
    return isBackward() ? TylBackwardScan::canScan(currentPattern)
                        : TylTextMatcher::readsOnlyJustBeforeStart(currentPattern);
}

int TylReplacePrivate::replaceInOnePass()
{
    return isBackward() ? replaceBackwardInOnePass() : replaceForwardInOnePass();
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
    // The groups are needed only to expand them; each match object costs.
    const bool groups = regex && (optionFlags & TylReplace::ExpandCaptures);
    std::optional<QRegularExpressionMatch> match;
    if (groups)
        match.emplace();
    const int found = matcher.findInView(view, before, currentPattern, optionFlags, &matchLength,
                                         groups ? &*match : nullptr);
    expressionGaveUp = matcher.gaveUp();
    if (found == -1)
        return false;
    searchPosition = int(from + found - before);
    if (groups) {
        // The view starts `before` units ahead of `from`; a group never lies there.
        const qsizetype shift = from - before;
        lastGroups =
            TylCapturedGroups::taken(*match, [&original, shift](qsizetype at, qsizetype length) {
                return original.mid(at + shift, length);
            });
    }
    return true;
}

// Backward the pass holds the original up to the last replacement and the
// replaced tail after it. A plain search reads at most the pattern's length
// and one unit more past its start, so that much of the tail is put after the
// original; an expression's successive matches are found by a scan that
// knows how far each read.
int TylReplacePrivate::replaceBackwardInOnePass()
{
    const bool regex = optionFlags & TylFind::PatternIsRegex;
    const QString original = searchText;
    std::optional<TylBackwardScan> scan;
    if (regex) {
        scan.emplace(matcher.expression(currentPattern, optionFlags), original,
                     matcher.subjectFor(original));
        if (!scan->isValid())
            return replaceStepByStep();
    }
    const bool groups = regex && (optionFlags & TylReplace::ExpandCaptures);
    BackwardTail tail;
    QString head;
    qsizetype kept = original.size();
    auto searchBefore = [&](qsizetype end) {
        if (!regex) {
            if (head.isNull())
                head = original;
            head.truncate(kept);
            head += tail.mid(0, currentPattern.size() + 1);
            searchPosition =
                TylMatching::findPlain(head, currentPattern, end - 1, optionFlags, &matchLength);
            return searchPosition != -1;
        }
        std::optional<QRegularExpressionMatch> match;
        if (groups)
            match.emplace();
        const TylBackwardScan::Found found =
            scan->lastBefore(kept, tail.reversed, end, groups ? &*match : nullptr);
        expressionGaveUp = found.gaveUp;
        searchPosition = int(found.start);
        matchLength = int(found.length);
        if (groups && found.start >= 0) {
            lastGroups = TylCapturedGroups::taken(*match, [&](qsizetype at, qsizetype length) {
                return passMid(original, kept, tail, at, length);
            });
        }
        return found.start >= 0;
    };
    // Nothing is replaced yet: the first search is the step-by-step pass's own.
    bool found = regex
        ? searchBefore(qsizetype(searchPosition) < 0 ? original.size() + searchPosition + 1
                                                     : qsizetype(searchPosition) + 1)
        : searchForMatch() != -1;
    while (found) {
        // A plain "\0" is the matched text, which may run into the tail.
        const bool matched = !regex && (optionFlags & TylReplace::ExpandCaptures);
        const QString replacement = expandReplacement(
            replacementText, optionFlags, lastGroups,
            matched ? passMid(original, kept, tail, searchPosition, matchLength) : QString());
        if (mirror)
            mirror(searchPosition, matchLength, replacement);
        ++replacementCount;
        const qsizetype matchEnd = qsizetype(searchPosition) + matchLength;
        if (matchEnd >= kept)
            tail.dropFront(matchEnd - kept);
        else
            tail.prepend(QStringView(original).mid(matchEnd, kept - matchEnd));
        tail.prepend(replacement);
        kept = searchPosition;
        found = kept > 0 && searchBefore(kept);
    }
    setSearchText(original.left(kept) + tail.mid(0, tail.size()));
    searchPosition = -1;
    return notFound();
}

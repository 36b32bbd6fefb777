// A search that waits between steps (at a prompt, or for the next find-next)
// over a caller's text that may be edited meanwhile. The caller reports each
// edit; the search applies it to its copy and moves its position with the
// text. Before it acts again it checks that the match it reported is still
// there, unchanged: a match that is gone is never replaced, and the search
// goes on from where it stood.

#include "tylfind_p.h"

#include <algorithm>
#include <climits>

namespace
{
qsizetype commonPrefix(QStringView a, QStringView b)
{
    return std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first
        - a.begin();
}

qsizetype commonSuffix(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    return std::mismatch(a.rbegin(), a.rbegin() + n, b.rbegin()).first - a.rbegin();
}
}

// Reports may be coarse (a paste at the start of a paragraph is announced as a
// change of the whole paragraph), so the edit is narrowed to what changed.
// Where the same change fits several places (inserting "cat " before "cat "),
// the one that ends at @p hint, the caller's cursor, is taken.
TylFindPrivate::Edit TylFindPrivate::narrowEdit(int position, int removed, QStringView inserted,
                                                int hint) const
{
    const qsizetype start = std::clamp<qsizetype>(position, 0, searchText.size());
    const qsizetype length = std::clamp<qsizetype>(removed, 0, searchText.size() - start);
    const QStringView old = QStringView(searchText).mid(start, length);
    const qsizetype shorter = std::min(old.size(), inserted.size());
    const qsizetype prefix = commonPrefix(old, inserted);
    const qsizetype suffix = commonSuffix(old, inserted);
    const qsizetype kept = std::min(shorter, prefix + suffix);
    const qsizetype leftmost = std::min(prefix, shorter - std::min(suffix, shorter));
    const qsizetype rightmost = std::min(prefix, shorter);
    Edit edit;
    edit.removed = old.size() - kept;
    const qsizetype added = inserted.size() - kept;
    const qsizetype wanted = hint < 0 ? leftmost : qsizetype(hint) - start - added;
    const qsizetype at = std::clamp(wanted, leftmost, rightmost);
    edit.position = start + at;
    edit.inserted = inserted.mid(at, added).toString();
    return edit;
}

void TylFindPrivate::noteEdit(int position, int removed, QStringView inserted, int hint)
{
    if (isIncremental() || ignoreEdits || searchText.isNull())
        return;
    const Edit edit = narrowEdit(position, removed, inserted, hint);
    if (edit.removed == 0 && edit.inserted.isEmpty())
        return;
    followEdit(edit);
    matcher.replaceText(searchText, int(edit.position), int(edit.removed), edit.inserted);
    editsPending = true;
}

void TylFindPrivate::followEdit(const Edit &edit)
{
    if (searchPosition < 0)
        return;
    const qint64 start = edit.position;
    const qint64 end = start + edit.removed;
    const qint64 growth = qint64(edit.inserted.size()) - edit.removed;
    qint64 at = searchPosition;
    if (lastWasMatch && !matchTouched) {
        const qint64 matchEnd = at + matchLength;
        if (end <= at) {
            // Before the match, or typed right at its start: the match moves.
            at += growth;
        } else if (start < matchEnd || (matchLength == 0 && start == at)) {
            matchTouched = true;
            at = std::min(at, start);
        }
    } else if (end < at || (end == at && edit.removed > 0)) {
        at += growth;
    } else if (start < at) {
        at = start;
    }
    searchPosition = int(std::clamp<qint64>(at, 0, INT_MAX));
}

// Only a search whose caller follows its edits needs to know it later.
void TylFindPrivate::rememberShownMatch()
{
    matchTouched = false;
    if (beforeAction)
        shownMatch = searchText.mid(searchPosition, matchLength);
}

void TylFindPrivate::catchUp()
{
    if (beforeAction)
        beforeAction();
    if (!editsPending)
        return;
    editsPending = false;
    if (lastWasMatch && searchPosition >= 0)
        lastWasMatch = stillShowsMatch();
    matchTouched = false;
}

bool TylFindPrivate::stillShowsMatch()
{
    int length = 0;
    const int at =
        matcher.find(searchText, currentPattern, searchPosition, optionFlags, &length, nullptr);
    return isShownMatchAt(at, length);
}

bool TylFindPrivate::isShownMatchAt(int position, int length) const
{
    return position == searchPosition && length == matchLength
        && QStringView(searchText).mid(position, length) == shownMatch
        && owner->validateMatch(searchText, position, length);
}

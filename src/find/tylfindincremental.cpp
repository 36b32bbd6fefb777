// The incremental (type-ahead) steps of TylFind: the search remembers where
// each prefix of the pattern matched, so that typing continues from the
// current match and deleting returns to an earlier one.

#include "tylfind_p.h"

TylFindPrivate::Step TylFindPrivate::prepareIncremental(int *outcome)
{
    if (!hasItem(currentItem)) {
        // No data was registered for this item: there is nothing to search.
        searchPosition = -1;
        *outcome = notFound();
        return Step::Stop;
    }
    if (currentPattern.size() < previousPattern.size())
        return restoreShorterPattern(outcome);
    if (currentPattern.size() > previousPattern.size())
        return continueLongerPattern(outcome);
    if (currentPattern != previousPattern)
        rewindIncremental();
    return Step::Continue;
}

TylFindPrivate::Step TylFindPrivate::restoreShorterPattern(int *outcome)
{
    ItemMatch saved = savedMatch(currentPattern);
    QString stale = previousPattern;
    previousPattern = currentPattern;
    if (saved.position == -1) {
        rewindIncremental();
        return Step::Continue;
    }
    // A match saved in an item that changed since may be gone: walk back to a
    // prefix whose item is unchanged and search again from there.
    const bool exact = !items.at(saved.item).changed || currentPattern.isEmpty();
    while (items.at(saved.item).changed && !currentPattern.isEmpty()) {
        currentPattern.chop(1);
        saved = savedMatch(currentPattern);
        if (saved.position == -1) {
            // Start afresh, but towards the pattern asked for, not the
            // shortened one the walk reached.
            currentPattern = previousPattern;
            rewindIncremental();
            return Step::Continue;
        }
    }
    for (; stale.size() > currentPattern.size(); stale.chop(1))
        prefixMatches.remove(stale);
    setSearchText(items.at(saved.item).content);
    searchPosition = saved.position;
    matchLength = saved.length;
    currentItem = saved.item;
    if (!exact)
        return Step::Continue;
    // Answered from memory: not counted again, and no prompt.
    emitFound();
    lastWasMatch = true;
    *outcome = TylFind::Found;
    return Step::Stop;
}

TylFindPrivate::Step TylFindPrivate::continueLongerPattern(int *outcome)
{
    if (!currentPattern.startsWith(previousPattern)) {
        rewindIncremental();
        return Step::Continue;
    }
    if (searchPosition == -1) {
        // The shorter pattern already failed here, so this one cannot match.
        *outcome = TylFind::NotFound;
        return Step::Stop;
    }
    const qsizetype grown = previousPattern.size() + 1;
    previousPattern = currentPattern;
    currentPattern.truncate(grown);
    return Step::Continue;
}

TylFindPrivate::ItemMatch TylFindPrivate::savedMatch(const QString &pattern) const
{
    if (pattern.isEmpty())
        return startMatch && hasItem(startMatch->item) ? *startMatch : ItemMatch();
    const auto it = prefixMatches.constFind(pattern);
    return it != prefixMatches.cend() && hasItem(it->item) ? *it : ItemMatch();
}

void TylFindPrivate::rememberMatch()
{
    const ItemMatch match{currentItem, searchPosition, matchLength};
    if (currentPattern.isEmpty())
        startMatch = std::make_unique<ItemMatch>(match);
    else
        prefixMatches.insert(currentPattern, match);
}

// Each prefix is searched from where the shorter one matched.
bool TylFindPrivate::growPattern()
{
    if (currentPattern.size() >= previousPattern.size())
        return false;
    currentPattern.append(previousPattern.at(currentPattern.size()));
    return true;
}

void TylFindPrivate::rewindIncremental()
{
    if (startMatch && hasItem(startMatch->item)) {
        setSearchText(items.at(startMatch->item).content);
        searchPosition = startMatch->position;
        currentItem = startMatch->item;
    } else {
        // Without a saved start the search begins afresh in the first item.
        setSearchText(hasItem(0) ? items.at(0).content : QString());
        searchPosition = 0;
        currentItem = 0;
    }
    matchLength = 0;
    prefixMatches.clear();
    startMatch.reset();
    previousPattern = currentPattern;
    currentPattern = QStringLiteral("");
}

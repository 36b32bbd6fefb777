// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_BACKGROUNDCHECKER_P_H
#define LEXICOR_BACKGROUNDCHECKER_P_H

#include "speller.h"
#include "wordtokenizer_p.h"

namespace Lexicor
{
class BackgroundChecker;

class BackgroundCheckerPrivate
{
public:
    explicit BackgroundCheckerPrivate(BackgroundChecker *owner);

    /**
     * The next misspelled word starting at or after @p from, or a start of -1.
     * With a @p budget of words, a start of -1 and @p resumeAt set tell that
     * the budget ran out first.
     */
    WordRange nextMisspelling(int from, int *budget, int *resumeAt) const;
    WordRange misspellingIn(int start, int end, int from, int *budget, int *resumeAt) const;
    void checkLastWordAgain();

    BackgroundChecker *const owner;
    Speller speller;
    QString original;
    QString buffer;
    int position = 0;
    // Start of the word last reported; a change of language checks it again.
    int lastStart = -1;
};
}

#endif

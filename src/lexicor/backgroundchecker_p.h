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

    /** The next misspelled word starting at or after @p from, or a start of -1. */
    WordRange nextMisspelling(int from) const;
    WordRange misspellingInLine(int lineStart, int lineEnd, int from) const;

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

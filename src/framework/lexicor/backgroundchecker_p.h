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

    /** The next misspelled word at or after @p from, or a negative start. */
    WordRange nextMisspelling(int from) const;

    BackgroundChecker *const owner;
    Speller speller;
    QString original;
    QString buffer;
    int position = 0;
};
}

#endif

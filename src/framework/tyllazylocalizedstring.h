#ifndef TYLLAZYLOCALIZEDSTRING_H
#define TYLLAZYLOCALIZEDSTRING_H

#include "tyllocalizedstring.h"

/**
 * A message record that can live in a constant table and is translated only
 * when used. A record whose text is null yields an empty message.
 */
struct TylLazyLocalizedString
{
    const char *context;
    const char *text;
    const char *plural;
    bool markupAware;

    TylLocalizedString toLocalizedString(const char *domain) const
    {
        if (!text)
            return TylLocalizedString();
        return TylLocalizedString(domain, context, text, plural, markupAware);
    }
};

// Marks a message for extraction without translating it.
#define tyli18n_noop(text) TylLazyLocalizedString{nullptr, text, nullptr, false}
#define tyli18nc_noop(context, text) TylLazyLocalizedString{context, text, nullptr, false}

#endif

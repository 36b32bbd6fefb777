#ifndef TYLLAZYLOCALIZEDSTRING_H
#define TYLLAZYLOCALIZEDSTRING_H

#include "tyllocalizedstring.h"

/**
 * @file
 * Messages kept in constant tables and translated when used.
 */

/**
 * A message record that can live in a constant table and is translated only
 * when used. A record whose text is null yields an empty message.
 */
struct TylLazyLocalizedString
{
    const char *context; ///< The translation context; null for none.
    const char *text;    ///< The source text (the singular of a plural message); may be null.
    const char *plural;  ///< The plural source text; null for a message without plural.
    bool markupAware;    ///< Passed on to TylLocalizedString.

    /** The message, bound to the translation domain @p domain. */
    TylLocalizedString toLocalizedString(const char *domain) const
    {
        if (!text)
            return TylLocalizedString();
        return TylLocalizedString(domain, context, text, plural, markupAware);
    }
};

// clang-format off
/** Marks @p text for extraction into the template without translating it: a record to keep. */
#define tyli18n_noop(text) TylLazyLocalizedString{nullptr, text, nullptr, false}
/** As tyli18n_noop(), with the translation context @p context. */
#define tyli18nc_noop(context, text) TylLazyLocalizedString{context, text, nullptr, false}
// clang-format on

#endif

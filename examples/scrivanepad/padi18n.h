#ifndef PADI18N_H
#define PADI18N_H

#include <tyllocalizedstring.h>

/** The demo's own messages, in a translation domain of their own. */
#define PAD_DOMAIN "scrivanepad"

inline QString i18n(const char *text)
{
    return tyli18nd(PAD_DOMAIN, text).toString();
}

inline QString i18nc(const char *context, const char *text)
{
    return tyli18ndc(PAD_DOMAIN, context, text).toString();
}

#endif

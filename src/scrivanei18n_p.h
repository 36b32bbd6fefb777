// This file is not part of the Scrivane6 API; it may change without notice.
#ifndef SCRIVANEI18N_P_H
#define SCRIVANEI18N_P_H

#include <tyllocalizedstring.h>

// The catalogue that holds every message of this library.
inline constexpr char scrivaneDomain[] = "scrivane6";

/** @p text in the library's catalogue. */
inline TylLocalizedString i18n(const char *text)
{
    return tyli18nd(scrivaneDomain, text);
}

/** @p text in the library's catalogue, translated in the context @p context. */
inline TylLocalizedString i18nc(const char *context, const char *text)
{
    return tyli18ndc(scrivaneDomain, context, text);
}

/** A plural message of the library's catalogue; the first number substituted picks the form. */
inline TylLocalizedString i18np(const char *singular, const char *plural)
{
    return tyli18ndp(scrivaneDomain, singular, plural);
}

#endif

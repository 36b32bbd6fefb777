// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_I18N_P_H
#define LEXICOR_I18N_P_H

#include <QString>

namespace Lexicor
{
/** @p text translated in Lexicor's message domain "lexicor6". */
QString i18n(const char *text);
/** @p text translated in the context @p context. */
QString i18nc(const char *context, const char *text);
}

#endif

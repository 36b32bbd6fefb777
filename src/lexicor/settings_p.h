// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_SETTINGS_P_H
#define LEXICOR_SETTINGS_P_H

#include <QSettings>
#include <QString>

namespace Lexicor
{
// The store the editor reads "checkerEnabledByDefault" from.
inline QString settingsOrganization()
{
    return QStringLiteral("Vantor");
}
inline QString settingsApplication()
{
    return QStringLiteral("Lexicor");
}
inline QString checkerEnabledByDefaultKey()
{
    return QStringLiteral("checkerEnabledByDefault");
}
inline QString defaultLanguageKey()
{
    return QStringLiteral("defaultLanguage");
}
// Several languages checked together, the first being "defaultLanguage".
inline QString defaultLanguagesKey()
{
    return QStringLiteral("defaultLanguages");
}
// Words added while checking several languages at once belong to all of them.
inline QString sharedPersonalWordsKey()
{
    return QStringLiteral("sharedPersonalWords");
}
inline QString personalWordsKey(const QString &language)
{
    return QStringLiteral("personalWords/") + language;
}
}

#define LEXICOR_SETTINGS(name) \
    QSettings name(Lexicor::settingsOrganization(), Lexicor::settingsApplication())

#endif

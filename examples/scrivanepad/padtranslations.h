#ifndef PADTRANSLATIONS_H
#define PADTRANSLATIONS_H

class QLocale;
class QObject;

/**
 * Loads Qt's own translations for @p locale, so that the standard buttons
 * and dialogs speak the user's language as the pad's and the library's texts
 * do; the translator lives as long as @p owner. False when Qt has no
 * translation for that language.
 */
bool padInstallQtTranslations(const QLocale &locale, QObject *owner);

#endif

/*
 * Loads Qt's catalogue for a locale and installs it for the whole application only if loading
 * succeeds.
 */
#include "padtranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool padInstallQtTranslations(const QLocale &locale, QObject *owner)
{
    auto *translator = new QTranslator(owner);
    // "qt" gathers the catalogues of Qt's modules, qtbase among them.
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the unused translator would stay with its owner.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

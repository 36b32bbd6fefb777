#include "speller.h"
#include "settings_p.h"
#include "speller_p.h"

#include <QLocale>

namespace Lexicor
{
void SpellerPrivate::load(const QString &requested)
{
    language = requested;
    dictionary = Dictionary::forLanguage(requested);
}

Speller::Speller(const QString &language)
    : d(new SpellerPrivate)
{
    d->load(language.isEmpty() ? defaultLanguage() : language);
}

Speller::Speller(const Speller &other) = default;
Speller &Speller::operator=(const Speller &other) = default;
Speller::~Speller() = default;

bool Speller::isValid() const
{
    return d->dictionary != nullptr;
}

QString Speller::language() const
{
    return d->language;
}

void Speller::setLanguage(const QString &language)
{
    d->load(language.isEmpty() ? defaultLanguage() : language);
}

bool Speller::isCorrect(const QString &word) const
{
    return !d->dictionary || d->dictionary->isCorrect(word);
}

bool Speller::isMisspelled(const QString &word) const
{
    return !isCorrect(word);
}

QStringList Speller::suggest(const QString &word) const
{
    return d->dictionary ? d->dictionary->suggest(word) : QStringList();
}

bool Speller::addToPersonal(const QString &word)
{
    return d->dictionary && d->dictionary->addToPersonal(word);
}

bool Speller::addToSession(const QString &word)
{
    return d->dictionary && d->dictionary->addToSession(word);
}

QStringList Speller::availableBackends() const
{
    if (findDictionaries().isEmpty())
        return {};
    return {QStringLiteral("Hunspell")};
}

QMap<QString, QString> Speller::availableDictionaries() const
{
    QMap<QString, QString> dictionaries;
    for (const QString &language : findDictionaries().keys()) {
        QString name = displayNameForLanguage(language);
        // Two variants of one language must not hide each other.
        if (dictionaries.contains(name))
            name += QStringLiteral(" [%1]").arg(language);
        dictionaries.insert(name, language);
    }
    return dictionaries;
}

QStringList Speller::availableLanguages() const
{
    return findDictionaries().keys();
}

QString Speller::defaultLanguage() const
{
    const QStringList languages = availableLanguages();
    if (languages.isEmpty())
        return {};
    LEXICOR_SETTINGS(settings);
    const QString chosen = settings.value(defaultLanguageKey()).toString();
    if (languages.contains(chosen))
        return chosen;
    const QString system = QLocale::system().name();
    if (languages.contains(system))
        return system;
    const QString systemLanguage = system.section(QLatin1Char('_'), 0, 0);
    for (const QString &language : languages) {
        if (language.section(QLatin1Char('_'), 0, 0) == systemLanguage)
            return language;
    }
    return languages.first();
}

void Speller::setDefaultLanguage(const QString &language)
{
    LEXICOR_SETTINGS(settings);
    settings.setValue(defaultLanguageKey(), language);
}
}

#include "speller.h"
#include "settings_p.h"
#include "speller_p.h"

#include <QLocale>

namespace Lexicor
{
namespace
{
bool namesNoLanguage(const QString &locale)
{
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX")
        || locale.startsWith(QLatin1String("C."));
}

// The languages the user reads, in order, found as gettext finds them: the
// locale from LC_ALL, LC_MESSAGES or LANG, and under a locale that names a
// language, the list in LANGUAGE in its place.
QStringList preferredLanguages()
{
    QString locale;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            break;
    }
    if (namesNoLanguage(locale))
        return {};
    const QString list = qEnvironmentVariable("LANGUAGE");
    QStringList languages =
        list.isEmpty() ? QStringList{locale} : list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString &language : languages)
        language = language.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    return languages;
}

// The dictionary for @p wanted ("de_AT", "de"): that very one, else one of
// its language, the language's main country first ("de" gives "de_DE").
QString bestMatch(const QStringList &languages, const QString &wanted)
{
    if (languages.contains(wanted))
        return wanted;
    const QString language = wanted.section(QLatin1Char('_'), 0, 0);
    if (namesNoLanguage(language))
        return {};
    if (languages.contains(language))
        return language;
    const QString likely = QLocale(language).name();
    if (likely.startsWith(language + QLatin1Char('_')) && languages.contains(likely))
        return likely;
    for (const QString &candidate : languages) {
        if (candidate.section(QLatin1Char('_'), 0, 0) == language)
            return candidate;
    }
    return {};
}
}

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
    for (const QString &wanted : preferredLanguages()) {
        const QString match = bestMatch(languages, wanted);
        if (!match.isEmpty())
            return match;
    }
    // Under a locale that names no language, or one without a dictionary.
    const QString english = bestMatch(languages, QStringLiteral("en_US"));
    return english.isEmpty() ? languages.first() : english;
}

void Speller::setDefaultLanguage(const QString &language)
{
    LEXICOR_SETTINGS(settings);
    settings.setValue(defaultLanguageKey(), language);
}
}

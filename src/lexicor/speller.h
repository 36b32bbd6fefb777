#ifndef LEXICOR_SPELLER_H
#define LEXICOR_SPELLER_H

#include "lexicor_export.h"

#include <QMap>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

namespace Lexicor
{
class SpellerPrivate;

/**
 * A handle on the dictionary of one language. Dictionaries are loaded once per
 * language and shared between spellers. An empty language means the default
 * language.
 */
class LEXICOR_EXPORT Speller
{
public:
    explicit Speller(const QString &language = QString());
    Speller(const Speller &other);
    Speller &operator=(const Speller &other);
    ~Speller();

    bool isValid() const;
    QString language() const;
    void setLanguage(const QString &language);

    bool isCorrect(const QString &word) const;
    bool isMisspelled(const QString &word) const;
    QStringList suggest(const QString &word) const;
    /** Adds @p word to the personal word list of this language. */
    bool addToPersonal(const QString &word);
    /** Ignores @p word for the rest of the session. */
    bool addToSession(const QString &word);

    /** "Hunspell" when the engine is built in and a dictionary is found; else empty. */
    QStringList availableBackends() const;
    /** Display name (e.g. "English (United States)") to language code (e.g. "en_US"). */
    QMap<QString, QString> availableDictionaries() const;
    QStringList availableLanguages() const;
    /**
     * The user's chosen default, else the dictionary of the first language the
     * environment asks for as gettext reads it (LANGUAGE, LC_ALL, LC_MESSAGES,
     * LANG), else English, else the first found.
     */
    QString defaultLanguage() const;
    void setDefaultLanguage(const QString &language);

private:
    QSharedDataPointer<SpellerPrivate> d;
};
}

#endif

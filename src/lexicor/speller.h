#ifndef LEXICOR_SPELLER_H
#define LEXICOR_SPELLER_H

#include "lexicor_export.h"

#include <QMap>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

/**
 * Spell checking over Hunspell dictionaries: a Speller for words, a
 * Highlighter and a SpellCheckDecorator for any QTextEdit, and the dialogs
 * that check a whole text and choose the language.
 */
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
    /** A speller for @p language, a code such as "en_US". */
    explicit Speller(const QString &language = QString());
    /** Copies @p other; both share the dictionary. */
    Speller(const Speller &other);
    /** Copies @p other; both share the dictionary. */
    Speller &operator=(const Speller &other);
    ~Speller();

    /** Whether a dictionary was found for the language. */
    bool isValid() const;
    /** The code of the language; the default language's when none was asked for. */
    QString language() const;
    /** Switches to @p language; empty means the default language. */
    void setLanguage(const QString &language);

    /** Whether @p word is spelled correctly; every word is without a dictionary. */
    bool isCorrect(const QString &word) const;
    /** The opposite of isCorrect(). */
    bool isMisspelled(const QString &word) const;
    /** Corrections for @p word, the best first. */
    QStringList suggest(const QString &word) const;
    /**
     * Adds @p word to the personal word list of this language, kept in the
     * settings; false when it cannot be added.
     */
    bool addToPersonal(const QString &word);
    /** Ignores @p word for the rest of the session; false when it cannot be added. */
    bool addToSession(const QString &word);

    /** "Hunspell" when the engine is built in and a dictionary is found; else empty. */
    QStringList availableBackends() const;
    /** Display name (e.g. "English (United States)") to language code (e.g. "en_US"). */
    QMap<QString, QString> availableDictionaries() const;
    /** The codes of the languages a dictionary is installed for. */
    QStringList availableLanguages() const;
    /**
     * The user's chosen default, else the dictionary of the first language the
     * environment asks for as gettext reads it (LANGUAGE, LC_ALL, LC_MESSAGES,
     * LANG), else English, else the first found.
     */
    QString defaultLanguage() const;
    /** Makes @p language the user's default, kept in the settings. */
    void setDefaultLanguage(const QString &language);

private:
    QSharedDataPointer<SpellerPrivate> d;
};
}

#endif

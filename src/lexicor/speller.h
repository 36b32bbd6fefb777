#ifndef LEXICOR_SPELLER_H
#define LEXICOR_SPELLER_H

#include "lexicor_export.h"

#include <QMap>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QStringView>

/**
 * Spell checking over Hunspell dictionaries: a Speller for words, a
 * Highlighter and a SpellCheckDecorator for any QTextEdit, and the dialogs
 * that check a whole text and choose the language.
 */
namespace Lexicor
{
class SpellerPrivate;

/**
 * A handle on the dictionaries of one language, or of several checked
 * together. Dictionaries are loaded once per language and shared between
 * spellers. An empty language means the default languages.
 *
 * Each dictionary judges only the words of the scripts it is written in,
 * as its affix file's TRY and WORDCHARS letters tell, else its language
 * code: in an English check a Cyrillic or Greek word is nobody's to mark.
 * With several languages a word is correct when one of the dictionaries
 * that judge it accepts it.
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
    /** The code of the (first) language; the default language's when none was asked for. */
    QString language() const;
    /** Switches to @p language alone; empty means the default languages. */
    void setLanguage(const QString &language);
    /** The codes of the languages checked together, language() first. */
    QStringList currentLanguages() const;
    /**
     * Checks in all of @p languages together from now on; an empty list
     * means the default languages.
     */
    void setCurrentLanguages(const QStringList &languages);

    /** Whether @p word is spelled correctly; every word is without a dictionary. */
    bool isCorrect(const QString &word) const;
    /** The opposite of isCorrect(). */
    bool isMisspelled(const QString &word) const;
    /**
     * Whether @p word is spelled correctly, as isCorrect(const QString &);
     * the word is copied only when a dictionary is asked about it.
     */
    bool isCorrect(QStringView word) const;
    /** The opposite of isCorrect(QStringView). */
    bool isMisspelled(QStringView word) const;
    /**
     * Corrections for @p word, the best first. With several languages each
     * dictionary's own order is kept, and the lists are merged by taking
     * next whichever dictionary's next correction is fewest edits away from
     * @p word (the earlier language on a tie), each correction once.
     */
    QStringList suggest(const QString &word) const;
    /**
     * Adds @p word to the personal word list of this language, kept in the
     * settings; false when it cannot be added. With several languages it
     * goes to the personal word list that every language shares.
     */
    bool addToPersonal(const QString &word);
    /**
     * Ignores @p word for the rest of the session, in each of the languages;
     * false when it cannot be added.
     */
    bool addToSession(const QString &word);

    /** "Hunspell" when the engine is built in and a dictionary is found; else empty. */
    QStringList availableBackends() const;
    /** Display name (e.g. "English (United States)") to language code (e.g. "en_US"). */
    QMap<QString, QString> availableDictionaries() const;
    /** The codes of the languages a dictionary is installed for. */
    QStringList availableLanguages() const;
    /**
     * The user's chosen default (the first of defaultLanguages()), else the
     * dictionary of the first language the environment asks for as gettext
     * reads it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else English, else the
     * first found.
     */
    QString defaultLanguage() const;
    /** Makes @p language the user's default, alone, kept in the settings. */
    void setDefaultLanguage(const QString &language);
    /**
     * The languages the user chose to check together by default (those of
     * them with a dictionary), else defaultLanguage() alone.
     */
    QStringList defaultLanguages() const;
    /**
     * Makes @p languages the user's default, checked together, kept in the
     * settings; an empty list goes back to the environment's language.
     */
    void setDefaultLanguages(const QStringList &languages);

private:
    QSharedDataPointer<SpellerPrivate> d;
};
}

#endif

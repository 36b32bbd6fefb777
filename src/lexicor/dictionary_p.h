// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_DICTIONARY_P_H
#define LEXICOR_DICTIONARY_P_H

#include "dictionarychecker_p.h"
#include "scriptset_p.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;

namespace Lexicor
{
/** Every usable dictionary of the search path; the first folder wins for a language. */
QMap<QString, DictionaryFiles> findDictionaries();
/** A readable name such as "English (United States)" for a language code. */
QString displayNameForLanguage(const QString &language);

/**
 * One loaded Hunspell dictionary with its session ignore list, the personal
 * words of its language and those every language shares; shared by every
 * speller of the language.
 */
class Dictionary
{
public:
    /** What the dictionary says about a word. */
    enum Verdict : quint8 {
        Correct,
        Misspelled,
        // The word cannot even be written in the dictionary's encoding.
        Foreign,
    };

    explicit Dictionary(const DictionaryFiles &files);
    ~Dictionary();
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    /** The dictionary of @p language, loaded on first use; null when there is none. */
    static std::shared_ptr<Dictionary> forLanguage(const QString &language);

    /**
     * Adds @p word to the personal word list every language shares, and to
     * every dictionary loaded; false when none of @p encodableBy can write it.
     */
    static bool addToSharedPersonal(const QString &word,
                                    const QList<std::shared_ptr<Dictionary>> &encodableBy);

    QString language() const { return m_language; }
    /** The scripts whose words this dictionary judges. */
    const ScriptSet &scripts() const { return m_scripts; }
    Verdict check(const QString &word);
    bool canEncode(const QString &word);
    QStringList suggest(const QString &word);
    bool addToPersonal(const QString &word);
    bool addToSession(const QString &word);

private:
    Verdict askEngine(const QString &word);
    std::optional<std::string> encode(const QString &word);
    QString decode(const std::string &bytes);
    void addToEngine(const QString &word);
    void loadPersonalWords();
    void readScripts(const QString &affPath);

    QString m_language;
    ScriptSet m_scripts;
    std::unique_ptr<Hunspell> m_engine;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
    QSet<QString> m_session;
    // Text repeats its words; Hunspell is slow on misspelled ones.
    QHash<QString, Verdict> m_verdicts;
};
}

#endif

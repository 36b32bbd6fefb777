// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_DICTIONARY_P_H
#define LEXICOR_DICTIONARY_P_H

#include "dictionarychecker_p.h"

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
 * One loaded Hunspell dictionary with its session ignore list and the
 * personal words of its language; shared by every speller of the language.
 */
class Dictionary
{
public:
    explicit Dictionary(const DictionaryFiles &files);
    ~Dictionary();
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    /** The dictionary of @p language, loaded on first use; null when there is none. */
    static std::shared_ptr<Dictionary> forLanguage(const QString &language);

    QString language() const { return m_language; }
    bool isCorrect(const QString &word);
    QStringList suggest(const QString &word);
    bool addToPersonal(const QString &word);
    bool addToSession(const QString &word);

private:
    bool askEngine(const QString &word);
    std::optional<std::string> encode(const QString &word);
    QString decode(const std::string &bytes);
    void addToEngine(const QString &word);
    void loadPersonalWords();

    QString m_language;
    std::unique_ptr<Hunspell> m_engine;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
    QSet<QString> m_session;
    // Text repeats its words; Hunspell is slow on misspelled ones.
    QHash<QString, bool> m_verdicts;
};
}

#endif

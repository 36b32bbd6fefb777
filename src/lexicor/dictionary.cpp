/*
 * Loads Hunspell dictionaries and judges words as correct, misspelled or not writable in the
 * dictionary's encoding. forLanguage() looks a language up among the files found and hands out one
 * shared instance per .dic path. check() tries the session words, then the remembered verdicts,
 * then the engine. Words reach Hunspell through encode() and its suggestions return through
 * decode(), in the encoding the dictionary declares. Adding a personal word changes both the
 * engine and the settings, and must drop the remembered verdicts, which may still call it
 * misspelled.
 */
#include "dictionary_p.h"
#include "dictionaryfinder_p.h"
#include "settings_p.h"

#include <QFile>
#include <QHash>
#include <QLocale>

#include <algorithm>

#include <hunspell/hunspell.hxx>

namespace Lexicor
{
namespace
{
// Hunspell stops looking at words beyond this many bytes; suggesting for
// longer ones only costs time.
constexpr int MaxSuggestBytes = 100;
// Enough for the vocabulary of a long book.
constexpr int MaxVerdicts = 200000;
// Longer "words" are rare blobs; remembering them would only take memory.
constexpr int MaxRememberedLength = 64;

QString converterName(const std::string &hunspellName)
{
    QString name = QString::fromStdString(hunspellName).trimmed();
    // The prefix is 12 characters long, so mid(12) keeps the code page number: "microsoft-cp1251"
    // becomes "windows-1251".
    if (name.startsWith(QLatin1String("microsoft-cp"), Qt::CaseInsensitive))
        return QStringLiteral("windows-") + name.mid(12);
    if (name.startsWith(QLatin1String("TIS620"), Qt::CaseInsensitive))
        return QStringLiteral("TIS-620");
    return name.isEmpty() ? QStringLiteral("ISO-8859-1") : name;
}

// The map holds a reference to each dictionary, so one stays loaded, session words included, after
// its last user lets go.
QHash<QString, std::shared_ptr<Dictionary>> &loadedDictionaries()
{
    static QHash<QString, std::shared_ptr<Dictionary>> loaded;
    return loaded;
}

// The value of an affix file line "KEYWORD value", or nothing for another line.
std::optional<QByteArray> affixValue(const QByteArray &line, QByteArrayView keyword)
{
    if (!line.startsWith(keyword) || line.size() <= keyword.size())
        return std::nullopt;
    // The size test above makes this index valid. A blank must follow the keyword, so "TRY abc"
    // matches and "TRYING abc" does not.
    const char after = line.at(keyword.size());
    if (after != ' ' && after != '\t')
        return std::nullopt;
    // simplified() folds tabs and repeated blanks and drops the line end, so "TRY \t abc" gives
    // "abc". With nothing after the blanks, value(1) gives an empty array instead of failing.
    const QList<QByteArray> parts = line.simplified().split(' ');
    return parts.value(1);
}
}

QMap<QString, DictionaryFiles> findDictionaries()
{
    return DictionaryFinder::instance().find();
}

QString displayNameForLanguage(const QString &language)
{
    const QLocale locale(language);
    // QLocale falls back to the C locale for a code it does not know; the code itself is then the
    // most useful name.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return language;
    QString name = QLocale::languageToString(locale.language());
    // QLocale fills in a likely territory for a bare code, so without the underscore test "de"
    // would read "German (Germany)".
    if (language.contains(QLatin1Char('_')) && locale.territory() != QLocale::AnyTerritory)
        name += QStringLiteral(" (%1)").arg(QLocale::territoryToString(locale.territory()));
    return name;
}

Dictionary::Dictionary(const DictionaryFiles &files)
    : m_language(files.language)
    , m_engine(std::make_unique<Hunspell>(QFile::encodeName(files.affPath).constData(),
                                          QFile::encodeName(files.dicPath).constData()))
{
    const QString encoding = converterName(m_engine->get_dict_encoding());
    m_encoder = QStringEncoder(encoding.toLatin1().constData());
    m_decoder = QStringDecoder(encoding.toLatin1().constData());
    // Both converters are replaced together, so that words are written and read in the same
    // encoding.
    if (!m_encoder.isValid() || !m_decoder.isValid()) {
        m_encoder = QStringEncoder(QStringConverter::Latin1);
        m_decoder = QStringDecoder(QStringConverter::Latin1);
    }
    // Needs the converters set above: this call decodes the affix letters, and the next one
    // encodes the personal words.
    readScripts(files.affPath);
    loadPersonalWords();
}

Dictionary::~Dictionary() = default;

// The letters a dictionary tries in its suggestions and those it counts as
// parts of words are the letters of its words: their scripts are the ones it
// judges. A dictionary that names no letter goes by its language; one whose
// language is unknown judges every word, as a dictionary always did.
void Dictionary::readScripts(const QString &affPath)
{
    QFile file(affPath);
    QByteArray letters;
    int found = 0;
    if (file.open(QIODevice::ReadOnly)) {
        // Stops at the second matching line, which spares reading the rest of a long affix file.
        while (found < 2 && !file.atEnd()) {
            const QByteArray line = file.readLine();
            for (const QByteArrayView keyword :
                 {QByteArrayView("TRY"), QByteArrayView("WORDCHARS")}) {
                if (const std::optional<QByteArray> value = affixValue(line, keyword)) {
                    letters += *value;
                    ++found;
                }
            }
        }
    }
    // An affix file that cannot be opened leaves no letters and so takes the same fallbacks as one
    // that names none.
    m_scripts = ScriptSet::of(decode(letters.toStdString()));
    if (m_scripts.isEmpty())
        m_scripts = ScriptSet::ofLanguage(m_language);
    if (m_scripts.isEmpty())
        m_scripts = ScriptSet::everything();
}

std::shared_ptr<Dictionary> Dictionary::forLanguage(const QString &language)
{
    // The finder notices a dictionary that went away; this cache saves the
    // expensive part, loading.
    const QMap<QString, DictionaryFiles> found = findDictionaries();
    const auto files = found.constFind(language);
    if (files == found.constEnd())
        return nullptr;
    auto &loaded = loadedDictionaries();
    // operator[] inserts a null entry that is filled through this reference. The Dictionary
    // constructor must therefore not insert into the map, as a rehash would invalidate the
    // reference.
    std::shared_ptr<Dictionary> &dictionary = loaded[files->dicPath];
    if (!dictionary)
        dictionary = std::make_shared<Dictionary>(files.value());
    return dictionary;
}

std::optional<std::string> Dictionary::encode(const QString &word)
{
    // Clears the error of an earlier word, which would otherwise make this one look unwritable
    // too.
    m_encoder.resetState();
    // The conversion runs when its result is assigned to the byte array, so hasError() has meaning
    // only afterwards.
    const QByteArray bytes = m_encoder.encode(word);
    if (m_encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

QString Dictionary::decode(const std::string &bytes)
{
    m_decoder.resetState();
    return m_decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

Dictionary::Verdict Dictionary::check(const QString &word)
{
    // Session words are tested before the remembered verdicts, which is why addToSession() need
    // not clear them.
    if (word.isEmpty() || m_session.contains(word))
        return Correct;
    const auto known = m_verdicts.constFind(word);
    if (known != m_verdicts.constEnd())
        return known.value();
    // Reached only for a word not yet remembered; at the limit the whole table is dropped and
    // fills again from the text that follows.
    if (m_verdicts.size() >= MaxVerdicts)
        m_verdicts.clear();
    const Verdict verdict = askEngine(word);
    if (word.size() <= MaxRememberedLength)
        m_verdicts.insert(word, verdict);
    return verdict;
}

bool Dictionary::canEncode(const QString &word)
{
    // An empty word would encode without error, so it is refused explicitly.
    return !word.isEmpty() && encode(word).has_value();
}

Dictionary::Verdict Dictionary::askEngine(const QString &word)
{
    const std::optional<std::string> bytes = encode(word);
    if (!bytes)
        return Foreign;
    return m_engine->spell(*bytes) ? Correct : Misspelled;
}

QStringList Dictionary::suggest(const QString &word)
{
    const std::optional<std::string> bytes = encode(word);
    // The limit counts encoded bytes, not characters: in UTF-8, 50 Cyrillic letters take 100 bytes
    // and are still tried, 51 are not.
    if (!bytes || bytes->empty() || bytes->size() > MaxSuggestBytes)
        return {};
    QStringList suggestions;
    for (const std::string &suggestion : m_engine->suggest(*bytes))
        suggestions.append(decode(suggestion));
    return suggestions;
}

bool Dictionary::addToPersonal(const QString &word)
{
    if (!canEncode(word))
        return false;
    addToEngine(word);
    // Clears every verdict, not just this word's, because the engine may now accept other forms,
    // such as the capitalised one.
    m_verdicts.clear();
    LEXICOR_SETTINGS(settings);
    QStringList words = settings.value(personalWordsKey(m_language)).toStringList();
    if (!words.contains(word)) {
        words.append(word);
        settings.setValue(personalWordsKey(m_language), words);
    }
    return true;
}

bool Dictionary::addToSession(const QString &word)
{
    if (word.isEmpty())
        return false;
    // Kept in memory only and never encoded, so even a word check() would call Foreign can be
    // ignored.
    m_session.insert(word);
    return true;
}

void Dictionary::addToEngine(const QString &word)
{
    // Skips a word this encoding cannot write, as happens when a shared word in one script meets a
    // dictionary for another.
    if (const std::optional<std::string> bytes = encode(word))
        m_engine->add(*bytes);
}

bool Dictionary::addToSharedPersonal(const QString &word,
                                     const QList<std::shared_ptr<Dictionary>> &encodableBy)
{
    // Decided before anything changes; an empty list also returns false.
    if (std::none_of(encodableBy.cbegin(), encodableBy.cend(),
                     [&word](const std::shared_ptr<Dictionary> &d) { return d->canEncode(word); }))
        return false;
    // Dictionaries loaded later get the word from the settings, through loadPersonalWords().
    for (const std::shared_ptr<Dictionary> &dictionary : std::as_const(loadedDictionaries())) {
        if (!dictionary)
            continue;
        dictionary->addToEngine(word);
        dictionary->m_verdicts.clear();
    }
    LEXICOR_SETTINGS(settings);
    QStringList words = settings.value(sharedPersonalWordsKey()).toStringList();
    if (!words.contains(word)) {
        words.append(word);
        settings.setValue(sharedPersonalWordsKey(), words);
    }
    return true;
}

void Dictionary::loadPersonalWords()
{
    LEXICOR_SETTINGS(settings);
    const QStringList words = settings.value(personalWordsKey(m_language)).toStringList()
        + settings.value(sharedPersonalWordsKey()).toStringList();
    for (const QString &word : words)
        addToEngine(word);
}
}

#include "dictionary_p.h"
#include "dictionaryfinder_p.h"
#include "settings_p.h"

#include <QFile>
#include <QHash>
#include <QLocale>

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
    if (name.startsWith(QLatin1String("microsoft-cp"), Qt::CaseInsensitive))
        return QStringLiteral("windows-") + name.mid(12);
    if (name.startsWith(QLatin1String("TIS620"), Qt::CaseInsensitive))
        return QStringLiteral("TIS-620");
    return name.isEmpty() ? QStringLiteral("ISO-8859-1") : name;
}

QHash<QString, std::shared_ptr<Dictionary>> &loadedDictionaries()
{
    static QHash<QString, std::shared_ptr<Dictionary>> loaded;
    return loaded;
}
}

QMap<QString, DictionaryFiles> findDictionaries()
{
    return DictionaryFinder::instance().find();
}

QString displayNameForLanguage(const QString &language)
{
    const QLocale locale(language);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return language;
    QString name = QLocale::languageToString(locale.language());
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
    if (!m_encoder.isValid() || !m_decoder.isValid()) {
        m_encoder = QStringEncoder(QStringConverter::Latin1);
        m_decoder = QStringDecoder(QStringConverter::Latin1);
    }
    loadPersonalWords();
}

Dictionary::~Dictionary() = default;

std::shared_ptr<Dictionary> Dictionary::forLanguage(const QString &language)
{
    // The finder notices a dictionary that went away; this cache saves the
    // expensive part, loading.
    const QMap<QString, DictionaryFiles> found = findDictionaries();
    const auto files = found.constFind(language);
    if (files == found.constEnd())
        return nullptr;
    auto &loaded = loadedDictionaries();
    std::shared_ptr<Dictionary> &dictionary = loaded[files->dicPath];
    if (!dictionary)
        dictionary = std::make_shared<Dictionary>(files.value());
    return dictionary;
}

std::optional<std::string> Dictionary::encode(const QString &word)
{
    m_encoder.resetState();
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

bool Dictionary::isCorrect(const QString &word)
{
    if (word.isEmpty() || m_session.contains(word))
        return true;
    const auto known = m_verdicts.constFind(word);
    if (known != m_verdicts.constEnd())
        return known.value();
    if (m_verdicts.size() >= MaxVerdicts)
        m_verdicts.clear();
    const bool correct = askEngine(word);
    if (word.size() <= MaxRememberedLength)
        m_verdicts.insert(word, correct);
    return correct;
}

bool Dictionary::askEngine(const QString &word)
{
    const std::optional<std::string> bytes = encode(word);
    // A word the dictionary cannot even spell is not its business.
    return !bytes || m_engine->spell(*bytes);
}

QStringList Dictionary::suggest(const QString &word)
{
    const std::optional<std::string> bytes = encode(word);
    if (!bytes || bytes->empty() || bytes->size() > MaxSuggestBytes)
        return {};
    QStringList suggestions;
    for (const std::string &suggestion : m_engine->suggest(*bytes))
        suggestions.append(decode(suggestion));
    return suggestions;
}

bool Dictionary::addToPersonal(const QString &word)
{
    if (word.isEmpty() || !encode(word))
        return false;
    addToEngine(word);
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
    m_session.insert(word);
    return true;
}

void Dictionary::addToEngine(const QString &word)
{
    if (const std::optional<std::string> bytes = encode(word))
        m_engine->add(*bytes);
}

void Dictionary::loadPersonalWords()
{
    LEXICOR_SETTINGS(settings);
    const QStringList words = settings.value(personalWordsKey(m_language)).toStringList();
    for (const QString &word : words)
        addToEngine(word);
}
}

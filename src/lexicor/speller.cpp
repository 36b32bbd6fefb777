#include "speller.h"
#include "settings_p.h"
#include "speller_p.h"

#include <QLocale>

#include <algorithm>
#include <vector>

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

// The languages of @p wanted that have a dictionary, each once, in order.
QStringList installedOf(const QStringList &wanted, const QStringList &installed)
{
    QStringList languages;
    for (const QString &language : wanted) {
        if (installed.contains(language) && !languages.contains(language))
            languages.append(language);
    }
    return languages;
}

QStringList storedDefaultLanguages(const QStringList &installed)
{
    LEXICOR_SETTINGS(settings);
    return installedOf(settings.value(defaultLanguagesKey()).toStringList(), installed);
}

// A dictionary judges the words that have a letter of one of its scripts;
// a word with no letter of any script of its own is for every dictionary.
bool judges(const Dictionary &dictionary, const ScriptSet &wordScripts)
{
    return wordScripts.isEmpty() || dictionary.scripts().intersects(wordScripts);
}

// How many single-letter edits, or swaps of neighbours, turn @p a into @p b.
int editDistance(const QString &a, const QString &b)
{
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    const int n = int(y.size());
    std::vector<int> before(n + 1), previous(n + 1), current(n + 1);
    for (int j = 0; j <= n; ++j)
        previous[j] = j;
    for (int i = 1; i <= x.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= n; ++j) {
            const int cost = x[i - 1] == y[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[n];
}

// Each dictionary's own order is kept; between them, the head closest to
// @p word goes first, the earlier language on a tie.
QStringList mergeSuggestions(const QString &word, const QList<QStringList> &lists)
{
    QStringList merged;
    std::vector<qsizetype> next(lists.size(), 0);
    std::vector<int> distance(lists.size(), -1);
    for (;;) {
        int best = -1;
        for (int i = 0; i < lists.size(); ++i) {
            while (next[i] < lists[i].size() && merged.contains(lists[i][next[i]])) {
                ++next[i];
                distance[i] = -1;
            }
            if (next[i] == lists[i].size())
                continue;
            if (distance[i] < 0)
                distance[i] = editDistance(word, lists[i][next[i]]);
            if (best < 0 || distance[i] < distance[best])
                best = i;
        }
        if (best < 0)
            return merged;
        merged.append(lists[best][next[best]++]);
        distance[best] = -1;
    }
}
}

void SpellerPrivate::load(const QStringList &requested)
{
    languages.clear();
    dictionaries.clear();
    for (const QString &language : requested) {
        if (language.isEmpty() || languages.contains(language))
            continue;
        languages.append(language);
        if (std::shared_ptr<Dictionary> dictionary = Dictionary::forLanguage(language))
            dictionaries.append(std::move(dictionary));
    }
}

// Correct when a dictionary that judges the word accepts it, and when none
// of them could tell: a word in a script no dictionary is written in, or
// one no dictionary can encode, is not theirs to mark. A word no dictionary
// judges is not even copied.
bool SpellerPrivate::isCorrect(QStringView word, const QString *copy) const
{
    const bool judgesAll =
        dictionaries.size() == 1 && dictionaries.first()->scripts().holdsEverything();
    const ScriptSet scripts = judgesAll ? ScriptSet() : ScriptSet::of(word);
    const auto judging = [&scripts](const std::shared_ptr<Dictionary> &dictionary) {
        return judges(*dictionary, scripts);
    };
    if (std::none_of(dictionaries.cbegin(), dictionaries.cend(), judging))
        return true;
    const QString owned = copy ? QString() : word.toString();
    const QString &text = copy ? *copy : owned;
    bool misspelled = false;
    for (const std::shared_ptr<Dictionary> &dictionary : dictionaries) {
        if (!judging(dictionary))
            continue;
        const Dictionary::Verdict verdict = dictionary->check(text);
        if (verdict == Dictionary::Correct)
            return true;
        misspelled = misspelled || verdict == Dictionary::Misspelled;
    }
    return !misspelled;
}

QStringList SpellerPrivate::suggest(const QString &word) const
{
    const ScriptSet scripts = ScriptSet::of(word);
    QList<QStringList> lists;
    for (const std::shared_ptr<Dictionary> &dictionary : dictionaries) {
        if (judges(*dictionary, scripts))
            lists.append(dictionary->suggest(word));
    }
    if (lists.size() == 1)
        return lists.first();
    return mergeSuggestions(word, lists);
}

// With several languages a word cannot be told to belong to one of them
// (most added words are names): it goes to the list they all share.
bool SpellerPrivate::addToPersonal(const QString &word)
{
    if (dictionaries.size() == 1)
        return dictionaries.first()->addToPersonal(word);
    return !dictionaries.isEmpty() && Dictionary::addToSharedPersonal(word, dictionaries);
}

bool SpellerPrivate::addToSession(const QString &word)
{
    bool added = false;
    for (const std::shared_ptr<Dictionary> &dictionary : std::as_const(dictionaries))
        added = dictionary->addToSession(word) || added;
    return added;
}

Speller::Speller(const QString &language)
    : d(new SpellerPrivate)
{
    setLanguage(language);
}

Speller::Speller(const Speller &other) = default;
Speller &Speller::operator=(const Speller &other) = default;
Speller::~Speller() = default;

bool Speller::isValid() const
{
    return !d->dictionaries.isEmpty();
}

QString Speller::language() const
{
    return d->languages.value(0);
}

void Speller::setLanguage(const QString &language)
{
    d->load(language.isEmpty() ? defaultLanguages() : QStringList{language});
}

QStringList Speller::currentLanguages() const
{
    return d->languages;
}

void Speller::setCurrentLanguages(const QStringList &languages)
{
    d->load(languages);
    if (d->languages.isEmpty())
        d->load(defaultLanguages());
}

bool Speller::isCorrect(const QString &word) const
{
    return d->isCorrect(word, &word);
}

bool Speller::isCorrect(QStringView word) const
{
    return d->isCorrect(word, nullptr);
}

bool Speller::isMisspelled(QStringView word) const
{
    return !isCorrect(word);
}

bool Speller::isMisspelled(const QString &word) const
{
    return !isCorrect(word);
}

QStringList Speller::suggest(const QString &word) const
{
    return d->suggest(word);
}

bool Speller::addToPersonal(const QString &word)
{
    return d->addToPersonal(word);
}

bool Speller::addToSession(const QString &word)
{
    return d->addToSession(word);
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
    const QStringList together = storedDefaultLanguages(languages);
    if (!together.isEmpty())
        return together.first();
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
    settings.remove(defaultLanguagesKey());
}

QStringList Speller::defaultLanguages() const
{
    const QStringList installed = availableLanguages();
    const QStringList together = storedDefaultLanguages(installed);
    if (!together.isEmpty())
        return together;
    const QString language = defaultLanguage();
    return language.isEmpty() ? QStringList() : QStringList{language};
}

// The first language is also kept as the single default, for readers of
// the store that know only that.
void Speller::setDefaultLanguages(const QStringList &languages)
{
    LEXICOR_SETTINGS(settings);
    if (languages.isEmpty()) {
        settings.remove(defaultLanguagesKey());
        settings.remove(defaultLanguageKey());
        return;
    }
    settings.setValue(defaultLanguagesKey(), languages);
    settings.setValue(defaultLanguageKey(), languages.first());
}
}

/*
 * Checks which dictionary files a Speller finds and accepts, which languages become the default,
 * and which words count as correct, get suggested or are remembered. Many tests write small .aff
 * and .dic files into a temporary folder, point the search there with a DictionaryPathGuard, and
 * only then construct the Speller; the order matters, as the files and the path must be in place
 * when it looks for dictionaries. Session words are shared between spellers of the same process,
 * so tests that add words use language codes or words of their own.
 */
#include "lexicorfixture.h"

#include <lexicor/speller.h>

#include <QSet>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>
#include <memory>

using Lexicor::Speller;

class TestSpeller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void checksEnglishWords_data();
    void checksEnglishWords();
    void suggestsCorrections();
    void listsDictionaryByDisplayName();
    void systemFoldersComeAfterTheEnvironment();
    void noDictionaryMeansNoBackendAndNothingMarked();
    void emptyLanguageMeansDefault();
    void defaultLanguagePrefersUserChoice();
    void defaultLanguageFollowsTheEnvironment_data();
    void defaultLanguageFollowsTheEnvironment();
    void unknownLanguageIsInvalid();
    void honoursDictionaryEncoding_data();
    void honoursDictionaryEncoding();
    void textOutsideTheEncodingCountsAsCorrect();
    void skipsBrokenDictionaries_data();
    void skipsBrokenDictionaries();
    void readsCountLinesOfOtherTools_data();
    void readsCountLinesOfOtherTools();
    void environmentFoldersComeFirst();
    void personalWordsAreKeptAcrossLoads();
    void sessionWordsAreSharedBetweenSpellers();
    void copiesShareButSetLanguageDetaches();
    void wordsOfAnyLengthAndScript_data();
    void wordsOfAnyLengthAndScript();
    void severalLanguagesAcceptWhatAnyOfThemAccepts_data();
    void severalLanguagesAcceptWhatAnyOfThemAccepts();
    void dictionaryScriptsComeFromItsLettersElseItsLanguage_data();
    void dictionaryScriptsComeFromItsLettersElseItsLanguage();
    void suggestionsOfSeveralLanguagesAreMerged();
    void wordsAddedWithSeveralLanguagesBelongToAll();
    void defaultLanguagesAreCheckedTogether();

private:
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<DictionaryFolder> folder;
};

// Runs before each data row too, so the dictionaries written by one row are not there for the
// next.
void TestSpeller::init()
{
    settings = std::make_unique<SettingsGuard>();
    folder = std::make_unique<DictionaryFolder>();
}

void TestSpeller::cleanup()
{
    folder.reset();
    settings.reset();
}

void TestSpeller::checksEnglishWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::newRow("plain") << QStringLiteral("house") << true;
    QTest::newRow("inflected") << QStringLiteral("houses") << true;
    QTest::newRow("capitalised") << QStringLiteral("House") << true;
    QTest::newRow("contraction") << QStringLiteral("don't") << true;
    QTest::newRow("misspelled") << QStringLiteral("speling") << false;
    QTest::newRow("transposed") << QStringLiteral("teh") << false;
    // An empty word is correct, so callers need not filter it out.
    QTest::newRow("empty") << QString() << true;
}

void TestSpeller::checksEnglishWords()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    const Speller speller(QStringLiteral("en_US"));
    QVERIFY(speller.isValid());
    QCOMPARE(speller.isCorrect(word), correct);
    // The two queries must be exact opposites for every row, the empty word included.
    QCOMPARE(speller.isMisspelled(word), !correct);
}

void TestSpeller::suggestsCorrections()
{
    const Speller speller(QStringLiteral("en_US"));
    // Only the presence of the right word is checked, as the rest of the list and its order depend
    // on the dictionary.
    QVERIFY(speller.suggest(QStringLiteral("speling")).contains(QStringLiteral("spelling")));
    QVERIFY(speller.suggest(QStringLiteral("teh")).contains(QStringLiteral("the")));
}

void TestSpeller::listsDictionaryByDisplayName()
{
    const Speller speller;
    QCOMPARE(speller.availableBackends(), QStringList{QStringLiteral("Hunspell")});
    // Maps the name shown to the user to the language code; availableLanguages() gives the codes
    // alone.
    QCOMPARE(speller.availableDictionaries(),
             (QMap<QString, QString>{
                 {QStringLiteral("English (United States)"), QStringLiteral("en_US")}}));
    QCOMPARE(speller.availableLanguages(), QStringList{QStringLiteral("en_US")});
}

// Whatever this machine has installed: the folders named in the environment
// win over the standard ones, and everything else listed lives in a standard folder.
void TestSpeller::systemFoldersComeAfterTheEnvironment()
{
    // This en_US knows a single invented word, so accepting "zorblax" proves that the folder's
    // file was loaded and not an installed en_US.
    folder->addDictionary(QStringLiteral("en_US"), "SET UTF-8\n", "1\nzorblax\n");
    folder->addDictionary(QStringLiteral("xx_OWN"), "SET UTF-8\n", "1\nword\n");
    // SystemFolders keeps the standard folders in the search, behind the given one.
    const DictionaryPathGuard path(folder->path(), DictionaryPathGuard::SystemFolders);
    const Speller speller;
    const QStringList languages = speller.availableLanguages();
    QVERIFY(languages.contains(QStringLiteral("xx_OWN")));
    QVERIFY(Speller(QStringLiteral("en_US")).isCorrect(QStringLiteral("zorblax")));
    const QStringList standard{QStringLiteral("/usr/share/hunspell"),
                               QStringLiteral("/usr/share/myspell"),
                               QStringLiteral("/usr/share/myspell/dicts")};
    for (const QString &language : languages) {
        // These two come from the test's own folder and need not exist in a standard one.
        if (language == QStringLiteral("en_US") || language == QStringLiteral("xx_OWN"))
            continue;
        QVERIFY2(std::any_of(standard.cbegin(), standard.cend(),
                             [&](const QString &dir) {
                                 return QFile::exists(dir + u'/' + language
                                                      + QStringLiteral(".dic"));
                             }),
                 qPrintable(language));
    }
    // Replaces the search path while the first guard is still alive. Without SystemFolders just
    // the two dictionaries of the test's folder may remain, whatever the machine has installed.
    const DictionaryPathGuard withoutSystem(folder->path());
    QCOMPARE(Speller().availableLanguages(),
             (QStringList{QStringLiteral("en_US"), QStringLiteral("xx_OWN")}));
}

void TestSpeller::noDictionaryMeansNoBackendAndNothingMarked()
{
    // Nothing was written to the folder, so the search finds no dictionary at all.
    const DictionaryPathGuard path(folder->path());
    Speller speller;
    QVERIFY(speller.availableBackends().isEmpty());
    QVERIFY(speller.availableDictionaries().isEmpty());
    QVERIFY(speller.defaultLanguage().isEmpty());
    QVERIFY(!speller.isValid());
    // Without a dictionary every word passes; otherwise a whole text would be marked as wrong.
    QVERIFY(speller.isCorrect(QStringLiteral("speling")));
    QVERIFY(speller.suggest(QStringLiteral("speling")).isEmpty());
    // There is no dictionary to take the word, and the caller learns this from the return value.
    QVERIFY(!speller.addToPersonal(QStringLiteral("speling")));
    QVERIFY(!speller.addToSession(QStringLiteral("speling")));
}

void TestSpeller::emptyLanguageMeansDefault()
{
    const Speller speller;
    // A Speller built without a language reports the code it settled on, not an empty string.
    QCOMPARE(speller.language(), speller.defaultLanguage());
    QVERIFY(speller.isValid());
}

void TestSpeller::defaultLanguagePrefersUserChoice()
{
    folder->addDictionary(QStringLiteral("de_DE"), "SET UTF-8\n", "1\nHaus\n");
    folder->addDictionary(QStringLiteral("fr_FR"), "SET UTF-8\n", "1\nmaison\n");
    const DictionaryPathGuard path(folder->path());
    Speller speller;
    // Without a choice the locale decides, and the suite runs under more than one.
    const QString fallback = speller.defaultLanguage();
    QVERIFY(speller.availableLanguages().contains(fallback));
    // The choice must differ from the fallback, or the test would pass even if
    // setDefaultLanguage() did nothing. With a fallback of de_DE it takes fr_FR, otherwise de_DE.
    const QString chosen =
        fallback == QLatin1String("de_DE") ? QStringLiteral("fr_FR") : QStringLiteral("de_DE");
    speller.setDefaultLanguage(chosen);
    QCOMPARE(speller.defaultLanguage(), chosen);
    QCOMPARE(Speller().language(), chosen);
    // A choice without a dictionary is passed over: the default goes back to what the locale
    // gives, not to the choice made before it.
    speller.setDefaultLanguage(QStringLiteral("xx_XX"));
    QCOMPARE(speller.defaultLanguage(), fallback);
}

// Each row gives the installed dictionaries, the four locale variables and the language expected
// from them. An empty value is for a variable that has no say in that row.
void TestSpeller::defaultLanguageFollowsTheEnvironment_data()
{
    QTest::addColumn<QStringList>("dictionaries");
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("expected");
    // de_AT and de_BE sort before de_DE, so a rule that simply took the first German dictionary
    // would fail the de_CH row.
    const QStringList all{"de_AT", "de_BE", "de_DE", "en_GB", "en_US", "fr_FR"};
    const QStringList noUs{"de_BE", "de_DE", "en_GB", "fr_FR"};
    const QStringList noEnglish{"de_BE", "de_DE", "fr_FR"};
    QTest::newRow("C") << all << QByteArray("C") << QByteArray() << QByteArray() << QByteArray()
                       << "en_US";
    QTest::newRow("C.UTF-8") << all << QByteArray() << QByteArray() << QByteArray("C.UTF-8")
                             << QByteArray() << "en_US";
    QTest::newRow("POSIX") << all << QByteArray() << QByteArray("POSIX") << QByteArray()
                           << QByteArray() << "en_US";
    QTest::newRow("nothing set") << all << QByteArray() << QByteArray() << QByteArray()
                                 << QByteArray() << "en_US";
    // Without en_US any other English dictionary is preferred to one of another language.
    QTest::newRow("C, another English")
        << noUs << QByteArray("C.UTF-8") << QByteArray() << QByteArray() << QByteArray() << "en_GB";
    // With no English at all the first dictionary is taken, here de_BE; being the main German one
    // gives de_DE no advantage in this case.
    QTest::newRow("C, no English") << noEnglish << QByteArray("C.UTF-8") << QByteArray()
                                   << QByteArray() << QByteArray() << "de_BE";
    // LANGUAGE asks for French and fr_FR is there, yet a C locale makes the list count for
    // nothing.
    QTest::newRow("C leaves LANGUAGE out") << all << QByteArray("C.UTF-8") << QByteArray()
                                           << QByteArray() << QByteArray("fr") << "en_US";
    QTest::newRow("LANG") << all << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8")
                          << QByteArray() << "de_DE";
    // The encoding and the modifier are cut off, leaving de_AT. That code has a dictionary of its
    // own, so the main de_DE must not take its place.
    QTest::newRow("LANG with a modifier")
        << all << QByteArray() << QByteArray() << QByteArray("de_AT.UTF-8@euro") << QByteArray()
        << "de_AT";
    QTest::newRow("country without dictionary: the language's main one")
        << all << QByteArray() << QByteArray() << QByteArray("de_CH.UTF-8") << QByteArray()
        << "de_DE";
    QTest::newRow("LC_MESSAGES before LANG")
        << all << QByteArray() << QByteArray("fr_FR.UTF-8") << QByteArray("de_DE.UTF-8")
        << QByteArray() << "fr_FR";
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << all << QByteArray("de_DE.UTF-8") << QByteArray("fr_FR.UTF-8") << QByteArray()
        << QByteArray() << "de_DE";
    // The list outranks LANG and is tried from the left: "it" has no dictionary, "fr" leads to
    // fr_FR, and "de" is no longer reached.
    QTest::newRow("LANGUAGE list in order")
        << all << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8")
        << QByteArray("it:fr:de") << "fr_FR";
    // With no Japanese dictionary the result is the same as for a C locale, not the first entry of
    // the list.
    QTest::newRow("language without a dictionary")
        << all << QByteArray() << QByteArray() << QByteArray("ja_JP.UTF-8") << QByteArray()
        << "en_US";
}

void TestSpeller::defaultLanguageFollowsTheEnvironment()
{
    QFETCH(QStringList, dictionaries);
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, language);
    QFETCH(QString, expected);
    for (const QString &code : std::as_const(dictionaries))
        folder->addDictionary(code, "SET UTF-8\n", "1\nword\n");
    const DictionaryPathGuard path(folder->path());
    // Must be in place before the Speller below is made, since the default is worked out from
    // these variables.
    const EnvironmentGuard environment(
        {{"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}, {"LANGUAGE", language}});
    QCOMPARE(Speller().defaultLanguage(), expected);
}

void TestSpeller::unknownLanguageIsInvalid()
{
    const Speller speller(QStringLiteral("tlh_XX"));
    QVERIFY(!speller.isValid());
    // The requested code is kept although nothing could be loaded, so a caller can still tell
    // which language was asked for.
    QCOMPARE(speller.language(), QStringLiteral("tlh_XX"));
    QVERIFY(speller.isCorrect(QStringLiteral("qapla")));
}

// The two Cyrillic rows use the same word in encodings that give its letters different bytes, so
// reading one as the other would not find it.
void TestSpeller::honoursDictionaryEncoding_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("misspelled");
    QTest::newRow("latin-1") << QByteArray("ISO8859-1") << QStringLiteral("café")
                             << QStringLiteral("cafe");
    QTest::newRow("windows cyrillic")
        << QByteArray("microsoft-cp1251") << QStringLiteral("привет") << QStringLiteral("привит");
    QTest::newRow("koi8-r") << QByteArray("KOI8-R") << QStringLiteral("привет")
                            << QStringLiteral("привит");
}

void TestSpeller::honoursDictionaryEncoding()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, word);
    QFETCH(QString, misspelled);
    // Hunspell's files call this encoding microsoft-cp1251, a name QStringEncoder is not given
    // here. The dictionary below keeps Hunspell's spelling, so the Speller has to make the
    // translation itself.
    QStringEncoder encoder(encoding == "microsoft-cp1251" ? "windows-1251" : encoding.constData());
    QVERIFY(encoder.isValid());
    const QByteArray letters = encoder.encode(word);
    // The letters after TRY are the ones Hunspell puts in when looking for corrections. With "é"
    // among them, "cafe" can become "café".
    folder->addDictionary(QStringLiteral("xx_ENC"), "SET " + encoding + "\nTRY " + letters + "\n",
                          "1\n" + letters + "\n");
    const DictionaryPathGuard path(folder->path());
    const Speller speller(QStringLiteral("xx_ENC"));
    QVERIFY(speller.isValid());
    QVERIFY(speller.isCorrect(word));
    QVERIFY(speller.isMisspelled(misspelled));
    // The comparison is exact: the suggestion must come back decoded to the original text, and be
    // the only one.
    QCOMPARE(speller.suggest(misspelled), QStringList{word});
}

void TestSpeller::textOutsideTheEncodingCountsAsCorrect()
{
    // 0xE9 is "é" in ISO8859-1, so the list holds the single word "café".
    folder->addDictionary(QStringLiteral("xx_LATIN"), "SET ISO8859-1\n", "1\ncaf\xe9\n");
    const DictionaryPathGuard path(folder->path());
    Speller speller(QStringLiteral("xx_LATIN"));
    QVERIFY(speller.isCorrect(QStringLiteral("日本語")));
    // One character is enough: the euro sign has no place in ISO8859-1, so the word cannot be put
    // to the dictionary and passes, although "café" alone is known.
    QVERIFY(speller.isCorrect(QStringLiteral("café€")));
    QVERIFY(speller.suggest(QStringLiteral("日本語")).isEmpty());
    // A word the dictionary cannot represent cannot be added to it either.
    QVERIFY(!speller.addToPersonal(QStringLiteral("日本語")));
}

// Every row is a pair of files that must be refused as a whole, even where the word list contains
// a proper word after a bad first line.
void TestSpeller::skipsBrokenDictionaries_data()
{
    QTest::addColumn<QByteArray>("aff");
    QTest::addColumn<QByteArray>("dic");
    QTest::newRow("word count is not a number")
        << QByteArray("SET UTF-8\n") << QByteArray("many\nword\n");
    QTest::newRow("empty word list") << QByteArray("SET UTF-8\n") << QByteArray();
    // Two billion words are announced and one follows; the count must be rejected, not used to
    // reserve room.
    QTest::newRow("absurd word count")
        << QByteArray("SET UTF-8\n") << QByteArray("2000000000\nword\n");
    QTest::newRow("negative word count") << QByteArray("SET UTF-8\n") << QByteArray("-5\nword\n");
    QTest::newRow("absurd word count with a comment")
        << QByteArray("SET UTF-8\n") << QByteArray("2000000000 # all of them\nword\n");
    // A byte order mark may precede the count, but other text may not, even with a number further
    // on.
    QTest::newRow("text before the count")
        << QByteArray("SET UTF-8\n") << QByteArray("\xEF\xBB\xBFwords: 1\nword\n");
    QTest::newRow("empty affix file") << QByteArray() << QByteArray("1\nword\n");
    // The sizes are given because the data contains zero bytes, at the first of which the length
    // would otherwise end.
    QTest::newRow("binary noise") << QByteArray("\x00\xff\xfe garbage", 12)
                                  << QByteArray("\x00\x01\x02", 3);
}

void TestSpeller::skipsBrokenDictionaries()
{
    QFETCH(QByteArray, aff);
    QFETCH(QByteArray, dic);
    folder->addDictionary(QStringLiteral("xx_BROKEN"), aff, dic);
    // Stands beside the broken ones to show that they do not stop the search from finding a usable
    // dictionary.
    folder->addDictionary(QStringLiteral("xx_GOOD"), "SET UTF-8\n", "1\nword\n");
    // A folder where the affix file should be, and a word list without one.
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("xx_DIR.aff")));
    folder->write(QStringLiteral("xx_DIR.dic"), "1\nword\n");
    folder->write(QStringLiteral("xx_LONE.dic"), "1\nword\n");
    const DictionaryPathGuard path(folder->path());
    const Speller speller(QStringLiteral("xx_BROKEN"));
    QVERIFY(!speller.isValid());
    // Equality, not containment: the broken pair, the folder posing as an affix file and the lone
    // word list must all be left out.
    QCOMPARE(speller.availableLanguages(), QStringList{QStringLiteral("xx_GOOD")});
    // Being listed is not enough; a rejected word shows that the dictionary was really loaded, as
    // an invalid Speller would accept it.
    QVERIFY(Speller(QStringLiteral("xx_GOOD")).isMisspelled(QStringLiteral("wrod")));
}

void TestSpeller::readsCountLinesOfOtherTools_data()
{
    QTest::addColumn<QByteArray>("dic");
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow: "\xBF2" would be read as one character.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "2\nword\nhouse\n");
    QTest::newRow("comment after the count") << QByteArray("2 # numbers\nword\nhouse\n");
    QTest::newRow("mark and comment") << QByteArray("\xEF\xBB\xBF"
                                                    "2\tentries\nword\nhouse\n");
    // The carriage return must not stick to the count or to the words, or "word" would not be
    // found.
    QTest::newRow("blanks and line feeds of another system")
        << QByteArray("  2 \r\nword\r\nhouse\r\n");
}

void TestSpeller::readsCountLinesOfOtherTools()
{
    QFETCH(QByteArray, dic);
    folder->addDictionary(QStringLiteral("xx_OTHER"), "SET UTF-8\nTRY odrw\n", dic);
    const DictionaryPathGuard path(folder->path());
    // The listing and the loading are checked apart: a dictionary could pass the first look at its
    // count line and still fail to give its words.
    QCOMPARE(Speller().availableLanguages(), QStringList{QStringLiteral("xx_OTHER")});
    const Speller speller(QStringLiteral("xx_OTHER"));
    QVERIFY(speller.isCorrect(QStringLiteral("word")));
    QVERIFY(speller.isCorrect(QStringLiteral("house")));
    QVERIFY(speller.isMisspelled(QStringLiteral("wrod")));
}

void TestSpeller::environmentFoldersComeFirst()
{
    folder->addDictionary(QStringLiteral("en_US"), "SET UTF-8\n", "1\nzorblax\n");
    DictionaryFolder second;
    second.addDictionary(QStringLiteral("xx_SECOND"), "SET UTF-8\n", "1\nword\n");
    // A colon separates the folders, and the earlier one wins. Fixtures mode is used here so that
    // the test's en_US is not the only one on offer.
    const DictionaryPathGuard path(folder->path() + u':' + second.path(),
                                   DictionaryPathGuard::Fixtures);
    const Speller speller(QStringLiteral("en_US"));
    QVERIFY(speller.isCorrect(QStringLiteral("zorblax")));
    // checksEnglishWords() finds "house" in the usual en_US. Its absence here shows that the first
    // en_US replaces a later one and is not merged with it.
    QVERIFY(speller.isMisspelled(QStringLiteral("house")));
    // The second folder is searched as well, and adds the languages that the first lacks.
    QVERIFY(speller.availableLanguages().contains(QStringLiteral("xx_SECOND")));
}

void TestSpeller::personalWordsAreKeptAcrossLoads()
{
    folder->addDictionary(QStringLiteral("xx_PERSONAL"), "SET UTF-8\n", "1\nword\n");
    const DictionaryPathGuard path(folder->path());
    {
        // The inner block ends this Speller's life before the dictionary is loaded again from
        // elsewhere.
        Speller speller(QStringLiteral("xx_PERSONAL"));
        QVERIFY(speller.isMisspelled(QStringLiteral("Vantor")));
        QVERIFY(speller.addToPersonal(QStringLiteral("Vantor")));
        QVERIFY(speller.isCorrect(QStringLiteral("Vantor")));
    }
    // The same files in another folder are loaded afresh and read the stored list.
    DictionaryFolder copy;
    copy.addDictionary(QStringLiteral("xx_PERSONAL"), "SET UTF-8\n", "1\nword\n");
    // Hides the first folder, so the code now leads to the copy. The copy's word list does not
    // have the added word, which therefore has to come from the stored settings.
    const DictionaryPathGuard copyPath(copy.path());
    QVERIFY(Speller(QStringLiteral("xx_PERSONAL")).isCorrect(QStringLiteral("Vantor")));
}

void TestSpeller::sessionWordsAreSharedBetweenSpellers()
{
    folder->addDictionary(QStringLiteral("xx_SESSION"), "SET UTF-8\n", "1\nword\n");
    const DictionaryPathGuard path(folder->path());
    Speller first(QStringLiteral("xx_SESSION"));
    // Made before the word is added, so the check below shows that existing spellers see it too,
    // not just later ones.
    const Speller second(QStringLiteral("xx_SESSION"));
    QVERIFY(first.addToSession(QStringLiteral("Scrivane")));
    QVERIFY(second.isCorrect(QStringLiteral("Scrivane")));
    // An empty word is refused, and the caller is told so.
    QVERIFY(!first.addToSession(QString()));
    QSettings settings(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    // Session words live in memory only: nothing at all may have reached the settings.
    QVERIFY(settings.allKeys().isEmpty());
}

void TestSpeller::copiesShareButSetLanguageDetaches()
{
    // Each dictionary knows just one word, and not the other's, so the answers tell which of them
    // a Speller is using.
    folder->addDictionary(QStringLiteral("xx_ONE"), "SET UTF-8\n", "1\none\n");
    folder->addDictionary(QStringLiteral("xx_TWO"), "SET UTF-8\n", "1\ntwo\n");
    const DictionaryPathGuard path(folder->path());
    const Speller one(QStringLiteral("xx_ONE"));
    Speller copy = one;
    copy.setLanguage(QStringLiteral("xx_TWO"));
    // Changing the copy must leave the Speller it was made from on its old language and
    // dictionary.
    QCOMPARE(one.language(), QStringLiteral("xx_ONE"));
    QVERIFY(one.isCorrect(QStringLiteral("one")));
    QVERIFY(copy.isCorrect(QStringLiteral("two")));
    QVERIFY(copy.isMisspelled(QStringLiteral("one")));
}

// The rows have no expected result: what matters is that odd input is survived and does not
// produce a flood of suggestions.
void TestSpeller::wordsOfAnyLengthAndScript_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("very long") << QString(5000, u'a');
    // 5 letters times 60 make 300, built from a real word.
    QTest::newRow("long real word repeated") << QStringLiteral("house").repeated(60);
    QTest::newRow("cyrillic") << QStringLiteral("привет");
    QTest::newRow("han") << QStringLiteral("漢字");
    QTest::newRow("emoji") << QStringLiteral("😀😀");
    // Half of a surrogate pair is not valid UTF-16 and has no proper form in UTF-8.
    QTest::newRow("lone surrogate") << QString(QChar(0xd800));
    QTest::newRow("combining marks") << QStringLiteral("e\u0301\u0301\u0301");
}

void TestSpeller::wordsOfAnyLengthAndScript()
{
    QFETCH(QString, word);
    const Speller speller(QStringLiteral("en_US"));
    // The answer is ignored on purpose, as it differs between the rows; the call only has to
    // return.
    speller.isCorrect(word);
    const QStringList suggestions = speller.suggest(word);
    QVERIFY(suggestions.size() < 100);
    // Length is no excuse: 5000 times "a" is reported as misspelled, not waved through as too long
    // to check.
    QVERIFY(!speller.isCorrect(QString(5000, u'a')));
}

// Two rules are at work. A word is correct as soon as one of the languages knows it, and a word in
// a script that none of them covers is correct too, because nobody can judge it. So "првиет"
// passes with English alone but fails once Russian is added.
void TestSpeller::severalLanguagesAcceptWhatAnyOfThemAccepts_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    const QStringList english{"en_US"};
    const QStringList englishGerman{"en_US", "de_DE"};
    const QStringList englishRussian{"en_US", "ru_RU"};
    const QStringList greek{"el_GR"};
    QTest::newRow("english word") << englishGerman << "house" << true;
    QTest::newRow("word of the second language") << englishGerman << "Straße" << true;
    QTest::newRow("inflected in the second language") << englishGerman << "Straßen" << true;
    QTest::newRow("known to neither") << englishGerman << "Fehlr" << false;
    QTest::newRow("contraction") << englishGerman << "don't" << true;
    // The same word passes with German added, which shows that the second language made the
    // difference.
    QTest::newRow("one language as before") << english << "Straße" << false;
    QTest::newRow("cyrillic in an english check") << english << "првиет" << true;
    QTest::newRow("greek in an english check") << english << "λάθς" << true;
    QTest::newRow("han in an english check") << english << "漢字" << true;
    QTest::newRow("cyrillic known") << englishRussian << "привет" << true;
    QTest::newRow("cyrillic capitalised") << englishRussian << "Привет" << true;
    QTest::newRow("cyrillic misspelled") << englishRussian << "првиет" << false;
    QTest::newRow("latin beside cyrillic") << englishRussian << "speling" << false;
    QTest::newRow("greek known") << greek << "λάθος" << true;
    QTest::newRow("greek misspelled") << greek << "λάθς" << false;
    // The script rule has no exception for Latin: a Greek check leaves even a misspelled English
    // word alone.
    QTest::newRow("latin in a greek check") << greek << "speling" << true;
    // A Cyrillic "о" among Latin letters is a slip of the keyboard, not a foreign word.
    QTest::newRow("mixed scripts") << english << QStringLiteral("h\u043Euse") << false;
    // The accent is a character of its own with no script of its own. It must not make the word
    // look foreign: the word remains Latin, is checked, and is not known in this spelling.
    QTest::newRow("combining mark takes its base's script")
        << english << QStringLiteral("cafe\u0301") << false;
    // A language without a dictionary neither makes the whole Speller invalid nor lets every word
    // pass; the German one still decides.
    QTest::newRow("first language without dictionary")
        << QStringList{"xx_NONE", "de_DE"} << "Haus" << true;
    QTest::newRow("misspelled, first language without dictionary")
        << QStringList{"xx_NONE", "de_DE"} << "Hause" << false;
}

void TestSpeller::severalLanguagesAcceptWhatAnyOfThemAccepts()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, word);
    QFETCH(bool, correct);
    const DictionaryPathGuard path(multilingualFixtures(), DictionaryPathGuard::Fixtures);
    Speller speller;
    speller.setCurrentLanguages(languages);
    // The list is reported as it was set, including xx_NONE, which has no dictionary.
    QCOMPARE(speller.currentLanguages(), languages);
    // For callers that know only one language, the first of the list stands for all.
    QCOMPARE(speller.language(), languages.first());
    QCOMPARE(speller.isCorrect(word), correct);
}

// The rows show an order of precedence. Letters found after TRY or WORDCHARS decide the scripts;
// without any, the language code does; and if that says nothing either, words of every script are
// checked.
void TestSpeller::dictionaryScriptsComeFromItsLettersElseItsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<bool>("latinChecked");
    QTest::addColumn<bool>("cyrillicChecked");
    QTest::newRow("letters to try") << "xx_TRY" << QByteArray("TRY одм") << false << true;
    QTest::newRow("tab after the keyword") << "xx_TAB" << QByteArray("TRY\tодм") << false << true;
    // The hyphen is not a letter and is passed over; the Cyrillic letters after it decide.
    QTest::newRow("word characters")
        << "xx_WORDCHARS" << QByteArray("WORDCHARS -дж") << false << true;
    QTest::newRow("language code") << "ru_RU" << QByteArray() << false << true;
    // Latin letters in the file outweigh the code: Cyrillic words are not checked, although
    // Serbian is written in that script too.
    QTest::newRow("letters before language code")
        << "sr_RS" << QByteArray("TRY dmo") << true << false;
    // A hyphen and an apostrophe belong to no script, and xx names no known language, so nothing
    // may be ruled out.
    QTest::newRow("no letter, unknown language")
        << "xx_ANY" << QByteArray("TRY -'") << true << true;
    QTest::newRow("keyword alone") << "xx_BARE" << QByteArray("TRY") << true << true;
}

void TestSpeller::dictionaryScriptsComeFromItsLettersElseItsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, letters);
    QFETCH(bool, latinChecked);
    QFETCH(bool, cyrillicChecked);
    // The word list has a word in each script, and neither "wrod" nor "домм" is in it. Whether
    // they are reported thus depends on the scripts alone.
    folder->addDictionary(language, "SET UTF-8\n" + letters + "\n", "2\nword\nдом\n");
    const DictionaryPathGuard path(folder->path());
    const Speller speller(language);
    QVERIFY(speller.isValid());
    QCOMPARE(speller.isMisspelled(QStringLiteral("wrod")), latinChecked);
    QCOMPARE(speller.isMisspelled(QStringLiteral("домм")), cyrillicChecked);
}

void TestSpeller::suggestionsOfSeveralLanguagesAreMerged()
{
    const DictionaryPathGuard path(multilingualFixtures(), DictionaryPathGuard::Fixtures);
    Speller speller;
    speller.setCurrentLanguages({QStringLiteral("en_US"), QStringLiteral("de_DE")});
    // Each language is asked on its own first, to have something to compare the merged list with.
    const QStringList english = Speller(QStringLiteral("en_US")).suggest(QStringLiteral("alsso"));
    const QStringList german = Speller(QStringLiteral("de_DE")).suggest(QStringLiteral("alsso"));
    QVERIFY(english.contains(QStringLiteral("also")) && german.contains(QStringLiteral("also")));
    const QStringList merged = speller.suggest(QStringLiteral("alsso"));
    // Both languages offer "also", yet it may appear only once.
    QCOMPARE(merged.count(QStringLiteral("also")), 1);
    // Compared as sets, so no suggestion may be lost or added, while the order is left open here.
    QCOMPARE(QSet<QString>(merged.cbegin(), merged.cend()),
             QSet<QString>(english.cbegin(), english.cend())
                 + QSet<QString>(german.cbegin(), german.cend()));
    // The German correction is one letter away, the English ones further:
    // it comes first although English is the first language.
    QCOMPARE(speller.suggest(QStringLiteral("Tosch")).value(0), QStringLiteral("Tisch"));
    // A Cyrillic word gets no Latin corrections.
    speller.setCurrentLanguages({QStringLiteral("de_DE"), QStringLiteral("ru_RU")});
    QCOMPARE(speller.suggest(QStringLiteral("првиет")), QStringList{QStringLiteral("привет")});
}

void TestSpeller::wordsAddedWithSeveralLanguagesBelongToAll()
{
    const DictionaryPathGuard path(multilingualFixtures(), DictionaryPathGuard::Fixtures);
    Speller both;
    both.setCurrentLanguages({QStringLiteral("en_US"), QStringLiteral("de_DE")});
    QVERIFY(both.isMisspelled(QStringLiteral("Quillfeather")));
    QVERIFY(both.addToPersonal(QStringLiteral("Quillfeather")));
    QVERIFY(both.addToSession(QStringLiteral("Zorblax")));
    for (const QString &language : {QStringLiteral("en_US"), QStringLiteral("de_DE")}) {
        // Each language is tried alone, since with both together one of them knowing the word
        // would be enough to pass.
        QVERIFY2(Speller(language).isCorrect(QStringLiteral("Quillfeather")), qPrintable(language));
        QVERIFY2(Speller(language).isCorrect(QStringLiteral("Zorblax")), qPrintable(language));
    }
    QSettings store(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    // The word is stored once, under a key shared by all languages, and not copied to a list for
    // each. The session word leaves no trace.
    QCOMPARE(store.allKeys(), QStringList{QStringLiteral("sharedPersonalWords")});
    QCOMPARE(store.value(QStringLiteral("sharedPersonalWords")).toStringList(),
             QStringList{QStringLiteral("Quillfeather")});
    // A dictionary loaded afterwards reads the shared list too, not the session.
    folder->addDictionary(QStringLiteral("xx_LATER"), "SET UTF-8\n", "1\nword\n");
    // Lies over the fixture path for the rest of the test, so that the new dictionary is the one
    // found.
    const DictionaryPathGuard later(folder->path());
    QVERIFY(Speller(QStringLiteral("xx_LATER")).isCorrect(QStringLiteral("Quillfeather")));
    // The session word went to the two languages set at the time and not to one loaded later.
    QVERIFY(Speller(QStringLiteral("xx_LATER")).isMisspelled(QStringLiteral("Zorblax")));
}

void TestSpeller::defaultLanguagesAreCheckedTogether()
{
    const DictionaryPathGuard path(multilingualFixtures(), DictionaryPathGuard::Fixtures);
    Speller speller;
    const QString fallback = speller.defaultLanguage();
    QCOMPARE(speller.defaultLanguages(), QStringList{fallback});
    // The unknown xx_GONE and the second de_DE are dropped, and the order of the rest is kept:
    // de_DE, en_US.
    speller.setDefaultLanguages({"de_DE", "xx_GONE", "en_US", "de_DE"});
    QCOMPARE(speller.defaultLanguages(), (QStringList{"de_DE", "en_US"}));
    // The single default is the first of the list.
    QCOMPARE(speller.defaultLanguage(), QStringLiteral("de_DE"));
    const Speller fresh;
    // A Speller made without a language takes on all the default languages, not just the first.
    QCOMPARE(fresh.currentLanguages(), (QStringList{"de_DE", "en_US"}));
    QVERIFY(fresh.isCorrect(QStringLiteral("house")) && fresh.isCorrect(QStringLiteral("Haus")));
    Speller one(QStringLiteral("ru_RU"));
    // An empty list means the defaults, as an empty language does; it does not leave the Speller
    // without any.
    one.setCurrentLanguages({});
    QCOMPARE(one.currentLanguages(), (QStringList{"de_DE", "en_US"}));
    // Setting one language replaces the whole list and is not added to it.
    one.setLanguage(QStringLiteral("el_GR"));
    QCOMPARE(one.currentLanguages(), QStringList{"el_GR"});
    // The same holds for the stored default: the earlier pair is gone, not moved behind ru_RU.
    speller.setDefaultLanguage(QStringLiteral("ru_RU"));
    QCOMPARE(speller.defaultLanguages(), QStringList{"ru_RU"});
    // An empty list withdraws the user's choice, and the locale decides again as at the start.
    speller.setDefaultLanguages({});
    QCOMPARE(speller.defaultLanguages(), QStringList{fallback});
}

// No windows are needed here, so the tests run on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestSpeller)
#include "tst_speller.moc"

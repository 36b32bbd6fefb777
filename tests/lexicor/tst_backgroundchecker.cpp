/*
 * Checks which words a BackgroundChecker reports, at which offsets, and how replacing, ignoring or
 * adding words and changing the language affect what comes next. A typical test sets a text, calls
 * start() for the first misspelling and continueChecking() for the next; walk() repeats this until
 * done is emitted and collects the reports. Dictionaries are found through environment variables,
 * so a test puts its path guard in place before it chooses a language that needs it.
 */
#include "lexicorfixture.h"

#include <lexicor/backgroundchecker.h>
#include <lexicor/speller.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Lexicor::BackgroundChecker;

using Report = QPair<QString, int>;

// Qt Test calls init() and cleanup() around every test function and every data row, so no text,
// language or ignored word carries over from one to the next.
class TestBackgroundChecker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void walksBufferWordByWord_data();
    void walksBufferWordByWord();
    void replacementsMovePositions();
    void replaceOfOtherTextIsRefused();
    void languageChangeChecksCurrentWordAgain();
    void ignoredAndAddedWordsAreSkipped();
    void doneAtOnceWithoutDictionary();
    void walksInSeveralLanguages();

private:
    // With maxWords at 0 the checker runs from one misspelling to the next without a limit.
    QList<Report> walk(BackgroundChecker &checker, int maxWords = 0);

    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<BackgroundChecker> checker;
};

void TestBackgroundChecker::init()
{
    // The guard comes first, so that the checker is constructed when the settings already point to
    // the temporary folder and are empty.
    settings = std::make_unique<SettingsGuard>();
    checker = std::make_unique<BackgroundChecker>();
    checker->changeLanguage(QStringLiteral("en_US"));
}

void TestBackgroundChecker::cleanup()
{
    // The reverse of init(): the checker goes while the test settings are still in place, and the
    // guard then clears them.
    checker.reset();
    settings.reset();
}

// With @p maxWords, in steps of that many words; every step that stops
// short must have moved on.
QList<Report> TestBackgroundChecker::walk(BackgroundChecker &checker, int maxWords)
{
    QList<Report> reports;
    // Connected before start(), which may already emit done when there is nothing to report; the
    // loop below is then never entered.
    QSignalSpy done(&checker, &BackgroundChecker::done);
    connect(&checker, &BackgroundChecker::misspelling, this, [&](const QString &word, int start) {
        reports.append({word, start});
    });
    int position = -1;
    // The bool of the limited calls tells a step that ended on a report from one that merely used
    // up its words. Without a limit the comma expression makes it true, which turns the progress
    // check off.
    bool reported = maxWords > 0 ? checker.start(maxWords) : (checker.start(), true);
    // The cap on the rounds ends the loop even if done never comes.
    for (int i = 0; done.isEmpty() && i < 100000; ++i) {
        // Only a step without a report has to get further than the last one. Starting from -1, the
        // first step passes with position 0. The made-up "stuck" report makes the caller's
        // comparison fail and shows where it stood.
        if (!reported && checker.position() <= position)
            return {{QStringLiteral("stuck"), checker.position()}};
        position = checker.position();
        reported =
            maxWords > 0 ? checker.continueChecking(maxWords) : (checker.continueChecking(), true);
    }
    // The lambda refers to the local list, and the same checker is walked again by some tests, so
    // the connection must not outlive this call.
    disconnect(&checker, &BackgroundChecker::misspelling, this, nullptr);
    return reports;
}

void TestBackgroundChecker::walksBufferWordByWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Report>>("reports");
    QTest::newRow("one line") << QStringLiteral("A speling mistake and anothr one.")
                              << QList<Report>{{"speling", 2}, {"anothr", 22}};
    // A line break counts by its characters: "\r\n" takes offsets 10 and 11, so "secnd" starts at
    // 12, and the paragraph separator at 17 puts "thrid" at 18.
    QTest::newRow("lines") << QStringLiteral("frist\nfine\r\nsecnd\u2029thrid")
                           << QList<Report>{{"frist", 0}, {"secnd", 12}, {"thrid", 18}};
    QTest::newRow("clean") << QStringLiteral("Nothing wrong here.") << QList<Report>{};
    QTest::newRow("empty") << QString() << QList<Report>{};
    QTest::newRow("skipped kinds")
        << QStringLiteral("HTML x86 www.wrng.org wrng@wrng.org") << QList<Report>{};
    const QString words = QStringLiteral("word ").repeated(1500);
    QTest::newRow("long line") << words + QStringLiteral("wrng ") + words
            + QStringLiteral("http://wrng.org/") + QString(5000, u'x') + QStringLiteral(" anothr")
                               << QList<Report>{{"wrng", 7500}, {"anothr", 20022}};
}

void TestBackgroundChecker::walksBufferWordByWord()
{
    QFETCH(QString, text);
    QFETCH(QList<Report>, reports);
    checker->setText(text);
    QCOMPARE(walk(*checker), reports);
    QCOMPARE(checker->text(), text);
    // Stopping after every word, after every seventh, or hardly at all must not change the
    // reports. Each walk starts again from the beginning of the same text.
    for (const int maxWords : {1, 7, 2000})
        QCOMPARE(walk(*checker, maxWords), reports);
}

void TestBackgroundChecker::replacementsMovePositions()
{
    checker->setText(QStringLiteral("wrng, wrng and wrng"));
    QList<Report> reports;
    connect(checker.get(), &BackgroundChecker::misspelling, this,
            [&](const QString &word, int start) {
                reports.append({word, start});
                // Replacing from within the signal makes the text longer before the checker goes
                // on. The second word, at 6 in the original, is therefore reported at 7, and the
                // third at 17 instead of 15.
                checker->replace(start, word, QStringLiteral("wrong"));
            });
    checker->start();
    checker->continueChecking();
    checker->continueChecking();
    QCOMPARE(reports, (QList<Report>{{"wrng", 0}, {"wrng", 7}, {"wrng", 17}}));
    QCOMPARE(checker->currentContext(), QStringLiteral("wrong, wrong and wrong"));
    // text() still gives what was set; the replacements show in currentContext() alone.
    QCOMPARE(checker->text(), QStringLiteral("wrng, wrng and wrng"));
}

void TestBackgroundChecker::replaceOfOtherTextIsRefused()
{
    checker->setText(QStringLiteral("one two"));
    // Three ways to miss: another word stands at 4, -1 lies before the text, and three characters
    // from 6 would run past its end at 7.
    checker->replace(4, QStringLiteral("one"), QStringLiteral("three"));
    checker->replace(-1, QStringLiteral("one"), QStringLiteral("three"));
    checker->replace(6, QStringLiteral("two"), QStringLiteral("three"));
    QCOMPARE(checker->currentContext(), QStringLiteral("one two"));
}

void TestBackgroundChecker::languageChangeChecksCurrentWordAgain()
{
    DictionaryFolder folder;
    // Knows the two words that are wrong in English but not "house", so the reports show which
    // dictionary was asked.
    folder.addDictionary(QStringLiteral("xx_TEST"), "SET UTF-8\n", "2\nspeling\nmistaks\n");
    const DictionaryPathGuard path(folder.path(), DictionaryPathGuard::Fixtures);
    checker->setText(QStringLiteral("speling mistaks house"));
    QSignalSpy misspelling(checker.get(), &BackgroundChecker::misspelling);
    checker->start();
    QCOMPARE(misspelling.last().at(0).toString(), QStringLiteral("speling"));
    checker->changeLanguage(QStringLiteral("xx_TEST"));
    QCOMPARE(checker->speller().language(), QStringLiteral("xx_TEST"));
    // "speling" is right in the new language, as is "mistaks", so the next report is "house" at
    // 16.
    checker->continueChecking();
    QCOMPARE(misspelling.last().at(0).toString(), QStringLiteral("house"));
    QCOMPARE(misspelling.last().at(1).toInt(), 16);
}

void TestBackgroundChecker::ignoredAndAddedWordsAreSkipped()
{
    DictionaryFolder folder;
    folder.addDictionary(QStringLiteral("xx_TEST"), "SET UTF-8\n", "1\nword\n");
    // Without Fixtures this folder is the only place searched, so its one word is all that is
    // known.
    const DictionaryPathGuard path(folder.path());
    checker->changeLanguage(QStringLiteral("xx_TEST"));
    QVERIFY(!checker->checkWord(QStringLiteral("Vantor")));
    QVERIFY(checker->ignoreWord(QStringLiteral("Vantor")));
    QVERIFY(checker->addWordToPersonal(QStringLiteral("Lexicor")));
    checker->setText(QStringLiteral("Vantor Lexicor Scrivane"));
    QCOMPARE(walk(*checker), (QList<Report>{{"Scrivane", 15}}));
    QVERIFY(checker->suggest(QStringLiteral("wrod")).contains(QStringLiteral("word")));
}

void TestBackgroundChecker::doneAtOnceWithoutDictionary()
{
    DictionaryFolder empty;
    const DictionaryPathGuard path(empty.path());
    // A checker of its own, constructed while no dictionary can be found; the member was already
    // given en_US by init().
    BackgroundChecker fresh;
    fresh.setText(QStringLiteral("speling mistaks"));
    QSignalSpy done(&fresh, &BackgroundChecker::done);
    QCOMPARE(walk(fresh), QList<Report>{});
    QCOMPARE(done.count(), 1);
}

void TestBackgroundChecker::walksInSeveralLanguages()
{
    const DictionaryPathGuard path(multilingualFixtures(), DictionaryPathGuard::Fixtures);
    checker->setText(QStringLiteral("Привт, a Haus and a speling and a Fehlr."));
    checker->setCurrentLanguages({QStringLiteral("en_US"), QStringLiteral("de_DE")});
    QCOMPARE(checker->currentLanguages(), (QStringList{"en_US", "de_DE"}));
    // "Haus" passes because one of the two languages knows it. The Cyrillic word is not reported,
    // although neither chosen language is written in that script.
    QCOMPARE(walk(*checker), (QList<Report>{{"speling", 20}, {"Fehlr", 34}}));
    QSignalSpy misspelling(checker.get(), &BackgroundChecker::misspelling);
    checker->changeLanguage(QStringLiteral("en_US"));
    checker->start();
    // With English alone "Haus" is wrong, and start() stops there.
    QCOMPARE(misspelling.last().at(0).toString(), QStringLiteral("Haus"));
    // Back to both: the word on show is checked again, and passes.
    checker->setCurrentLanguages({QStringLiteral("en_US"), QStringLiteral("de_DE")});
    checker->continueChecking();
    QCOMPARE(misspelling.last().at(0).toString(), QStringLiteral("speling"));
}

// The checker needs no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestBackgroundChecker)
#include "tst_backgroundchecker.moc"

/*
 * Checks that a dictionary is tried out in a separate checker process before it is offered, and
 * that one which fails there is left out with a warning. A shell script takes the checker's place
 * through an environment variable; it logs each request, fails on demand and otherwise runs the
 * real checker. Some tests ask a Speller in this process, others start a small lister program anew
 * to see what is remembered between runs. Both routes write to the same log, whose lines tell how
 * many checks took place.
 */
#include "lexicorfixture.h"

#include <lexicor/speller.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <ctime>
#include <memory>

#include <utime.h>

using Lexicor::Speller;

namespace
{
// A stand-in for the checker that hands every dictionary to the real one,
// except those named xx_BAD in a folder whose file "mode" says how to fail;
// it logs each dictionary it is asked about.
const QByteArray checkerScript = R"sh(#!/bin/sh
echo "$2" >> "$CHECKER_LOG"
case "$2" in
*xx_BAD*)
    case "$(cat "${2%/*}/mode" 2>/dev/null)" in
    crash) kill -SEGV $$ ;;
    hang) exec sleep 30 ;;
    fail) exit 3 ;;
    silent) exit 0 ;;
    esac ;;
esac
exec ")sh" LEXICOR_TEST_CHECKER R"sh(" "$@"
)sh";

// What one run of the lister gave: the languages from its standard output and the warnings from
// its standard error.
struct Run
{
    QStringList languages;
    QString warnings;
};
}

class TestDictionaryChecker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void leavesOutWhatTheCheckerCannotLoad_data();
    void leavesOutWhatTheCheckerCannotLoad();
    void aliasFixtureLeavesTheApplicationRunning();
    void verdictsAreRememberedAcrossRuns();
    void withoutCheckerDictionariesAreLoadedUnchecked();
    void checkerIsFoundBesideTheLibrary();
    void foldersAreReadAgainOnlyWhenTheyChange();

private:
    Run listInNewProcess(const QStringList &environment = {});
    int checksLogged() const;

    // Holds the script and its log for the whole test program, unlike folder, which init() makes
    // anew for each test.
    QTemporaryDir tools;
    QString checkerLog;
    // Outlives the single lister runs, so that a later run can find the verdicts of an earlier
    // one.
    QTemporaryDir cache;
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<DictionaryFolder> folder;
};

void TestDictionaryChecker::initTestCase()
{
    const QString checker = tools.filePath(QStringLiteral("checker"));
    QFile script(checker);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(checkerScript);
    // Flushes the script and ends the writing, as a file still open for writing cannot be started
    // on Linux.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    checkerLog = tools.filePath(QStringLiteral("log"));
    // Set in this process, so the checks made by a Speller here and those of the lister, which
    // inherits the environment, both use the script and the log.
    qputenv("CHECKER_LOG", QFile::encodeName(checkerLog));
    qputenv("LEXICOR_DICTIONARY_CHECKER", QFile::encodeName(checker));
}

void TestDictionaryChecker::init()
{
    settings = std::make_unique<SettingsGuard>();
    folder = std::make_unique<DictionaryFolder>();
    // Lets the count of checks start from zero in each test.
    QFile::remove(checkerLog);
}

void TestDictionaryChecker::cleanup()
{
    folder.reset();
    settings.reset();
}

int TestDictionaryChecker::checksLogged() const
{
    QFile log(checkerLog);
    // The script adds its line before it decides how to behave, so a check that crashes or hangs
    // counts as well. A log that does not exist yet means no checks.
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
}

// What a new run of an application offers, with a cache of its own that
// outlives the run.
Run TestDictionaryChecker::listInNewProcess(const QStringList &environment)
{
    QProcess lister;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LEXICOR_DICTIONARY_PATH"), folder->path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    // Splits at the first equals sign, so a value may contain more of them: "A=b=c" sets A to
    // "b=c". These entries come last and override what was inherited or set above.
    for (const QString &variable : environment)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    lister.setProcessEnvironment(env);
    lister.start(QStringLiteral(LEXICOR_TEST_LISTER), QStringList());
    // The text returned on a timeout equals no expected language list, so the caller's comparison
    // fails and shows it.
    if (!lister.waitForFinished(20000))
        return {{QStringLiteral("lister did not finish")}, {}};
    // Turns line breaks into single spaces before splitting; empty output gives an empty list and
    // not a list with one blank entry.
    return {QString::fromUtf8(lister.readAllStandardOutput())
                .simplified()
                .split(u' ', Qt::SkipEmptyParts),
            QString::fromUtf8(lister.readAllStandardError())};
}

void TestDictionaryChecker::leavesOutWhatTheCheckerCannotLoad_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("crash") << QByteArray("crash") << QStringLiteral("crashed");
    // The script turns into sleep through exec, so the process being waited for is the sleeping
    // one itself.
    QTest::newRow("hang") << QByteArray("hang") << QStringLiteral("did not end within");
    QTest::newRow("error exit") << QByteArray("fail") << QStringLiteral("could not load");
    // Here the script exits with 0 but prints nothing, so a good exit code alone must not pass for
    // a verdict.
    QTest::newRow("no answer") << QByteArray("silent") << QStringLiteral("could not load");
}

// A dictionary that fails gives way to the same language in a later folder.
void TestDictionaryChecker::leavesOutWhatTheCheckerCannotLoad()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, reason);
    folder->addDictionary(QStringLiteral("xx_BAD"), "SET UTF-8\n", "1\nfirst\n");
    folder->addDictionary(QStringLiteral("xx_GOOD"), "SET UTF-8\n", "1\nword\n");
    // The script looks for this file beside the dictionary it is asked about. The folder named
    // later has none, so its xx_BAD goes to the real checker.
    folder->write(QStringLiteral("mode"), mode);
    DictionaryFolder later;
    later.addDictionary(QStringLiteral("xx_BAD"), "SET UTF-8\n", "1\nsecond\n");
    const DictionaryPathGuard path(folder->path() + u':' + later.path());
    const QString bad = QDir(folder->path()).filePath(QStringLiteral("xx_BAD.dic"));
    // The test also fails if this warning does not come. The path is escaped because its dots
    // would otherwise match other characters.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QRegularExpression::escape(bad) + QStringLiteral(".*")
                                            + QRegularExpression::escape(reason)));
    QCOMPARE(Speller().availableLanguages(),
             (QStringList{QStringLiteral("xx_BAD"), QStringLiteral("xx_GOOD")}));
    // The two xx_BAD dictionaries differ in their one word, so accepting "second" and refusing
    // "first" shows which folder was used.
    QVERIFY(Speller(QStringLiteral("xx_BAD")).isCorrect(QStringLiteral("second")));
    QVERIFY(Speller(QStringLiteral("xx_BAD")).isMisspelled(QStringLiteral("first")));
    QVERIFY(Speller(QStringLiteral("xx_GOOD")).isCorrect(QStringLiteral("word")));
}

// Some versions of the spelling engine crash on these two lines of an affix
// file. Whatever this machine's version does with them, the program goes on:
// the dictionary is either offered and works, or left out with a warning.
void TestDictionaryChecker::aliasFixtureLeavesTheApplicationRunning()
{
    const DictionaryPathGuard path(QStringLiteral(LEXICOR_TEST_DATA "/am-alias"));
    // A message handler is a plain function pointer, so the lambda cannot capture a local list;
    // the static one has to be emptied by hand.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { warnings << text; });
    const QStringList languages = Speller().availableLanguages();
    const Speller speller(QStringLiteral("xx_AM"));
    // The results are not looked at: the two calls make the engine work with the dictionary,
    // provided that it was loaded.
    speller.isCorrect(QStringLiteral("word"));
    speller.suggest(QStringLiteral("wrod"));
    // Put back before the checks below, which leave the function when they fail and would
    // otherwise keep the handler installed.
    qInstallMessageHandler(previous);
    if (languages.contains(QStringLiteral("xx_AM"))) {
        QVERIFY(speller.isValid());
        QVERIFY(warnings.isEmpty());
    } else {
        QVERIFY(!speller.isValid());
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(QStringLiteral("xx_AM.dic")));
    }
}

void TestDictionaryChecker::verdictsAreRememberedAcrossRuns()
{
    folder->addDictionary(QStringLiteral("xx_GOOD"), "SET UTF-8\n", "1\nword\n");
    folder->addDictionary(QStringLiteral("xx_BAD"), "SET UTF-8\n", "1\nword\n");
    folder->write(QStringLiteral("mode"), "crash");
    const QString leftOut = QStringLiteral("xx_BAD.dic");

    Run run = listInNewProcess();
    QCOMPARE(run.languages, QStringList{QStringLiteral("xx_GOOD")});
    QVERIFY2(run.warnings.contains(leftOut), qPrintable(run.warnings));
    // One check for each of the two dictionaries. The log is not emptied between the runs, so the
    // counts below add up.
    QCOMPARE(checksLogged(), 2);

    // Nothing is checked again, and the user still hears why one is missing.
    run = listInNewProcess();
    QCOMPARE(run.languages, QStringList{QStringLiteral("xx_GOOD")});
    QVERIFY(run.warnings.contains(leftOut));
    QCOMPARE(checksLogged(), 2);

    // A changed file is a new dictionary.
    folder->write(QStringLiteral("xx_GOOD.dic"), "2\nword\nhouse\n");
    run = listInNewProcess();
    QCOMPARE(run.languages, QStringList{QStringLiteral("xx_GOOD")});
    // Just the changed dictionary is checked again, which takes the count from 2 to 3; the verdict
    // on xx_BAD still stands.
    QCOMPARE(checksLogged(), 3);
}

void TestDictionaryChecker::withoutCheckerDictionariesAreLoadedUnchecked()
{
    folder->addDictionary(QStringLiteral("xx_GOOD"), "SET UTF-8\n", "1\nword\n");
    // Names a checker that does not exist. The dictionary is offered all the same, and a warning
    // mentions the checker.
    const Run run = listInNewProcess(
        {QStringLiteral("LEXICOR_DICTIONARY_CHECKER=") + tools.filePath(QStringLiteral("none"))});
    QCOMPARE(run.languages, QStringList{QStringLiteral("xx_GOOD")});
    QVERIFY2(run.warnings.contains(QStringLiteral("checker")), qPrintable(run.warnings));
}

void TestDictionaryChecker::checkerIsFoundBesideTheLibrary()
{
    folder->addDictionary(QStringLiteral("xx_GOOD"), "SET UTF-8\n", "1\nword\n");
    // Overrides the variable from initTestCase(), so the script is out of play and its log stays
    // empty. The absence of warnings sets this apart from the test before, where no checker could
    // be found.
    const Run run = listInNewProcess({QStringLiteral("LEXICOR_DICTIONARY_CHECKER=")});
    QCOMPARE(run.languages, QStringList{QStringLiteral("xx_GOOD")});
    QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings));
    QFile store(cache.filePath(QStringLiteral("lexicor6/dictionary-checks.ini")));
    QVERIFY(store.open(QIODevice::ReadOnly));
    QVERIFY(store.readAll().contains("xx_GOOD.dic"));
    QCOMPARE(checksLogged(), 0);
}

void TestDictionaryChecker::foldersAreReadAgainOnlyWhenTheyChange()
{
    folder->addDictionary(QStringLiteral("xx_ONE"), "SET UTF-8\n", "1\none\n");
    const DictionaryPathGuard path(folder->path());
    QCOMPARE(Speller().availableLanguages(), QStringList{QStringLiteral("xx_ONE")});

    folder->addDictionary(QStringLiteral("xx_TWO"), "SET UTF-8\n", "1\ntwo\n");
    QCOMPARE(Speller().availableLanguages(),
             (QStringList{QStringLiteral("xx_ONE"), QStringLiteral("xx_TWO")}));
    QVERIFY(QFile::remove(QDir(folder->path()).filePath(QStringLiteral("xx_ONE.dic"))));
    QCOMPARE(Speller().availableLanguages(), QStringList{QStringLiteral("xx_TWO")});

    // A folder that has not changed is not read again: a word list damaged
    // in place, which leaves the folder's time alone, goes unnoticed.
    const QByteArray dir = QFile::encodeName(folder->path());
    // One fixed time, used twice, gives the folder the same time stamp before and after the word
    // list is overwritten.
    const utimbuf longAgo{time(nullptr) - 3600, time(nullptr) - 3600};
    QCOMPARE(utime(dir.constData(), &longAgo), 0);
    // Reads the folder once under its new time, so that this is the state later listings are
    // compared with.
    QCOMPARE(Speller().availableLanguages(), QStringList{QStringLiteral("xx_TWO")});
    const int checks = checksLogged();
    // A word list has to begin with its number of words, so this file would not pass if it were
    // looked at again.
    folder->write(QStringLiteral("xx_TWO.dic"), "not a count\n");
    QCOMPARE(utime(dir.constData(), &longAgo), 0);
    QCOMPARE(Speller().availableLanguages(), QStringList{QStringLiteral("xx_TWO")});
    QCOMPARE(checksLogged(), checks);
}

QTEST_GUILESS_MAIN(TestDictionaryChecker)
#include "tst_dictionarychecker.moc"

/*
 * Tests translated messages from lookup to finished text: a message is made for a domain,
 * optionally with a context and plural, subs adds arguments one at a time, and toString yields the
 * result. Tests that need translations hold a LanguageGuard for the test language "xx", while
 * those without one expect the English source. The catalogue directory comes from the environment
 * and is bound again around each test, since the binding is shared by all of them. The translated
 * texts mostly carry an added "x", which makes them easy to tell from the source.
 */
#include "languageguard.h"
#include "tyllazylocalizedstring.h"
#include "tyllocalizedstring.h"

#include <QTemporaryDir>
#include <QTest>

// A macro rather than a variable, so that the calls below receive a plain string literal.
#define DOMAIN "scrivane6"

class TestTylLocalizedString : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void defaultConstructedIsEmpty();
    void untranslatedFallsBackToSource();
    void translatesThroughCatalogue();
    void contextSelectsItsOwnTranslation();
    void pluralFormFollowsFirstNumber_data();
    void pluralFormFollowsFirstNumber();
    void untranslatedPluralUsesEnglishRule_data();
    void untranslatedPluralUsesEnglishRule();
    void contextAndPluralTogether();
    void translationMayReorderPlaceholders();
    void substitutesNumbersWithWidthBaseAndFill_data();
    void substitutesNumbersWithWidthBaseAndFill();
    void substitutesTextWithWidth();
    void argumentsAreNotSubstitutedAgain();
    void missingArgumentLeavesPlaceholderVisible();
    void surplusArgumentIsShown();
    void pluralNumberMayGoUnmentioned();
    void subsLeavesOriginalUntouched();
    void markupPassesThrough();
    void lazyRecordMakesMessage();
    void unknownDomainFallsBackToSource();
    void setLocaleDirectoryRebindsDomain();
};

void TestTylLocalizedString::init()
{
    // The environment must name the directory holding the test catalogue; the tests that expect
    // translated text depend on it.
    TylLocalizedString::setLocaleDirectory(DOMAIN,
                                           QString::fromLocal8Bit(qgetenv("TYL_LOCALEDIR")));
}

void TestTylLocalizedString::cleanup()
{
    // Binds the domain again because setLocaleDirectoryRebindsDomain points it at an empty
    // directory, and a failed comparison there returns before the test's own restore.
    init();
}

void TestTylLocalizedString::defaultConstructedIsEmpty()
{
    TylLocalizedString message;
    QVERIFY(message.isEmpty());
    QCOMPARE(message.toString(), QString());
    // An empty message swallows its argument. A non-empty one without a placeholder would show it
    // in parentheses, as surplusArgumentIsShown checks.
    QVERIFY(message.subs(3).toString().isEmpty());
    QVERIFY(!tyli18nd(DOMAIN, "Restart").isEmpty());
}

void TestTylLocalizedString::untranslatedFallsBackToSource()
{
    QCOMPARE(tyli18nd(DOMAIN, "Restart").toString(), QStringLiteral("Restart"));
    // From here on the language has a catalogue, so the source text comes back because the entry
    // is absent, not because no translation is active.
    LanguageGuard language("xx");
    QCOMPARE(tyli18nd(DOMAIN, "Not in the catalogue").toString(),
             QStringLiteral("Not in the catalogue"));
    QCOMPARE(tyli18ndc(DOMAIN, "@info", "Not in the catalogue").toString(),
             QStringLiteral("Not in the catalogue"));
}

void TestTylLocalizedString::translatesThroughCatalogue()
{
    LanguageGuard language("xx");
    QCOMPARE(tyli18nd(DOMAIN, "No text was replaced.").toString(),
             QStringLiteral("Xno text was replaced."));
}

void TestTylLocalizedString::contextSelectsItsOwnTranslation()
{
    LanguageGuard language("xx");
    // The same source word has two entries in the catalogue, told apart only by their context.
    QCOMPARE(tyli18nd(DOMAIN, "Restart").toString(), QStringLiteral("Xrestart"));
    QCOMPARE(tyli18ndc(DOMAIN, "@action:button Restart find & replace", "Restart").toString(),
             QStringLiteral("Xrestart-button"));
    // A context the catalogue does not know falls back to the source, not to the context-free
    // entry.
    QCOMPARE(tyli18ndc(DOMAIN, "@title", "Restart").toString(), QStringLiteral("Restart"));
}

void TestTylLocalizedString::pluralFormFollowsFirstNumber_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // The test language has three forms: one for 1, one for 2 and one for the rest, including 0.
    // The form for 1 leaves the number out altogether.
    QTest::newRow("one") << 1 << QStringLiteral("Xone match found.");
    QTest::newRow("two") << 2 << QStringLiteral("Xtwo matches found (2).");
    QTest::newRow("many") << 7 << QStringLiteral("X7 matches found.");
    QTest::newRow("zero") << 0 << QStringLiteral("X0 matches found.");
    // The form is chosen by magnitude while the text keeps the sign: -2 takes the form for two and
    // prints "(-2)".
    QTest::newRow("negative two") << -2 << QStringLiteral("Xtwo matches found (-2).");
}

void TestTylLocalizedString::pluralFormFollowsFirstNumber()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    LanguageGuard language("xx");
    // The first number does two jobs: it selects the plural form and then replaces %1 in it.
    QCOMPARE(tyli18ndp(DOMAIN, "1 match found.", "%1 matches found.").subs(count).toString(),
             expected);
}

void TestTylLocalizedString::untranslatedPluralUsesEnglishRule_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1 << QStringLiteral("1 match found.");
    QTest::newRow("two") << 2 << QStringLiteral("2 matches found.");
    // By the English rule only 1 is singular among these rows, so 0 reads "0 matches found."
    QTest::newRow("zero") << 0 << QStringLiteral("0 matches found.");
}

void TestTylLocalizedString::untranslatedPluralUsesEnglishRule()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(tyli18ndp(DOMAIN, "1 match found.", "%1 matches found.").subs(count).toString(),
             expected);
}

void TestTylLocalizedString::contextAndPluralTogether()
{
    LanguageGuard language("xx");
    // One message serves three counts, which works because subs returns a new message instead of
    // filling in this one.
    const TylLocalizedString days = tyli18ndcp(DOMAIN, "@label", "%1 day", "%1 days");
    QCOMPARE(days.subs(1).toString(), QStringLiteral("1 xday"));
    QCOMPARE(days.subs(2).toString(), QStringLiteral("2 xdays-two"));
    QCOMPARE(days.subs(3).toString(), QStringLiteral("3 xdays-many"));
    // Without the context the catalogue entry is not found, so the English plural is used even
    // though "xx" is active.
    QCOMPARE(tyli18ndp(DOMAIN, "%1 day", "%1 days").subs(3).toString(), QStringLiteral("3 days"));
}

void TestTylLocalizedString::translationMayReorderPlaceholders()
{
    LanguageGuard language("xx");
    const TylLocalizedString message = tyli18nd(DOMAIN, "Start from <b>%1</b> of %2?");
    // Arguments belong to placeholder numbers, not to positions in the text: "top" is %1 and
    // "text" is %2, although the translation mentions %2 first.
    QCOMPARE(message.subs(QStringLiteral("top")).subs(QStringLiteral("text")).toString(),
             QStringLiteral("Xtext: start from <b>top</b>?"));
}

void TestTylLocalizedString::substitutesNumbersWithWidthBaseAndFill_data()
{
    QTest::addColumn<qlonglong>("number");
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<int>("base");
    QTest::addColumn<QChar>("fill");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain decimal") << 42LL << 0 << 10 << QChar(u' ') << QStringLiteral("[42]");
    // A positive width pads on the left and a negative one on the right: 42 in width 5 gets three
    // blanks, before or after the digits.
    QTest::newRow("right aligned") << 42LL << 5 << 10 << QChar(u' ') << QStringLiteral("[   42]");
    QTest::newRow("left aligned") << 42LL << -5 << 10 << QChar(u' ') << QStringLiteral("[42   ]");
    QTest::newRow("zero filled") << 7LL << 3 << 10 << QChar(u'0') << QStringLiteral("[007]");
    QTest::newRow("hexadecimal") << 255LL << 0 << 16 << QChar(u' ') << QStringLiteral("[ff]");
    QTest::newRow("negative") << -12LL << 0 << 10 << QChar(u' ') << QStringLiteral("[-12]");
    // This value does not fit a 32-bit int, so it shows that the wide overload keeps all digits.
    QTest::newRow("beyond int") << 5000000000LL << 0 << 10 << QChar(u' ')
                                << QStringLiteral("[5000000000]");
}

void TestTylLocalizedString::substitutesNumbersWithWidthBaseAndFill()
{
    QFETCH(qlonglong, number);
    QFETCH(int, fieldWidth);
    QFETCH(int, base);
    QFETCH(QChar, fill);
    QFETCH(QString, expected);
    QCOMPARE(tyli18nd(DOMAIN, "[%1]").subs(number, fieldWidth, base, fill).toString(), expected);
    // The int overload must give the same text, but only for numbers that survive the conversion.
    // 5000000000 would turn into a different value and is left out.
    if (number == int(number))
        QCOMPARE(tyli18nd(DOMAIN, "[%1]").subs(int(number), fieldWidth, base, fill).toString(),
                 expected);
}

void TestTylLocalizedString::substitutesTextWithWidth()
{
    const TylLocalizedString message = tyli18nd(DOMAIN, "[%1|%2]");
    // "ab" is padded with dots to width 4, giving "..ab"; the second argument has no width and
    // stays as it is.
    QCOMPARE(message.subs(QStringLiteral("ab"), 4, QLatin1Char('.'))
                 .subs(QStringLiteral("c"))
                 .toString(),
             QStringLiteral("[..ab|c]"));
}

void TestTylLocalizedString::argumentsAreNotSubstitutedAgain()
{
    const TylLocalizedString message = tyli18nd(DOMAIN, "%1 and %2");
    // The first argument itself looks like a placeholder. Replacing one after the other would turn
    // the text into "%2 and %2" and then "b and b", so inserted text must not be scanned again.
    QCOMPARE(message.subs(QStringLiteral("%2")).subs(QStringLiteral("b")).toString(),
             QStringLiteral("%2 and b"));
    // A percent sign not followed by a digit is ordinary text.
    QCOMPARE(tyli18nd(DOMAIN, "100% of %1").subs(3).toString(), QStringLiteral("100% of 3"));
}

void TestTylLocalizedString::missingArgumentLeavesPlaceholderVisible()
{
    // The gap stays visible in the result, which makes a forgotten subs call easy to spot.
    QCOMPARE(tyli18nd(DOMAIN, "%1 of %2").subs(1).toString(), QStringLiteral("1 of %2"));
    QCOMPARE(tyli18nd(DOMAIN, "%1 of %2").toString(), QStringLiteral("%1 of %2"));
}

void TestTylLocalizedString::surplusArgumentIsShown()
{
    // An argument without a placeholder is not lost but appended after a blank in parentheses; the
    // same holds below for a message with no placeholders at all.
    QCOMPARE(tyli18nd(DOMAIN, "Found %1").subs(1).subs(QStringLiteral("extra")).toString(),
             QStringLiteral("Found 1 (extra)"));
    QCOMPARE(tyli18nd(DOMAIN, "No text was replaced.").subs(4).toString(),
             QStringLiteral("No text was replaced. (4)"));
}

void TestTylLocalizedString::pluralNumberMayGoUnmentioned()
{
    // The number that selects the plural form does not count as surplus when the text omits %1, so
    // no "(1)" follows. In the next check 5 selects " seconds" and only "x" is appended.
    QCOMPARE(tyli18ndp(DOMAIN, " second", " seconds").subs(1).toString(),
             QStringLiteral(" second"));
    QCOMPARE(tyli18ndp(DOMAIN, " second", " seconds").subs(5).subs(QStringLiteral("x")).toString(),
             QStringLiteral(" seconds (x)"));
}

void TestTylLocalizedString::subsLeavesOriginalUntouched()
{
    const TylLocalizedString original = tyli18ndp(DOMAIN, "1 match found.", "%1 matches found.");
    const TylLocalizedString five = original.subs(5);
    TylLocalizedString copy = original;
    // Assigns the result back to the message it was made from, so the copy must part from the
    // original without disturbing it or "five".
    copy = copy.subs(9);
    QCOMPARE(original.subs(3).toString(), QStringLiteral("3 matches found."));
    QCOMPARE(five.toString(), QStringLiteral("5 matches found."));
    QCOMPARE(copy.toString(), QStringLiteral("9 matches found."));
    // With no number given, a plural message falls back to its singular text.
    QCOMPARE(original.toString(), QStringLiteral("1 match found."));
}

void TestTylLocalizedString::markupPassesThrough()
{
    const TylLocalizedString message(DOMAIN, nullptr, "<qt>Replace <b>%1</b>?<br>Sure?</qt>",
                                     nullptr, true);
    // Neither the tags nor the "&amp;" in the argument may be escaped a second time; the argument
    // goes in exactly as given.
    QCOMPARE(message.subs(QStringLiteral("a&amp;b")).toString(),
             QStringLiteral("<qt>Replace <b>a&amp;b</b>?<br>Sure?</qt>"));
}

void TestTylLocalizedString::lazyRecordMakesMessage()
{
    // The records are set up before the language is switched, so the translations expected below
    // can only come from a lookup made at conversion.
    static const TylLazyLocalizedString records[] = {
        tyli18nc_noop("@action:button Restart find & replace", "Restart"),
        tyli18n_noop("Restart"),
        {nullptr, nullptr, nullptr, false},
    };
    LanguageGuard language("xx");
    QCOMPARE(records[0].toLocalizedString(DOMAIN).toString(), QStringLiteral("Xrestart-button"));
    QCOMPARE(records[1].toLocalizedString(DOMAIN).toString(), QStringLiteral("Xrestart"));
    // A record with null texts, such as one closing a table, converts to an empty message.
    QVERIFY(records[2].toLocalizedString(DOMAIN).isEmpty());
}

void TestTylLocalizedString::unknownDomainFallsBackToSource()
{
    LanguageGuard language("xx");
    QCOMPARE(tyli18nd("no-such-domain", "Restart").toString(), QStringLiteral("Restart"));
}

void TestTylLocalizedString::setLocaleDirectoryRebindsDomain()
{
    LanguageGuard language("xx");
    QTemporaryDir empty;
    // The new directory holds no catalogue, so lookups must fall back to the source although "xx"
    // is still active.
    TylLocalizedString::setLocaleDirectory(DOMAIN, empty.path());
    QCOMPARE(tyli18nd(DOMAIN, "Restart").toString(), QStringLiteral("Restart"));
    // Binding back must bring the translation back as well; the failed lookup just before may not
    // stick.
    TylLocalizedString::setLocaleDirectory(DOMAIN,
                                           QString::fromLocal8Bit(qgetenv("TYL_LOCALEDIR")));
    QCOMPARE(tyli18nd(DOMAIN, "Restart").toString(), QStringLiteral("Xrestart"));
}

// Messages need no windows, so the test runs with a core application and no display.
QTEST_GUILESS_MAIN(TestTylLocalizedString)
#include "tst_tyllocalizedstring.moc"

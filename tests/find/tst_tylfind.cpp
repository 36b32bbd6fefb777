/*
 * Checks two ways of searching and holds them against each other: the static TylFind::find(),
 * which returns one match from a given index, and the search object, which takes a text through
 * setData() and reports one match for each find() until NotFound. walk() and walkStatic() turn
 * both into lists of start and length that can be compared. HookedFind records the virtual calls
 * and rejects candidates on request. The later tests cover the prompt for the next match and the
 * modal reports; a ModalAnswerer has to exist before the call that opens such a report.
 */
#include "languageguard.h"
#include "modalanswerer.h"
#include "tylfind.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionMatch>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace
{
using Step = QPair<int, int>; // start and length of a reported match

// These are long because QTest wants the exact type of an addColumn<long>() column. For the same
// reason the data rows write 0L and not 0.
constexpr long Backward = TylFind::SearchBackward;
constexpr long Regex = TylFind::PatternIsRegex;
constexpr long Whole = TylFind::MatchWholeWord;
constexpr long Case = TylFind::MatchCase;

// Counts the calls of the hooks and can reject the first candidates.
class HookedFind : public TylFind
{
public:
    using TylFind::TylFind;
    bool validateMatch(const QString &, int index, int matchedLength) override
    {
        validated.append({index, matchedLength});
        // The candidate is already in the list here. With rejectFirst at 1 the first call compares
        // 1 > 1 and rejects, the second compares 2 > 1 and accepts.
        return validated.size() > rejectFirst;
    }
    void setOptions(long options) override
    {
        optionCalls.append(options);
        TylFind::setOptions(options);
    }
    QList<Step> validated;
    QList<long> optionCalls;
    int rejectFirst = 0;
};

// Every match a search object reports for one text, to the end of the text.
QList<Step> walk(TylFind &find, const QString &text, int start)
{
    QList<Step> steps;
    QObject::connect(&find, &TylFind::textFound, &find,
                     [&steps](const QString &, int index, int length) {
                         steps.append({index, length});
                     });
    // Without this, each match would bring up the prompt window.
    find.closeFindNextDialog();
    find.setData(text, start);
    while (find.find() == TylFind::Found) { }
    return steps;
}

// The same walk made of calls to the static matching operation, with the
// first candidates rejected as HookedFind does.
QList<Step> walkStatic(const QString &text, const QString &pattern, long options, int start,
                       int rejectFirst = 0)
{
    QList<Step> steps;
    const bool backward = options & Backward;
    // A start of -1 means the whole text, as it does for setData(): index 0 going forward,
    // text.size() going backward.
    int pos = start == -1 ? (backward ? int(text.size()) : 0) : start;
    for (int candidate = 0;; ++candidate) {
        int length = 0;
        pos = TylFind::find(text, pattern, pos, options, &length, nullptr);
        if (pos == -1)
            return steps;
        // A rejected candidate is left out of the list, but the search still moves on from its
        // position.
        if (candidate >= rejectFirst)
            steps.append({pos, length});
        // Stepping on to -1 would not end the walk, because the expression search counts negative
        // indices from the end and would start over at the last character.
        if (backward && pos == 0)
            return steps;
        // The step is one position and not the length of the match, so overlapping matches are
        // listed: "aa" in "aaaa" gives 0, 1 and 2. An empty match cannot stop the walk either.
        pos += backward ? -1 : 1;
    }
}

// Takes a u"" literal, in which a character above U+FFFF is spelled as two code units, and reads
// up to its terminating zero.
QString withSurrogates(const char16_t *units)
{
    return QString::fromUtf16(units);
}
}

class TestTylFind : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void staticFindMatches_data();
    void staticFindMatches();
    void staticFindWholeWordCharacters_data();
    void staticFindWholeWordCharacters();
    void staticFindHandsOverTheMatchObject();
    void staticFindLeavesMatchObjectAloneInPlainMode();
    void tooComplexIsToldApartFromNotFound_data();
    void tooComplexIsToldApartFromNotFound();
    void tooComplexSearchEndsWithItsOwnReport();
    void loneSurrogateDoesNotHideMatches_data();
    void loneSurrogateDoesNotHideMatches();
    void extremeIndicesStayInsideText_data();
    void extremeIndicesStayInsideText();

    void steppingReportsOverlappingMatches();
    void steppingFromExtremeStartsStaysInsideText_data();
    void steppingFromExtremeStartsStaysInsideText();
    void steppingAgreesWithStaticFind_data();
    void steppingAgreesWithStaticFind();
    void steppingFromAStartAgreesWithStaticFind_data();
    void steppingFromAStartAgreesWithStaticFind();
    void turningAroundAgreesWithStaticFind_data();
    void turningAroundAgreesWithStaticFind();
    void backwardMatchAtStartEndsSearch();
    void exhaustedSearchNeedsDataAgain();
    void setPatternRestartsAtCurrentMatch();
    void setPatternWithSamePatternKeepsState();
    void rejectedCandidateMovesOnePosition();
    void invalidExpressionFindsNothing();
    void optionsAreKeptWhole();

    void promptIsShownAtEveryMatchAndAsksForNext();
    void promptShowsPatternLiterally();
    void closingPromptStopsShowingIt();
    void closedBeforeFirstFindNeverMakesPrompt();
    void dialogsParentPrefersSourceDialog();

    void shouldRestartReportsWithoutStartAtCursor();
    void shouldRestartAsksAndForgetsStartAtCursor_data();
    void shouldRestartAsksAndForgetsStartAtCursor();
    void shouldRestartNamesPatternEscaped();
    void finalReportCountsMatches_data();
    void finalReportCountsMatches();
    void finalReportIsTranslated_data();
    void finalReportIsTranslated();

private:
    QPointer<QWidget> m_parent;
};

void TestTylFind::init()
{
    m_parent = new QWidget;
}

void TestTylFind::cleanup()
{
    delete m_parent;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A modal dialog still open here would mean that a test caused a report that was not answered.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestTylFind::staticFindMatches_data()
{
    // The index is where the search starts; position and length are the expected result. Rows
    // without a match expect -1 together with length 0.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("index");
    QTest::addColumn<long>("options");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");

    // The "bc" at 1 lies before the start index 2, so the one at 4 is found.
    QTest::newRow("plain forward") << "abcabc"
                                   << "bc" << 2 << Case << 4 << 2;
    QTest::newRow("plain case-insensitive") << "xabc"
                                            << "ABC" << 0 << 0L << 1 << 3;
    QTest::newRow("plain case-sensitive misses") << "xabc"
                                                 << "ABC" << 0 << Case << -1 << 0;
    // Index 4 lies outside a text of length 3, so even the empty pattern fails. Index 3, the end
    // itself, is still a valid place for an empty match, as a later row shows.
    QTest::newRow("index one past the end") << "abc"
                                            << "" << 4 << 0L << -1 << 0;
    QTest::newRow("index at the end, text") << "abc"
                                            << "c" << 3 << 0L << -1 << 0;
    QTest::newRow("index at the end, empty pattern") << "abc"
                                                     << "" << 3 << 0L << 3 << 0;
    // Counted from the end, -1 is index 4 - 1 = 3, where the last b stands.
    QTest::newRow("negative index goes to indexOf") << "abcb"
                                                    << "b" << -1 << 0L << 3 << 1;
    // "abc" can start no later than 6 - 3 = 3, so a start of 100 acts like 3.
    QTest::newRow("backward from beyond the last start") << "abcabc"
                                                         << "abc" << 100 << Backward << 3 << 3;
    QTest::newRow("backward pattern longer than text") << "ab"
                                                       << "abc" << 5 << Backward << -1 << 0;
    // Going backward in plain mode, a negative index finds nothing; it is not counted from the end
    // as it is going forward.
    QTest::newRow("backward negative index") << "abc"
                                             << "a" << -1 << Backward << -1 << 0;
    QTest::newRow("backward empty pattern at the end") << "abc"
                                                       << "" << 3 << Backward << 3 << 0;
    QTest::newRow("whole word: underscore joins") << "foo_bar"
                                                  << "foo" << 0 << Whole << -1 << 0;
    QTest::newRow("whole word: hyphen separates") << "foo-bar"
                                                  << "foo" << 0 << Whole << 0 << 3;
    QTest::newRow("whole word: at the very end") << "x foo"
                                                 << "foo" << 0 << Whole << 2 << 3;
    // The "foo" at 1 is joined to the x before it, so the search has to go on to the one at 5.
    QTest::newRow("whole word: overlapping candidate") << "xfoo foo"
                                                       << "foo" << 0 << Whole << 5 << 3;
    // The candidate at 0 has an a after it and the one at 1 has an a before it. Both are refused,
    // which leaves the pair at 4.
    QTest::newRow("whole word: overlap one step on") << "aaa aa"
                                                     << "aa" << 0 << Whole << 4 << 2;
    QTest::newRow("whole word: backward") << "foo xfoo"
                                          << "foo" << 8 << (Whole | Backward) << 0 << 3;
    QTest::newRow("regex forward") << "a1b22"
                                   << "\\d+" << 2 << Regex << 3 << 2;
    QTest::newRow("regex case-insensitive") << "xabc"
                                            << "ABC" << 0 << Regex << 1 << 3;
    // Boundaries are put around the expression, so the "abc" inside "xabc" is passed over and the
    // one at 5 is found.
    QTest::newRow("regex whole word adds boundaries") << "xabc abc"
                                                      << "abc" << 0 << (Regex | Whole) << 5 << 3;
    // With ^ in front no word boundaries are added, so "abc" matches although a d follows. The ^
    // holds after the line break, which puts the match at 2.
    QTest::newRow("regex ^ anchored: no boundaries, multiline")
        << "x\nabcd"
        << "^abc" << 0 << (Regex | Whole) << 2 << 3;
    // The same at the other end: an x stands before the match at 1, and $ holds before the line
    // break.
    QTest::newRow("regex $ anchored: no boundaries, multiline")
        << "xabc\nz"
        << "abc$" << 0 << (Regex | Whole) << 1 << 3;
    QTest::newRow("regex negative index counts from the end") << "abcb"
                                                              << "b" << -1 << Regex << 3 << 1;
    QTest::newRow("regex index beyond the end") << "abc"
                                                << "" << 5 << Regex << -1 << 0;
    QTest::newRow("regex backward") << "abcabc"
                                    << "b" << 3 << (Regex | Backward) << 1 << 1;
    // Matches are taken one after another from the start of the text. The first covers 0 and 1 and
    // leaves a single a, so the overlapping start at 1 is not seen. A plain backward search would
    // give 1 here.
    QTest::newRow("regex backward takes successive matches")
        << "aaa"
        << "aa" << 2 << (Regex | Backward) << 0 << 2;
    // Here -2 becomes index 4 - 2 = 2, and the last b that starts at or before it is at 1.
    QTest::newRow("regex backward negative index") << "abcb"
                                                   << "b" << -2 << (Regex | Backward) << 1 << 1;
    QTest::newRow("invalid regex forward") << "a(b"
                                           << "(" << 0 << Regex << -1 << 0;
    QTest::newRow("invalid regex backward") << "a(b"
                                            << "(" << 3 << (Regex | Backward) << -1 << 0;
}

void TestTylFind::staticFindMatches()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, index);
    QFETCH(long, options);
    // No search gives -7, so the check below fails if the length is left unset, also when nothing
    // is found.
    int length = -7;
    QTEST(TylFind::find(text, pattern, index, options, &length, nullptr), "position");
    QTEST(length, "length");
}

void TestTylFind::staticFindWholeWordCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");

    QTest::newRow("accented letter joins") << QStringLiteral("éfoo") << false;
    QTest::newRow("ascii digit joins") << QStringLiteral("foo1") << false;
    // Decimal digits outside ASCII count as part of a word. The superscript two and the Roman
    // numeral below are numbers but not decimal digits, so they separate.
    QTest::newRow("arabic-indic digit joins") << QStringLiteral("foo\u0663") << false;
    QTest::newRow("superscript two separates") << QStringLiteral("foo\u00b2") << true;
    QTest::newRow("roman numeral separates") << QStringLiteral("\u216bfoo") << true;
    QTest::newRow("combining mark separates") << QStringLiteral("foo\u0301") << true;
    // The character after "foo" takes two code units and only its first half touches the match. A
    // half by itself is neither letter nor digit.
    QTest::newRow("surrogate halves separate") << withSurrogates(u"foo\U0001D400") << true;
    QTest::newRow("punctuation separates") << QStringLiteral("(foo)") << true;
}

void TestTylFind::staticFindWholeWordCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    int length = 0;
    QCOMPARE(TylFind::find(text, QStringLiteral("foo"), 0, Whole, &length, nullptr) != -1, found);
}

void TestTylFind::staticFindHandsOverTheMatchObject()
{
    QRegularExpressionMatch match;
    int length = 0;
    QCOMPARE(TylFind::find(QStringLiteral("x12y"), QStringLiteral("(\\d)(\\d)"), 0, Regex, &length,
                           &match),
             1);
    QCOMPARE(match.captured(2), QStringLiteral("2"));

    // A failed search still hands over its (failed) match object.
    QCOMPARE(TylFind::find(QStringLiteral("xy"), QStringLiteral("z+"), 0, Regex, &length, &match),
             -1);
    QVERIFY(!match.hasMatch());
    QCOMPARE(match.regularExpression().pattern(), QStringLiteral("z+"));

    // The match object may be left out in the backward search too. From index 2, the end of "ab",
    // the b at 1 is found.
    QCOMPARE(TylFind::find(QStringLiteral("ab"), QStringLiteral("b"), 2, Regex | Backward, &length,
                           nullptr),
             1);
}

void TestTylFind::staticFindLeavesMatchObjectAloneInPlainMode()
{
    // The object is filled before the call. Old and new match both start at 1, so it is the
    // captured "b" that shows the object was not overwritten by the match for "y".
    QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("b")).match(QStringLiteral("ab"));
    int length = 0;
    QCOMPARE(TylFind::find(QStringLiteral("xyz"), QStringLiteral("y"), 0, 0, &length, &match), 1);
    QCOMPARE(match.capturedStart(0), 1);
    QCOMPARE(match.captured(0), QStringLiteral("b"));
}

// The last line matches, but the expression engine gives up long before.
static QString tooComplexText()
{
    // A run of 30 letters can be split into groups in 2^29 ways, and the b after it defeats each
    // of them. So (a+)+$ reaches the engine's limit before the search gets to the "aa" at 32.
    return QString(30, QLatin1Char('a')) + QStringLiteral("b\naa");
}

void TestTylFind::tooComplexIsToldApartFromNotFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("index");
    QTest::addColumn<long>("options");
    QTest::addColumn<bool>("tooComplex");

    const QString text = tooComplexText();
    const QString pattern = QStringLiteral("(a+)+$");
    QTest::newRow("forward") << text << pattern << 0 << Regex << true;
    QTest::newRow("backward") << text << pattern << int(text.size()) << (Regex | Backward) << true;
    QTest::newRow("no match") << text << "x+" << 0 << Regex << false;
    QTest::newRow("no match backward") << text << "x+" << 3 << (Regex | Backward) << false;
    QTest::newRow("invalid expression") << text << "(" << 0 << Regex << false;
    // A start outside the text is an ordinary miss and must not be taken for an expression that is
    // too complex.
    QTest::newRow("start past the end") << "abc"
                                        << "a" << 10 << Regex << false;
    QTest::newRow("start before the start") << "abc"
                                            << "a" << -10 << Regex << false;
    // The a is at 0 and the pair fills 1 and 2, so index 2 lies between its halves. The search
    // gives no match from there, although a b follows at 3.
    QTest::newRow("start inside a pair")
        << withSurrogates(u"a\U0001F600b") << "b" << 2 << Regex << false;
    // In plain mode the same pattern is only literal text, which does not occur.
    QTest::newRow("plain") << text << pattern << 0 << 0L << false;
}

void TestTylFind::tooComplexIsToldApartFromNotFound()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, index);
    QFETCH(long, options);
    QFETCH(bool, tooComplex);
    for (const bool withMatch : {false, true}) {
        // The flag starts as the opposite of what is expected, so a call that does not write it
        // fails the comparison.
        bool gaveUp = !tooComplex;
        int length = -1;
        QRegularExpressionMatch match;
        QCOMPARE(TylFind::find(text, pattern, index, options, &length, withMatch ? &match : nullptr,
                               &gaveUp),
                 -1);
        QCOMPARE(length, 0);
        QCOMPARE(gaveUp, tooComplex);
    }
}

void TestTylFind::tooComplexSearchEndsWithItsOwnReport()
{
    // StartAtCursor is set so that an ordinary miss would lead to the question whether to
    // continue.
    for (const long direction : {0L, Backward}) {
        TylFind find(QStringLiteral("(a+)+$"), Regex | direction | TylFind::StartAtCursor,
                     m_parent);
        QCOMPARE(walk(find, tooComplexText(), -1), QList<Step>());
        QCOMPARE(find.index(), -1);
        // Nothing to restart: the report comes instead of the question.
        ModalAnswerer answer(QDialogButtonBox::Ok);
        QVERIFY(!find.shouldRestart(true, true));
        QVERIFY(answer.answered());
        QCOMPARE(answer.text(),
                 QStringLiteral("<qt>The regular expression '<b>(a+)+$</b>' is too complex to "
                                "search this text.</qt>"));
    }
}

void TestTylFind::loneSurrogateDoesNotHideMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<Step>>("steps");

    // A high half without its partner makes the text invalid UTF-16, and the engine's check
    // refuses such a text as a whole. The "world" at 6 still has to be found.
    const QString end = QStringLiteral("hello world, the end ") + QChar(0xD800);
    QTest::newRow("lone high half at the end") << end << "world" << QList<Step>{{6, 5}};
    QTest::newRow("lone low half at the start")
        << QChar(0xDC00) + QStringLiteral("ab") << "b" << QList<Step>{{2, 1}};
    // Each lone half is one character for the expression, as U+FFFD would be.
    QTest::newRow("lone halves as characters")
        << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00) << "a.b."
        << QList<Step>{{0, 4}};
    // The pair is one character and the lone half another, which is one too many for "^.$".
    QTest::newRow("pairs stay pairs")
        << withSurrogates(u"\U0001F600") + QChar(0xDC00) << "^.$" << QList<Step>();
}

void TestTylFind::loneSurrogateDoesNotHideMatches()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QList<Step>, steps);
    // The backward search has to give the same matches, the last one first.
    QList<Step> backward = steps;
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(walkStatic(text, pattern, Regex, 0), steps);
    QCOMPARE(walkStatic(text, pattern, Regex | Backward, -1), backward);
    TylFind forwardFind(pattern, Regex, m_parent);
    QCOMPARE(walk(forwardFind, text, 0), steps);
    TylFind backwardFind(pattern, Regex | Backward, m_parent);
    QCOMPARE(walk(backwardFind, text, -1), backward);
}

void TestTylFind::extremeIndicesStayInsideText_data()
{
    QTest::addColumn<long>("options");
    QTest::newRow("plain") << 0L;
    QTest::newRow("plain backward whole words") << (Backward | Whole);
    QTest::newRow("regex") << Regex;
    QTest::newRow("regex backward") << (Regex | Backward);
}

void TestTylFind::extremeIndicesStayInsideText()
{
    QFETCH(long, options);
    const QString text = QStringLiteral("abc abc");
    // The text has 7 characters, so -7 and 7 are the outermost indices that can be meant, and -8
    // and 8 lie just outside. INT_MIN and INT_MAX would show an overflow in the index arithmetic.
    for (const int index : {INT_MIN, -100, -8, -7, 7, 8, 100, INT_MAX}) {
        for (const QString &pattern :
             {QString(), QStringLiteral("abc"), QStringLiteral("abcdefgh")}) {
            int length = -1;
            const int pos = TylFind::find(text, pattern, index, options, &length, nullptr);
            // Without a match the length has to be 0; otherwise the match has to lie wholly inside
            // the text.
            QVERIFY(pos == -1 ? length == 0 : pos >= 0 && pos + length <= text.size());
        }
    }
}

void TestTylFind::steppingReportsOverlappingMatches()
{
    TylFind find(QStringLiteral("aa"), Case, m_parent);
    QCOMPARE(walk(find, QStringLiteral("aaaa"), 0), (QList<Step>{{0, 2}, {1, 2}, {2, 2}}));
    QCOMPARE(find.numMatches(), 3);
    // After the last match the object has no position and asks for new text, while the count of
    // matches is kept.
    QCOMPARE(find.index(), -1);
    QVERIFY(find.needData());
}

void TestTylFind::steppingFromExtremeStartsStaysInsideText_data()
{
    // The same four option sets serve both tests, here for the search object.
    extremeIndicesStayInsideText_data();
}

void TestTylFind::steppingFromExtremeStartsStaysInsideText()
{
    QFETCH(long, options);
    const QString text = QStringLiteral("ab ab");
    // The text has 5 characters, so -6 and 6 lie just outside. The values next to the limits
    // matter because of the rejected candidate: a step of one from INT_MAX or INT_MIN would
    // overflow.
    for (const int start : {INT_MIN, INT_MIN + 1, -6, 6, INT_MAX - 1, INT_MAX}) {
        HookedFind find(QStringLiteral("ab"), options, m_parent);
        find.rejectFirst = 1; // a rejected candidate steps on from where it was
        for (const Step &step : walk(find, text, start))
            QVERIFY(step.first >= 0 && step.first + step.second <= text.size());
    }
}

// The search object keeps a compiled expression and skips the engine's text
// check where it can; it must report exactly what the static calls give.
void TestTylFind::steppingAgreesWithStaticFind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<long>("options");

    // Nine code units but six characters: the pairs begin at 1, 4 and 6.
    const QString pairs = withSurrogates(u"a\U0001F600b\U0001F600\U0001F600c");
    QString lone = QStringLiteral("ab ab");
    // The lone half goes between the first "ab" and the blank, so that there is a match on each
    // side of it, at 0 and at 4.
    lone.insert(2, QChar(0xD800));
    QString loneAtEnd = QStringLiteral("xaxa");
    loneAtEnd.append(QChar(0xDC00));
    // The direction is either 0 or the backward flag and is combined into each row's options, so
    // the same cases run both ways.
    for (const long direction : {0L, Backward}) {
        const char *way = direction ? "backward" : "forward";
        QTest::addRow("%s plain", way) << "one two one"
                                       << "one" << direction;
        QTest::addRow("%s regex words", way) << "The cat sat on the mat"
                                             << "\\w+at" << (direction | Regex);
        QTest::addRow("%s regex whole words nocase", way) << "Cat cat scat CAT"
                                                          << "cat" << (direction | Regex | Whole);
        // "x*" matches without any x. Going forward, "abc" gives four empty matches, at 0, 1, 2
        // and 3, the last one at the end of the text.
        QTest::addRow("%s regex empty matches", way) << "abc"
                                                     << "x*" << (direction | Regex);
        // The empty alternative comes first, so a forward call gets an empty match even where an a
        // stands.
        QTest::addRow("%s regex alternation with empty", way) << "aab"
                                                              << "|a" << (direction | Regex);
        // The look-ahead reads beyond the match: the a at 0 and the one at 1 match, while the one
        // at 2 is followed by b.
        QTest::addRow("%s regex lookahead", way) << "aaab"
                                                 << "a(?=a)" << (direction | Regex | Case);
        QTest::addRow("%s regex anchors", way) << "ab\nab\nxab"
                                               << "^ab" << (direction | Regex);
        // Going forward, "." matches the a at 0 and the pair at 1 with length 2. The next step
        // starts at 2, inside the pair, and so the walk ends there.
        QTest::addRow("%s regex over pairs", way) << pairs << "." << (direction | Regex);
        // "\C" matches a single code unit, so a match can be half of a pair.
        QTest::addRow("%s regex single code units", way) << pairs << "\\C" << (direction | Regex);
        QTest::addRow("%s regex lone surrogate", way) << lone << "ab" << (direction | Regex);
        QTest::addRow("%s regex lone surrogate at end", way)
            << loneAtEnd << "a" << (direction | Regex);
        QTest::addRow("%s regex invalid", way) << "abc"
                                               << "(" << (direction | Regex);
    }
}

void TestTylFind::steppingAgreesWithStaticFind()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(long, options);
    TylFind find(pattern, options, m_parent);
    QCOMPARE(walk(find, text, -1), walkStatic(text, pattern, options, -1));
}

// Look-behind, look-ahead and word boundaries see the text before the start;
// a start inside a surrogate pair finds nothing with the checked call.
void TestTylFind::steppingFromAStartAgreesWithStaticFind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<long>("options");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("rejectFirst");

    const QString pairs = withSurrogates(u"a\U0001F600b\U0001F600");
    for (const long direction : {0L, Backward}) {
        const char *way = direction ? "backward" : "forward";
        // The a at 0 lies before the start, but the b at 1 matches only if the look-behind can see
        // it. A text cut off at the start would lose this match.
        QTest::addRow("%s look-behind at the start", way)
            << "ab ab"
            << "(?<=a)b" << (direction | Regex) << 1 << 0;
        // The a at 1 has an a before it and must not match; the first match going forward is at 4.
        // A text cut off at the start would report 1.
        QTest::addRow("%s negative look-behind at the start", way)
            << "aab aab"
            << "(?<!a)a" << (direction | Regex | Case) << 1 << 0;
        // Between a and b there is no word boundary. If the text began at index 1 there would be
        // one, and a false match with it.
        QTest::addRow("%s word boundary at the start", way)
            << "abc abc"
            << "\\bb" << (direction | Regex) << 1 << 0;
        QTest::addRow("%s start inside a pair", way)
            << pairs << "." << (direction | Regex) << 2 << 0;
        // Going forward, the empty match at 2 is rejected and the one at 3 is the first to be
        // reported.
        QTest::addRow("%s empty matches, rejected", way) << "abc"
                                                         << "x*" << (direction | Regex) << 2 << 1;
        // Going forward, the candidates at 3 and 4 are rejected, and the next start, 5, lies
        // inside the second pair.
        QTest::addRow("%s rejected inside pairs", way)
            << pairs << "\\C" << (direction | Regex) << 3 << 2;
    }
}

void TestTylFind::steppingFromAStartAgreesWithStaticFind()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(long, options);
    QFETCH(int, start);
    QFETCH(int, rejectFirst);
    HookedFind find(pattern, options, m_parent);
    find.rejectFirst = rejectFirst;
    QCOMPARE(walk(find, text, start), walkStatic(text, pattern, options, start, rejectFirst));
}

// Finding the previous match turns a running search around for one step.
void TestTylFind::turningAroundAgreesWithStaticFind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<long>("options");

    QTest::newRow("regex") << "a1 a22 a333 a4"
                           << "a\\d+" << Regex;
    QTest::newRow("regex empty matches") << "aab"
                                         << "a*" << Regex;
    QTest::newRow("plain") << "abab ab"
                           << "ab" << 0L;
}

void TestTylFind::turningAroundAgreesWithStaticFind()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(long, options);
    TylFind find(pattern, options, m_parent);
    find.closeFindNextDialog();
    QList<Step> steps;
    connect(&find, &TylFind::textFound, this, [&steps](const QString &, int index, int length) {
        steps.append({index, length});
    });
    find.setData(text, -1);
    QList<Step> expected;
    int pos = 0;
    // Forward, forward, back, forward, back, back, ...: every third step turns around.
    for (int step = 0; step < 12; ++step) {
        // Steps 2, 5, 8 and 11 go backward. In the first row the matches are then at 0, 3, 0, 3,
        // 7, 3 and so on.
        const long direction = (step % 3 == 2) ? Backward : 0L;
        find.setOptions(options | direction);
        // The first step searches at the start itself; later ones begin one position away from the
        // last match, on the side they search towards.
        if (step > 0)
            pos += direction ? -1 : 1;
        int length = 0;
        // A position before the text counts as no match here, because the static call would count
        // it from the end.
        pos =
            pos < 0 ? -1 : TylFind::find(text, pattern, pos, options | direction, &length, nullptr);
        const int outcome = find.find();
        QCOMPARE(outcome, int(pos == -1 ? TylFind::NotFound : TylFind::Found));
        // Both sides have just been found to agree that there is no match, so there is no position
        // to go on from.
        if (pos == -1)
            break;
        expected.append({pos, length});
    }
    QCOMPARE(steps, expected);
}

void TestTylFind::backwardMatchAtStartEndsSearch()
{
    HookedFind find(QStringLiteral("a"), Backward, m_parent);
    find.closeFindNextDialog();
    find.setData(QStringLiteral("ab"), -1);
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(find.index(), 0);
    // The match at 0 is still the current one. Only the next find() notices that nothing lies
    // before it and gives up the text.
    QVERIFY(!find.needData());
    QCOMPARE(find.find(), int(TylFind::NotFound));
    QCOMPARE(find.index(), -1);
    QVERIFY(find.needData());
    QCOMPARE(find.validated.size(), 1); // ended without searching again
}

void TestTylFind::exhaustedSearchNeedsDataAgain()
{
    TylFind find(QStringLiteral("b"), 0, m_parent);
    find.closeFindNextDialog();
    QVERIFY(find.needData());
    find.setData(QStringLiteral("ab"), -1);
    // The start of -1 has already become index 0 for the forward search, before find() is called.
    QCOMPARE(find.index(), 0);
    QVERIFY(!find.needData());
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(find.find(), int(TylFind::NotFound));
    QVERIFY(find.needData());
    // New text makes the object usable again. Its start of 1 skips the first b.
    find.setData(QStringLiteral("bb"), 1);
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(find.index(), 1);
}

void TestTylFind::setPatternRestartsAtCurrentMatch()
{
    TylFind find(QStringLiteral("a"), 0, m_parent);
    find.closeFindNextDialog();
    QSignalSpy found(&find, &TylFind::textFound);
    find.setData(QStringLiteral("xxxxxxab"), 0);
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(find.index(), 6);
    QCOMPARE(find.numMatches(), 1);
    // A new pattern resets the count but keeps the position, so "ab" is tried at 6 again and is
    // found where "a" was.
    find.setPattern(QStringLiteral("ab"));
    QCOMPARE(find.numMatches(), 0);
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{QStringLiteral("xxxxxxab"), 6, 2}));
    QCOMPARE(find.numMatches(), 1);
}

void TestTylFind::setPatternWithSamePatternKeepsState()
{
    HookedFind find(QStringLiteral("a"), 0, m_parent);
    QCOMPARE(find.optionCalls, QList<long>()); // the constructor reaches TylFind::setOptions only
    find.closeFindNextDialog();
    find.setData(QStringLiteral("aa"), 0);
    find.find();
    find.setPattern(QStringLiteral("a"));
    // Setting the same pattern goes through setOptions() once, with the options unchanged. Count
    // and position stay, so the next match is the a at 1.
    QCOMPARE(find.optionCalls, QList<long>{0L});
    QCOMPARE(find.numMatches(), 1);
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(find.index(), 1);
}

void TestTylFind::rejectedCandidateMovesOnePosition()
{
    for (const long direction : {0L, Backward}) {
        HookedFind find(QStringLiteral("aa"), direction, m_parent);
        find.rejectFirst = 1;
        // Going forward, the candidate at 0 is rejected and 1 is reported. Going backward, the
        // last possible start, 1, is rejected and 0 is reported.
        QCOMPARE(walk(find, QStringLiteral("aaa"), -1), (QList<Step>{{direction ? 0 : 1, 2}}));
        QCOMPARE(find.validated.first(), (Step{direction ? 1 : 0, 2}));
    }
    // A rejection that steps before the start ends the step without a report.
    HookedFind find(QStringLiteral("a"), Backward, m_parent);
    find.rejectFirst = 1;
    QCOMPARE(walk(find, QStringLiteral("ab"), -1), QList<Step>());
    QCOMPARE(find.index(), -1);
}

void TestTylFind::invalidExpressionFindsNothing()
{
    for (const long direction : {0L, Backward}) {
        TylFind find(QStringLiteral("a("), Regex | direction, m_parent);
        // The text contains "a(" twice, so a search that fell back to the literal pattern would
        // report matches.
        QCOMPARE(walk(find, QStringLiteral("a(a("), -1), QList<Step>());
        QCOMPARE(find.index(), -1);
    }
}

void TestTylFind::optionsAreKeptWhole()
{
    const long options = TylFind::InSelection | TylFind::IncrementalSearch | 0x10000 | 512;
    TylFind find(QStringLiteral("a"), options, m_parent);
    // The value has to come back bit for bit, including 0x10000 and 512.
    QCOMPARE(find.options(), options);
    // New options replace the old ones; nothing from the first value is kept.
    find.setOptions(3);
    QCOMPARE(find.options(), 3L);
}

void TestTylFind::promptIsShownAtEveryMatchAndAsksForNext()
{
    TylFind find(QStringLiteral("a"), 0, m_parent);
    QSignalSpy next(&find, &TylFind::findNext);
    // Starts as true and turns false with the first report that finds no prompt, so the check
    // below also fails if no report arrives at all.
    bool promptAtFirstReport = true;
    connect(&find, &TylFind::textFound, this,
            [&] { promptAtFirstReport = promptAtFirstReport && find.findNextDialog(false); });
    find.setData(QStringLiteral("aa"), 0);
    // With false the call only returns an existing prompt; with true it creates one if needed.
    QVERIFY(!find.findNextDialog(false));
    QCOMPARE(find.find(), int(TylFind::Found));
    QVERIFY(!promptAtFirstReport); // the match is reported before the prompt appears
    QDialog *prompt = find.findNextDialog(false);
    QVERIFY(prompt);
    QVERIFY(prompt->isVisible());
    QVERIFY(!prompt->isModal());
    QCOMPARE(prompt->metaObject()->className(), "TylFindNextDialog");
    QCOMPARE(prompt->windowTitle(), QStringLiteral("Find Next"));
    QCOMPARE(prompt->parentWidget(), m_parent.data());

    const auto buttons = prompt->findChildren<QPushButton *>();
    QPushButton *confirm = nullptr;
    for (QPushButton *button : buttons) {
        if (button->isDefault())
            confirm = button;
    }
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), QStringLiteral("&Find"));
    confirm->click();
    QCOMPARE(next.size(), 1);
    QVERIFY(prompt->isVisible()); // asking for the next match does not close it

    prompt->hide();
    // The next match shows the hidden prompt again, and asking with true returns that same dialog
    // and not a second one.
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(find.findNextDialog(true), prompt);
    QVERIFY(prompt->isVisible());
}

void TestTylFind::promptShowsPatternLiterally()
{
    TylFind find(QStringLiteral("a<b"), 0, m_parent);
    find.setData(QStringLiteral("xa<b"), 0);
    QCOMPARE(find.find(), int(TylFind::Found));
    auto *label = find.findNextDialog(false)->findChild<QLabel *>();
    // The label shows rich text, so the < of the pattern has to be escaped or "<b" would be read
    // as the start of a tag.
    QCOMPARE(label->text(), QStringLiteral("<qt>Find next occurrence of '<b>a&lt;b</b>'?</qt>"));
}

void TestTylFind::closingPromptStopsShowingIt()
{
    TylFind find(QStringLiteral("a"), 0, m_parent);
    QSignalSpy closed(&find, &TylFind::dialogClosed);
    find.setData(QStringLiteral("aaa"), 0);
    find.find();
    QDialog *prompt = find.findNextDialog(false);
    const auto buttons = prompt->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        // Looking for a part of the text lets a leading & pass, as in "&Close".
        if (button->text().contains(QLatin1String("Close")))
            button->click();
    }
    QCOMPARE(closed.size(), 1);
    QVERIFY(!prompt->isVisible());
    // The search itself goes on after the prompt is closed; only the window stays away.
    QCOMPARE(find.find(), int(TylFind::Found));
    QVERIFY(!prompt->isVisible());
    QCOMPARE(find.findNextDialog(false), prompt); // kept until closeFindNextDialog()
    QCOMPARE(closed.size(), 1);

    // The object forgets the prompt at once, but the dialog is deleted later, when the deferred
    // deletion is processed. From here on only the QPointer may be used to look at it.
    QPointer<QDialog> gone = prompt;
    find.closeFindNextDialog();
    QVERIFY(!find.findNextDialog(false));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
}

void TestTylFind::closedBeforeFirstFindNeverMakesPrompt()
{
    TylFind find(QStringLiteral("a"), 0, m_parent);
    // Closing works before there is a prompt: it keeps later matches from creating one.
    find.closeFindNextDialog();
    find.setData(QStringLiteral("aa"), 0);
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(find.find(), int(TylFind::Found));
    QVERIFY(!find.findNextDialog(false));
    QVERIFY(m_parent->findChildren<QDialog *>().isEmpty());
}

void TestTylFind::dialogsParentPrefersSourceDialog()
{
    auto *source = new QWidget(m_parent);
    TylFind find(QStringLiteral("a"), 0, m_parent, source);
    QCOMPARE(find.parentWidget(), m_parent.data());
    QCOMPARE(find.dialogsParent(), source);
    // The source widget can go away before the search object does; the parent then takes its
    // place.
    delete source;
    QCOMPARE(find.dialogsParent(), m_parent.data());
    // Once there is a prompt, it comes before both widgets as the parent of further dialogs.
    QDialog *prompt = find.findNextDialog(true);
    QCOMPARE(find.dialogsParent(), prompt); // also while it is hidden
}

void TestTylFind::shouldRestartReportsWithoutStartAtCursor()
{
    TylFind find(QStringLiteral("a"), 0, m_parent);
    find.closeFindNextDialog();
    walk(find, QStringLiteral("aa"), 0);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    // The first argument asks for the question even without StartAtCursor. As it is false here,
    // only the result is reported and the answer is no restart.
    QVERIFY(!find.shouldRestart(false, true));
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("2 matches found."));
}

void TestTylFind::shouldRestartAsksAndForgetsStartAtCursor_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<long>("optionsAfter");
    const long options = TylFind::StartAtCursor | TylFind::InSelection;
    // Continuing removes StartAtCursor, so the second round ends with a report and does not ask
    // again. Stopping keeps it, and InSelection stays either way.
    QTest::newRow("continue") << "Continue" << true << long(TylFind::InSelection);
    QTest::newRow("stop") << "Stop" << false << options;
}

void TestTylFind::shouldRestartAsksAndForgetsStartAtCursor()
{
    QFETCH(QString, button);
    QFETCH(bool, restart);
    TylFind find(QStringLiteral("a"), TylFind::StartAtCursor | TylFind::InSelection, m_parent);
    find.closeFindNextDialog();
    walk(find, QStringLiteral("xa"), 0);
    QSignalSpy changed(&find, &TylFind::optionsChanged);
    ModalAnswerer answer(button);
    QCOMPARE(find.shouldRestart(false, true), restart);
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(),
             QStringLiteral("<qt>1 match found.<br><br>Continue from the beginning?</qt>"));
    QTEST(find.options(), "optionsAfter");
    // The option is dropped without the optionsChanged signal.
    QCOMPARE(changed.size(), 0);
}

void TestTylFind::shouldRestartNamesPatternEscaped()
{
    // StartAtCursor is not set, so the question comes only because the first argument is true.
    // Going backward, it offers to continue from the end.
    TylFind find(QStringLiteral("a<b"), Backward, m_parent);
    {
        // The inner block removes this answerer before the next one is created, so there is only
        // one at a time.
        ModalAnswerer answer(QStringLiteral("Stop"));
        QVERIFY(!find.shouldRestart(true, true));
        QCOMPARE(
            answer.text(),
            QStringLiteral(
                "<qt>No matches found for '<b>a&lt;b</b>'.<br><br>Continue from the end?</qt>"));
    }
    ModalAnswerer answer(QStringLiteral("Stop"));
    // With false as the second argument the text names the end that was reached and leaves out the
    // number of matches.
    QVERIFY(!find.shouldRestart(true, false));
    QCOMPARE(
        answer.text(),
        QStringLiteral("<qt>Beginning of document reached.<br><br>Continue from the end?</qt>"));
}

void TestTylFind::finalReportCountsMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The message without a match quotes the pattern in rich text and escapes it. The messages
    // with a number do not contain the pattern.
    QTest::newRow("none") << "xyz"
                          << "<qt>No matches found for '<b>&lt;b&gt;</b>'.</qt>";
    QTest::newRow("one") << "<b>"
                         << "1 match found.";
    QTest::newRow("three") << "<b><b><b>"
                           << "3 matches found.";
}

void TestTylFind::finalReportCountsMatches()
{
    QFETCH(QString, text);
    TylFind find(QStringLiteral("<b>"), 0, m_parent);
    find.closeFindNextDialog();
    walk(find, text, 0);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    find.displayFinalDialog();
    QVERIFY(answer.answered());
    QTEST(answer.text(), "message");
}

void TestTylFind::finalReportIsTranslated_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The counts 1, 2 and 5 each get their own wording, so the translation has to be chosen by
    // number and not just by one or many.
    QTest::newRow("one") << "a"
                         << "Xone match found.";
    QTest::newRow("two") << "aa"
                         << "Xtwo matches found (2).";
    QTest::newRow("five") << "aaaaa"
                          << "X5 matches found.";
}

void TestTylFind::finalReportIsTranslated()
{
    QFETCH(QString, text);
    // The language has to be in place before the report puts its text together, and it stays until
    // the end of the test.
    LanguageGuard language("xx");
    TylFind find(QStringLiteral("a"), 0, m_parent);
    find.closeFindNextDialog();
    walk(find, text, 0);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    find.displayFinalDialog();
    QTEST(answer.text(), "message");
}

QTEST_MAIN(TestTylFind)
#include "tst_tylfind.moc"

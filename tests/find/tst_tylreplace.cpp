/*
 * Checks text replacement in three uses: the static call that replaces one match, the unattended
 * pass that replaces them all, and the prompted pass that waits at each match for an answer. An
 * instance gets its text from setData() and is moved on by replace(), which returns Found while it
 * waits at a match and NotFound once the text is done. Results are read from textReplaced(), the
 * counts and the position, and whole passes are compared with an independent reference loop. The
 * instances are local objects, so they are gone before cleanup() deletes the parent widget they
 * share.
 */
#include "languageguard.h"
#include "modalanswerer.h"
#include "tylreplace.h"
#include "tylreplace_p.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
// Typed as long to match the options columns of the test tables: Qt Test checks that a streamed
// value has the type of its column, which a bare enum value would not.
constexpr long Backward = TylFind::SearchBackward;
constexpr long Regex = TylFind::PatternIsRegex;
constexpr long Case = TylFind::MatchCase;
constexpr long Whole = TylFind::MatchWholeWord;
constexpr long Ask = TylReplace::AskBeforeReplace;
constexpr long Expand = TylReplace::ExpandCaptures;

// Accepts every candidate match and counts how often it was asked. A count that stays the same
// shows that a further step offered no new match.
class CountingReplace : public TylReplace
{
public:
    using TylReplace::TylReplace;
    bool validateMatch(const QString &, int, int) override
    {
        ++validations;
        return true;
    }
    int validations = 0;
};

// One textReplaced() as the receiver saw it, with the counts it could read then.
struct Replacement
{
    QString text;
    int index;
    int inserted;
    int matched;
    int countBefore;
    int positionBefore;
    // Needed by QCOMPARE. All six fields take part, so a right text reported at the wrong moment
    // still fails.
    bool operator==(const Replacement &o) const
    {
        return text == o.text && index == o.index && inserted == o.inserted && matched == o.matched
            && countBefore == o.countBefore && positionBefore == o.positionBefore;
    }
};

// Returns a list that fills up as the object reports replacements. The list is freed when the
// object is destroyed, so the pointer must not be used after the TylReplace has gone.
QList<Replacement> *record(TylReplace &replace)
{
    auto *seen = new QList<Replacement>;
    QObject::connect(&replace, &QObject::destroyed, [seen] { delete seen; });
    // A lambda with a context object in the same thread is called directly, so the count and the
    // position are read while the signal is still being sent.
    QObject::connect(&replace, &TylReplace::textReplaced, &replace,
                     [seen, &replace](const QString &text, int index, int inserted, int matched) {
                         seen->append({text, index, inserted, matched, replace.numReplacements(),
                                       replace.index()});
                     });
    return seen;
}

// Qt Test finds this through argument-dependent lookup when it prints a mismatch, and frees the
// returned array itself.
char *toString(const Replacement &r)
{
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4, count %5, at %6)")
                               .arg(r.text)
                               .arg(r.index)
                               .arg(r.inserted)
                               .arg(r.matched)
                               .arg(r.countBefore)
                               .arg(r.positionBefore));
}

// The text after each replacement, as a caller that mirrors them through the
// editor's channel rebuilds it. Without a receiver of textReplaced() the pass
// builds its result once instead of editing the text at every match.
QStringList mirroredPass(const QString &text, const QString &pattern, const QString &replacement,
                         long options, QWidget *parent)
{
    TylReplace replace(pattern, replacement, options, parent);
    QStringList texts;
    QString mirrored = text;
    // Edits arrive one at a time, with positions in the text as the earlier edits left it. They
    // must be applied in the order of arrival, or the later positions would point at the wrong
    // characters.
    TylReplacePrivate::get(&replace)->mirror = [&](int index, int matched, const QString &with) {
        mirrored.replace(index, matched, with);
        texts.append(mirrored);
    };
    // The start value -1 leaves the choice of end to the direction: a forward pass begins at the
    // start of the text, a backward pass at its end.
    replace.setData(text, -1);
    replace.replace();
    return texts;
}

// Looks by object name, so the result depends neither on the label nor on the language.
QPushButton *button(QDialog *prompt, const char *objectName)
{
    return prompt->findChild<QPushButton *>(QLatin1String(objectName));
}

// The parent of the next modal box; looked at before an answerer closes it.
std::shared_ptr<QPointer<QWidget>> watchModalParent(QObject *context)
{
    // Shared by the caller and the timer's lambda, so either may outlive the other. The inner
    // pointer stays null if no modal window is active when the timer fires.
    auto parent = std::make_shared<QPointer<QWidget>>();
    // The box blocks the test, so the look at it has to happen from within the box's event loop.
    // Both callers start this timer before they make their ModalAnswerer.
    QTimer::singleShot(0, context, [parent] {
        if (QWidget *box = QApplication::activeModalWidget())
            *parent = box->parentWidget();
    });
    return parent;
}
}

class TestTylReplace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void staticReplaceExpandsReferences_data();
    void staticReplaceExpandsReferences();
    void staticReplaceWithoutMatchTouchesNothing_data();
    void staticReplaceWithoutMatchTouchesNothing();

    void unattendedReplacesEveryMatchOnce_data();
    void unattendedReplacesEveryMatchOnce();
    void unattendedReportsEachReplacementBeforeCounting();
    void emptyMatchOfExpressionDoesNotRepeat();
    void pathologicalExpressionReplacesNothing();
    void tooComplexReportCountsWhatWasDone();
    void loneSurrogateIsMatchedAndKept_data();
    void loneSurrogateIsMatchedAndKept();
    void unattendedPassAgreesWithStaticReplace_data();
    void unattendedPassAgreesWithStaticReplace();
    void backwardPassFollowsLastIndexOf_data();
    void backwardPassFollowsLastIndexOf();

    void promptedStopsAtMatchUntilAnswered();
    void promptAsksWithExpandedReplacement_data();
    void promptAsksWithExpandedReplacement();
    void expansionBeforeAnyExpressionSearchUsesEmptyMatch();
    void promptHasItsButtons();
    void replaceAllTurnsPromptingOff();
    void skipOnLastMatchEndsPass();
    void replaceBackwardAtStartEndsWithoutSearching();
    void skipBackwardAtStartKeepsDataUntilNextStep();
    void closedPromptHandlesOnePressAndGoes();
    void replaceWithoutPendingMatchReportsNothing();
    void skipFromExtremeStartsStaysInsideText();

    void shouldRestartAsksWhilePrompting_data();
    void shouldRestartAsksWhilePrompting();
    void finalReportCountsReplacements_data();
    void finalReportCountsReplacements();
    void resetCountsClearsBothCounts();
    void restartQuestionIsTranslated();

private:
    // A new widget for each row, given to each TylReplace as the parent for its prompt and message
    // boxes. The QPointer turns null once cleanup() has deleted it.
    QPointer<QWidget> m_parent;
};

void TestTylReplace::init()
{
    m_parent = new QWidget;
}

void TestTylReplace::cleanup()
{
    delete m_parent;
    // Objects released with deleteLater() go only when this event is delivered. Forcing it here,
    // for all objects of the thread, keeps an old prompt from reaching into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A box still open at this point means that a test did not answer it.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestTylReplace::staticReplaceExpandsReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("index");
    QTest::addColumn<long>("options");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("inserted");

    const long rx = Regex | Expand | Case;
    // Group 2, group 1 and the whole match give b, a and ab, so [baab] goes in at 2. It has six
    // characters, and the next search starts at 2 + 6 = 8.
    QTest::newRow("whole match and groups") << "x ab y"
                                            << "(a)(b)"
                                            << "[\\2\\1\\0]" << 0 << rx << "x [baab] y" << 8 << 6;
    // A reference has one digit: \10 is group 1 and a literal 0, even though a tenth group exists
    // here.
    QTest::newRow("ten groups: \\10 is group 1 and 0") << "abcdefghij"
                                                       << "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)"
                                                       << "\\10" << 0 << rx << "a0" << 2 << 2;
    QTest::newRow("one group: \\12 is group 1 and 2") << "ab"
                                                      << "(a)b"
                                                      << "\\12" << 0 << rx << "a2" << 2 << 2;
    // There are just two groups, so \3 is left as the two characters it was written with.
    QTest::newRow("reference above the count stays") << "ab"
                                                     << "(a)(b)"
                                                     << "\\3" << 0 << rx << "\\3" << 2 << 2;
    // Group 1 holds the characters \2. Putting them in for \1 creates a new reference, which is
    // then expanded to group 2, x.
    QTest::newRow("inserted text is expanded later") << "\\2x"
                                                     << "(..)(x)"
                                                     << "\\1" << 0 << rx << "x" << 1 << 1;
    // The replacement is two backslashes and a 1. The first backslash stays as it is; the second
    // forms \1 with the digit and becomes a.
    QTest::newRow("no escape for backslashes") << "ab"
                                               << "(a)b"
                                               << "\\\\1" << 0 << rx << "\\a" << 2 << 2;
    QTest::newRow("group not taking part is empty") << "b"
                                                    << "(a)?b"
                                                    << "<\\1>" << 0 << rx << "<>" << 2 << 2;
    // A plain match knows only \0, so \1 stays literal. AB twice and those two characters make
    // six, and 1 + 6 gives 7. The pattern ab finds AB because case is not asked for.
    QTest::newRow("plain: \\0 is the match") << "xABy"
                                             << "ab"
                                             << "\\0\\0\\1" << 0 << Expand << "xABAB\\1y" << 7 << 6;
    QTest::newRow("expansion off: \\0 literal") << "xab"
                                                << "(a)b"
                                                << "\\0\\1" << 0 << Regex << "x\\0\\1" << 5 << 4;
    // An empty match replaced by nothing returns the index it was given, so a caller's loop has to
    // step on by itself or it would never end.
    QTest::newRow("empty pattern stays at index") << "abc"
                                                  << ""
                                                  << "" << 1 << 0L << "abc" << 1 << 0;
    // The last b is at 3. The return value 2 is where the next backward search starts.
    QTest::newRow("backward returns one before") << "abab"
                                                 << "b"
                                                 << "XY" << 4 << Backward << "abaXY" << 2 << 2;
    // Here -1 does not mean that nothing was found: the match at 0 was replaced and there is
    // nothing further back. The inserted count tells the two apart, since it stays untouched when
    // there is no match.
    QTest::newRow("backward at 0 returns -1 after replacing")
        << "ab"
        << "a"
        << "X" << 0 << Backward << "Xb" << -1 << 1;
}

void TestTylReplace::staticReplaceExpandsReferences()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(int, index);
    QFETCH(long, options);
    QFETCH(QString, result);
    // No row expects this value, so an argument that is left unwritten shows up.
    int inserted = -7;
    QTEST(TylReplace::replace(text, pattern, replacement, index, options, &inserted), "next");
    QCOMPARE(text, result);
    QTEST(inserted, "inserted");
}

void TestTylReplace::staticReplaceWithoutMatchTouchesNothing_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<long>("options");
    QTest::newRow("plain") << "zz" << 0L;
    QTest::newRow("regex") << "z+" << (Regex | Expand);
    // The text contains a( literally, so falling back from the broken expression to a plain search
    // would find it and fail this row.
    QTest::newRow("invalid regex") << "a(" << Regex;
    QTest::newRow("invalid regex backward") << "a(" << (Regex | Backward);
}

void TestTylReplace::staticReplaceWithoutMatchTouchesNothing()
{
    QFETCH(QString, pattern);
    QFETCH(long, options);
    QString text = QStringLiteral("a(b");
    int inserted = -7;
    QCOMPARE(TylReplace::replace(text, pattern, QStringLiteral("x"), 0, options, &inserted), -1);
    QCOMPARE(text, QStringLiteral("a(b"));
    QCOMPARE(inserted, -7);
}

void TestTylReplace::unattendedReplacesEveryMatchOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<long>("options");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("count");

    // The search goes on behind the inserted text. If it looked at that text again, each new aa
    // would match and the pass would not end.
    QTest::newRow("inserted text is not searched again") << "aaa"
                                                         << "a"
                                                         << "aa" << Case << "aaaaaa" << 3;
    // Insertions happen at 0, 2 and 4: each step passes the inserted x and one character of the
    // text.
    QTest::newRow("empty pattern steps past insertions") << "ab"
                                                         << ""
                                                         << "x" << 0L << "xaxbx" << 3;
    QTest::newRow("backward from the end") << "aXa"
                                           << "a"
                                           << "b" << (Backward | Case) << "bXb" << 2;
    QTest::newRow("regex groups") << "k=v; a=b"
                                  << "(\\w)=(\\w)"
                                  << "\\2=\\1" << (Regex | Expand) << "v=k; b=a" << 2;
    // Going backward must still take 22 as one match, not just its last digit.
    QTest::newRow("regex backward") << "a1b22c"
                                    << "\\d+"
                                    << "#" << (Regex | Backward) << "a#b#c" << 2;
    QTest::newRow("shrinking to nothing") << "abab"
                                          << "b"
                                          << "" << 0L << "aa" << 2;
}

void TestTylReplace::unattendedReplacesEveryMatchOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(long, options);
    TylReplace replace(pattern, replacement, options, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(text, -1);
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    // Each signal carries the whole text, so the last one holds the result of the pass.
    QTEST(replaced.last().first().toString(), "result");
    QTEST(replace.numReplacements(), "count");
    QCOMPARE(replaced.size(), replace.numReplacements());
    QCOMPARE(replace.index(), -1);
    // Matches replaced without asking are counted as replacements alone; the match count stays 0.
    QCOMPARE(replace.numMatches(), 0);
}

void TestTylReplace::unattendedReportsEachReplacementBeforeCounting()
{
    TylReplace replace(QStringLiteral("a"), QStringLiteral("aa"), Case, m_parent);
    QList<Replacement> *seen = record(replace);
    replace.setData(QStringLiteral("aXa"), 0);
    replace.replace();
    // The signal comes before the object counts, so the first entry still reads 0 and the second
    // 1. The second a stood at 2 in the given text and is reported at 3, moved on by the one
    // character that the first replacement added.
    const QList<Replacement> expected{{QStringLiteral("aaXa"), 0, 2, 1, 0, 0},
                                      {QStringLiteral("aaXaa"), 3, 2, 1, 1, 3}};
    QCOMPARE(*seen, expected);
}

// An expression that matches the empty string would otherwise match again
// right after each insertion and never finish.
void TestTylReplace::emptyMatchOfExpressionDoesNotRepeat()
{
    TylReplace replace(QStringLiteral("x*"), QStringLiteral("-"), Regex, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(QStringLiteral("ab"), 0);
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    // The expression matches nothing at 0, before b and at the end, which gives three insertions.
    // After each, the search goes on one character further, not right behind the dash.
    QCOMPARE(replaced.last().first().toString(), QStringLiteral("-a-b-"));
    QCOMPARE(replace.numReplacements(), 3);
}

// The pass keeps a compiled expression and skips the engine's text check
// where it can; it must replace exactly what a loop of static calls does.
void TestTylReplace::unattendedPassAgreesWithStaticReplace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<long>("options");

    // Nine UTF-16 code units, but six characters: three letters and three surrogate pairs. A pass
    // that mixed up the two ways of counting would miss or split a match.
    const QString pairs = QString::fromUtf16(u"a\U0001F600b\U0001F600\U0001F600c");
    QString lone = QStringLiteral("ab ab ab");
    // Puts a low surrogate without its high half between a and b of the second word, which makes
    // the text ill-formed UTF-16.
    lone.insert(4, QChar(0xDC00));
    // Each row is built twice, once for each direction, with the direction bit already part of rx.
    for (const long direction : {0L, Backward}) {
        const char *way = direction ? "backward" : "forward";
        const long rx = direction | Regex | Expand;
        QTest::addRow("%s groups", way) << "k=v; a=b"
                                        << "(\\w)=(\\w)"
                                        << "\\2=\\1" << rx;
        QTest::addRow("%s lookahead", way) << "aaab"
                                           << "a(?=a)"
                                           << "\\0\\0" << rx;
        QTest::addRow("%s over pairs", way) << pairs << "."
                                            << "<\\0>" << rx;
        // \C matches a single code unit, so a pair is removed in two steps and the text is
        // ill-formed in between.
        QTest::addRow("%s halves of a pair", way) << pairs << "\\C"
                                                  << "" << rx;
        QTest::addRow("%s lone surrogate", way) << lone << "b"
                                                << "\\0\\0" << rx;
        // Removing the second x joins the two halves into one valid pair, so the text changes from
        // ill-formed to well-formed during the pass.
        QTest::addRow("%s making a pair", way) << QString::fromUtf16(u"x\xd83dx\xde00") << "x"
                                               << "" << rx;
        QTest::addRow("%s empty matches", way) << "abc"
                                               << "x*"
                                               << "-" << rx;
        // Edits before the middle move the head, later ones the tail.
        QTest::addRow("%s growing on both sides", way) << "ab ab ab ab ab ab ab ab"
                                                       << "b"
                                                       << "\\0\\0\\0" << rx;
        QTest::addRow("%s shrinking on both sides", way) << "abbb abbb abbb abbb abbb"
                                                         << "b+"
                                                         << "-" << rx;
        QTest::addRow("%s making a pair at the head", way)
            << QString::fromUtf16(u"x\xd83dx\xde00") + QStringLiteral(" ").repeated(12) << "x"
            << "" << rx;
        // The replacement is itself half a pair, so text that starts well-formed no longer is
        // after the first match.
        QTest::addRow("%s inserting a lone half", way)
            << "a.a.a"
            << "(?<=.)a|a" << QString(QChar(0xD800)) << rx;
        // What a replacement puts just before the next search decides its matches.
        QTest::addRow("%s whole words next to a replacement", way)
            << "--x-- --"
            << "-"
            << "a" << (direction | Whole | Case);
        // Once the first x is y, the next one is not at a line start and is left alone. The x
        // after the line feed is replaced, as ^ also matches at inner lines.
        QTest::addRow("%s no line start after a replacement", way) << "xxx\nx"
                                                                   << "^x"
                                                                   << "y" << rx;
        // Going forward, each inserted line feed turns the following x into the start of a line,
        // so the pass continues through all three. Going backward, only the x at 0 qualifies.
        QTest::addRow("%s line start made by a replacement", way) << "xxx"
                                                                  << "^x"
                                                                  << "\n"
                                                                  << rx;
        // The inserted y forms one word with the x behind it, so the forward pass ends after one
        // match. In the row after this, a space keeps each next x at a word start.
        QTest::addRow("%s no boundary after a replacement", way) << "xxx"
                                                                 << "\\bx"
                                                                 << "y" << rx;
        QTest::addRow("%s boundary made by a replacement", way) << "xxx"
                                                                << "\\bx"
                                                                << " " << rx;
        // A match that ended at the end of the text saw nothing after it;
        // what a replacement puts there later can undo its closing boundary.
        QTest::addRow("%s boundary at the end undone by a replacement", way)
            << "a"
            << "a?"
            << "a" << (rx | Whole | Case);
        QTest::addRow("%s plain empty pattern", way) << "ab"
                                                     << ""
                                                     << "-" << direction;
        QTest::addRow("%s plain, case-insensitive", way) << "aBa AbA"
                                                         << "ab"
                                                         << "x" << direction;
    }
}

void TestTylReplace::unattendedPassAgreesWithStaticReplace()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(long, options);
    const bool backward = options & Backward;
    QStringList expected;
    QString reference = text;
    // The backward start is the size, one behind the last character, so an empty match at the very
    // end is covered too. The position -1 ends the loop in either direction.
    for (int pos = backward ? int(text.size()) : 0; pos != -1;) {
        int matched = 0;
        // The match is looked up separately because the static replace() returns -1 both without a
        // match and after a backward match at 0, and it does not tell the length of the match.
        const int found = TylFind::find(reference, pattern, pos, options, &matched, nullptr);
        if (found == -1)
            break;
        int inserted = 0;
        TylReplace::replace(reference, pattern, replacement, pos, options, &inserted);
        expected.append(reference);
        // Forward goes behind the insertion, and one further after an empty match: in ab with an
        // empty pattern and a dash, 0 + 1 + 1 = 2 is the place behind a. Backward goes to one
        // before the match, so a match at 0 gives -1 and ends the loop.
        pos = backward ? found - 1 : found + inserted + (matched == 0 ? 1 : 0);
    }

    TylReplace replace(pattern, replacement, options, m_parent);
    QStringList texts;
    // With this receiver the pass has to produce the full text at each match. mirroredPass() below
    // runs the same pass without one, and both routes must agree with the reference.
    connect(&replace, &TylReplace::textReplaced, this,
            [&texts](const QString &after) { texts.append(after); });
    replace.setData(text, -1);
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    // Compares the text after each replacement, so a wrong order shows even where the final text
    // happens to be right.
    QCOMPARE(texts, expected);
    QCOMPARE(mirroredPass(text, pattern, replacement, options, m_parent), expected);
}

// Each backward step replaces what QString::lastIndexOf() finds in the text
// as the earlier steps left it: the last of the successive matches from the
// start, which may overlap or run into a replacement made after it.
void TestTylReplace::backwardPassFollowsLastIndexOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");

    // Counted from the start, aaa holds the single match at 0, since the next one would begin at 2
    // with one character left. The result is therefore Xa and not aX.
    QTest::newRow("overlapping: the first of two") << "aaa"
                                                   << "aa"
                                                   << "X";
    // The empty matches are taken at 3, 2, 1 and 0, which ends in -a-b-c-.
    QTest::newRow("empty everywhere") << "abc"
                                      << "x*"
                                      << "-";
    QTest::newRow("empty between non-empty") << "aab"
                                             << "a*"
                                             << "a";
    // The match at 2 goes first and gives abbb. The next match, at 0, then takes all four
    // characters, inserted ones included, and leaves bb.
    QTest::newRow("growing into the replacement") << "abab"
                                                  << "ab*"
                                                  << "bb";
    // At first neither a is followed by b. Each replaced X makes the a before it match: aXaX,
    // aXab, aXbb, abbb, bbbb.
    QTest::newRow("looking ahead into the replacement") << "aXaX"
                                                        << "a(?=b)|X"
                                                        << "b";
    QTest::newRow("lazy and empty") << "aaa"
                                    << "a*?"
                                    << "-";
    QTest::newRow("empty alternative first") << "abcb"
                                             << "|b"
                                             << "<>";
    QTest::newRow("looking behind") << "abab"
                                    << "(?<=a)b"
                                    << "a";
    QTest::newRow("empty over surrogate pairs")
        << QString::fromUtf16(u"\U0001F600a\U0001F600") << "x*"
        << "-";
    QTest::newRow("line starts") << "a\nb\n"
                                 << "^"
                                 << ">";
    QTest::newRow("greedy to the line end") << "ab\ncd ab"
                                            << "b.*"
                                            << "B\n";
    // After the x at 301 the next match back starts at 0, so a search that looked back over a
    // short stretch only would miss it.
    QTest::newRow("far from each other")
        << QStringLiteral("x") + QString(300, QLatin1Char('.')) + QStringLiteral("x") << "x[^x]*"
        << "xx";
}

void TestTylReplace::backwardPassFollowsLastIndexOf()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    // The reference has to match like the expression inside TylReplace. Multi-line mode is
    // therefore set just for patterns that begin with ^ or end with $, and case is left alone
    // because the pass asks for it.
    QRegularExpression::PatternOptions patternOptions =
        QRegularExpression::UseUnicodePropertiesOption;
    if (pattern.startsWith(QLatin1Char('^')) || pattern.endsWith(QLatin1Char('$')))
        patternOptions |= QRegularExpression::MultilineOption;
    const QRegularExpression expression(pattern, patternOptions);
    QStringList expected;
    QString reference = text;
    // Must be a signed type: a match at 0 sets it to -1, which ends the loop. Handed on, -1 would
    // make lastIndexOf() count from the end and start over.
    for (qsizetype from = reference.size(); from >= 0;) {
        QRegularExpressionMatch match;
        const qsizetype at = reference.lastIndexOf(expression, from, &match);
        if (at < 0)
            break;
        reference.replace(at, match.capturedLength(0), replacement);
        expected.append(reference);
        from = at - 1;
    }

    const long options = Regex | Case | Backward;
    TylReplace replace(pattern, replacement, options, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(text, -1);
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    QStringList texts;
    for (const QList<QVariant> &signal : replaced)
        texts.append(signal.first().toString());
    QCOMPARE(texts, expected);
    QCOMPARE(mirroredPass(text, pattern, replacement, options, m_parent), expected);
}

void TestTylReplace::pathologicalExpressionReplacesNothing()
{
    // The nested repeats can split the run of a in a huge number of ways, and the b keeps $ from
    // matching, so the engine reaches its limit and gives up.
    const QString text = QString(100000, QLatin1Char('a')) + QLatin1Char('b');
    const QString pattern = QStringLiteral("(a+)+$");
    QString copy = text;
    int inserted = -1;
    // The static call answers this like a missing match: it returns -1 and leaves text and count
    // as they were.
    QCOMPARE(TylReplace::replace(copy, pattern, QStringLiteral("x"), 0, Regex, &inserted), -1);
    QCOMPARE(inserted, -1);
    for (const long direction : {0L, Backward}) {
        TylReplace replace(pattern, QStringLiteral("x"), Regex | direction, m_parent);
        QSignalSpy replaced(&replace, &TylReplace::textReplaced);
        replace.setData(text, -1);
        QCOMPARE(replace.replace(), int(TylFind::NotFound));
        QCOMPARE(replaced.size(), 0);
        // Not "No text was replaced.": the text was never searched to its end.
        ModalAnswerer answer(QDialogButtonBox::Ok);
        // The pass neither prompts nor starts at the cursor, so a report with an OK button comes
        // up in place of a question, and the answer is false.
        QVERIFY(!replace.shouldRestart(false, true));
        QVERIFY(answer.answered());
        QCOMPARE(answer.text(),
                 QStringLiteral("<qt>The regular expression '<b>(a+)+$</b>' is too complex to "
                                "search this text.</qt>"));
    }
}

// Replacements made before the engine gave up are reported with it.
void TestTylReplace::tooComplexReportCountsWhatWasDone()
{
    // The first line, aa, matches and becomes x. The second, thirty times a and then b, makes the
    // engine give up, so the report has to hold both the one replacement and the failure.
    const QString text = QStringLiteral("aa\n") + QString(30, QLatin1Char('a')) + QLatin1Char('b');
    TylReplace replace(QStringLiteral("^(a+)+$"), QStringLiteral("x"), Regex, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(text, 0);
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    QCOMPARE(replaced.size(), 1);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    replace.displayFinalDialog();
    QCOMPARE(answer.text(),
             QStringLiteral("<qt>1 replacement done.<br><br>The regular expression "
                            "'<b>^(a+)+$</b>' is too complex to search this text.</qt>"));
}

// The expression sees a lone surrogate as U+FFFD; the replacement still
// writes, and keeps, the text's own code units.
void TestTylReplace::loneSurrogateIsMatchedAndKept_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");

    const QString lone(QChar(0xD800));
    QTest::newRow("match before it") << "world"
                                     << "earth" << QStringLiteral("hello earth ") + lone;
    QTest::newRow("group taking it in")
        << "(\\S)$"
        << "[\\1]" << QStringLiteral("hello world [") + lone + QStringLiteral("]");
}

void TestTylReplace::loneSurrogateIsMatchedAndKept()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    const QString text = QStringLiteral("hello world ") + QChar(0xD800);
    for (const long direction : {0L, Backward}) {
        TylReplace replace(pattern, replacement, Regex | Expand | direction, m_parent);
        QSignalSpy replaced(&replace, &TylReplace::textReplaced);
        replace.setData(text, -1);
        QCOMPARE(replace.replace(), int(TylFind::NotFound));
        QCOMPARE(replaced.size(), 1);
        QTEST(replaced.last().first().toString(), "result");
        QString copy = text;
        int inserted = 0;
        // A static backward call must be given the end of the text, 13 here, where setData() above
        // takes -1 for it.
        TylReplace::replace(copy, pattern, replacement, direction ? int(text.size()) : 0,
                            Regex | Expand | direction, &inserted);
        QTEST(copy, "result");
    }
}

void TestTylReplace::promptedStopsAtMatchUntilAnswered()
{
    TylReplace replace(QStringLiteral("b"), QStringLiteral("c"), Ask, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    bool promptVisibleAtFound = false;
    // Asks for the existing prompt without making one, at the very moment of the signal. The
    // prompt must already be up when a receiver hears of the match.
    connect(&replace, &TylFind::textFound, this,
            [&] { promptVisibleAtFound = replace.replaceNextDialog(false)->isVisible(); });
    QSignalSpy found(&replace, &TylFind::textFound);
    replace.setData(QStringLiteral("abab"), 0);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    // A second step without an answer must not move on: the same match is reported again with the
    // same arguments, the position stays at 1 and nothing is replaced.
    QCOMPARE(replace.replace(), int(TylFind::Found));
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0), found.at(1));
    QCOMPARE(found.at(0), (QVariantList{QStringLiteral("abab"), 1, 1}));
    QVERIFY(promptVisibleAtFound);
    QCOMPARE(replaced.size(), 0);
    QCOMPARE(replace.index(), 1);
}

void TestTylReplace::promptAsksWithExpandedReplacement_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<long>("options");
    QTest::addColumn<QString>("question");
    QTest::newRow("plain \\0") << "a<b>"
                               << "[\\0]" << Expand << "Replace 'a<b>' with '[a<b>]'?";
    // Group 1 is the bold tag itself, so the question has to show it twice in the replacement.
    QTest::newRow("regex group") << "a(<b>)"
                                 << "\\1\\1" << (Regex | Expand) << "Replace 'a<b>' with '<b><b>'?";
    QTest::newRow("unexpanded") << "a<b>"
                                << "\\0" << 0L << "Replace 'a<b>' with '\\0'?";
}

void TestTylReplace::promptAsksWithExpandedReplacement()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(long, options);
    TylReplace replace(pattern, replacement, options | Ask, m_parent);
    replace.setData(QStringLiteral("x a<b> y"), 0);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    auto *label = replace.replaceNextDialog(false)->findChild<QLabel *>();
    QTEST(label->text(), "question");
    // As rich text, the label would take the tag in the match for formatting and not show it.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// A match found as plain text and replaced after the options turned to
// regular expressions expands from the match object of no search: "\0" names
// its empty whole match.
void TestTylReplace::expansionBeforeAnyExpressionSearchUsesEmptyMatch()
{
    TylReplace replace(QStringLiteral("a"), QStringLiteral("[\\0]"), Ask | Expand, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(QStringLiteral("xay"), 0);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    // The match is still waiting when the options change. It was found as plain text, so no
    // expression has filled the groups: a at 1 gives way to the two brackets, two characters in
    // and one out.
    replace.setOptions(replace.options() | Regex);
    button(replace.replaceNextDialog(false), "replaceButton")->click();
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.first(), (QVariantList{QStringLiteral("x[]y"), 1, 2, 1}));
}

void TestTylReplace::promptHasItsButtons()
{
    TylReplace replace(QStringLiteral("a"), QString(), Ask, m_parent);
    // With false the call only looks and returns null if there is no prompt; with true it makes
    // one. Afterwards findNextDialog() returns the same object.
    QVERIFY(!replace.replaceNextDialog(false));
    QDialog *prompt = replace.replaceNextDialog(true);
    QCOMPARE(replace.findNextDialog(false), prompt);
    QCOMPARE(prompt->metaObject()->className(), "TylReplaceNextDialog");
    QCOMPARE(prompt->windowTitle(), QStringLiteral("Replace"));
    // replace() returns to its caller while the prompt waits for an answer, so the prompt can't be
    // modal.
    QVERIFY(!prompt->isModal());
    QCOMPARE(prompt->parentWidget(), m_parent.data());
    QCOMPARE(button(prompt, "allButton")->text(), QStringLiteral("&All"));
    QCOMPARE(button(prompt, "skipButton")->text(), QStringLiteral("&Skip"));
    QCOMPARE(button(prompt, "replaceButton")->text(), QStringLiteral("Replace"));
    QVERIFY(button(prompt, "replaceButton")->isDefault());
}

void TestTylReplace::replaceAllTurnsPromptingOff()
{
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Ask | Case, m_parent);
    QStringList order;
    connect(&replace, &TylFind::optionsChanged, this, [&] { order << QStringLiteral("options"); });
    // Plays the part of an application that answers findNext() with another step. By then the
    // waiting match is replaced, so the count is 1, and prompting is off, so this single call
    // replaces the other two without stopping.
    connect(&replace, &TylFind::findNext, this, [&] {
        order << QStringLiteral("next %1").arg(replace.numReplacements());
        QCOMPARE(replace.options(), Case);
        replace.replace();
    });
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(QStringLiteral("aaa"), 0);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    button(replace.replaceNextDialog(false), "allButton")->click();
    // The options change must be announced before findNext(). There is one findNext() in all,
    // because the unattended rest of the pass doesn't ask for further steps.
    QCOMPARE(order, (QStringList{QStringLiteral("options"), QStringLiteral("next 1")}));
    QCOMPARE(replace.numReplacements(), 3);
    QCOMPARE(replaced.last().first().toString(), QStringLiteral("bbb"));
    QVERIFY(replace.replaceNextDialog(false)->isVisible()); // neither closed nor hidden
}

void TestTylReplace::skipOnLastMatchEndsPass()
{
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Ask, m_parent);
    QSignalSpy next(&replace, &TylFind::findNext);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(QStringLiteral("xa"), 0);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    button(replace.replaceNextDialog(false), "skipButton")->click();
    QCOMPARE(next.size(), 1);
    // The match was at 1, so skipping it goes to 2, the end of the text. The next step finds
    // nothing there.
    QCOMPARE(replace.index(), 2);
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    QCOMPARE(replaced.size(), 0);
}

void TestTylReplace::replaceBackwardAtStartEndsWithoutSearching()
{
    CountingReplace replace(QStringLiteral("a"), QStringLiteral("bb"), Ask | Backward, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    QSignalSpy next(&replace, &TylFind::findNext);
    replace.setData(QStringLiteral("ax"), -1);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    QCOMPARE(replace.index(), 0);
    button(replace.replaceNextDialog(false), "replaceButton")->click();
    QCOMPARE(replaced.last(), (QVariantList{QStringLiteral("bbx"), 0, 2, 1}));
    QCOMPARE(next.size(), 1);
    // There is nothing before position 0, so the position becomes -1, yet findNext() has still
    // been sent. The step after it ends at once, with validations still at 1, and new data is then
    // needed.
    QCOMPARE(replace.index(), -1);
    QCOMPARE(replace.validations, 1);
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    QCOMPARE(replace.validations, 1);
    QVERIFY(replace.needData());
}

void TestTylReplace::skipBackwardAtStartKeepsDataUntilNextStep()
{
    // Skipping the match at 0 puts the position at -1 but does not finish the data by itself.
    // needData() turns true only after the following step has returned NotFound.
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Ask | Backward, m_parent);
    replace.setData(QStringLiteral("ax"), -1);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    button(replace.replaceNextDialog(false), "skipButton")->click();
    QCOMPARE(replace.index(), -1);
    QVERIFY(!replace.needData()); // the last step was a match
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    QVERIFY(replace.needData());
}

void TestTylReplace::closedPromptHandlesOnePressAndGoes()
{
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Ask, m_parent);
    QSignalSpy closed(&replace, &TylFind::dialogClosed);
    QSignalSpy next(&replace, &TylFind::findNext);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(QStringLiteral("aaa"), 0);
    replace.replace();
    QPointer<QDialog> prompt = replace.replaceNextDialog(false);
    prompt->reject(); // Escape or the Close button
    QCOMPARE(closed.size(), 1);

    // A prompt that the user closed returns with the next prompted step, but the press that
    // follows is its last: the replacement is made, findNext() is not sent and the prompt is
    // released.
    QCOMPARE(replace.replace(), int(TylFind::Found));
    QVERIFY(prompt->isVisible()); // a prompted step shows it again
    button(prompt, "replaceButton")->click();
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(next.size(), 0);
    QVERIFY(!replace.replaceNextDialog(false));
    // replaceNextDialog(false) returns null as soon as the prompt is released; the object itself
    // goes only when this event is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!prompt);
}

void TestTylReplace::replaceWithoutPendingMatchReportsNothing()
{
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Ask, m_parent);
    QSignalSpy replaced(&replace, &TylReplace::textReplaced);
    replace.setData(QStringLiteral("a"), 0);
    QCOMPARE(replace.replace(), int(TylFind::Found));
    button(replace.replaceNextDialog(false), "skipButton")->click();
    QCOMPARE(replace.replace(), int(TylFind::NotFound));
    // The prompt outlives the pass, so a press can arrive with no match waiting. It must neither
    // report nor count a replacement.
    button(replace.replaceNextDialog(false), "replaceButton")->click();
    button(replace.replaceNextDialog(false), "allButton")->click();
    QCOMPARE(replaced.size(), 0);
    QCOMPARE(replace.numReplacements(), 0);

    // New data leaves nothing pending either, although the position is inside the text.
    replace.setData(QStringLiteral("aa"), 0);
    button(replace.replaceNextDialog(false), "replaceButton")->click();
    QCOMPARE(replaced.size(), 0);

    // Nor does a prompt made before the first step.
    TylReplace fresh(QStringLiteral("a"), QStringLiteral("b"), Ask, m_parent);
    QSignalSpy freshReplaced(&fresh, &TylReplace::textReplaced);
    fresh.setData(QStringLiteral("xa"), 0);
    button(fresh.replaceNextDialog(true), "replaceButton")->click();
    QCOMPARE(freshReplaced.size(), 0);
    QCOMPARE(fresh.numReplacements(), 0);
}

void TestTylReplace::skipFromExtremeStartsStaysInsideText()
{
    for (const long direction : {0L, Backward}) {
        // At INT_MAX a step of +1, and at INT_MIN a step of -1, would overflow int unless the
        // start is first brought into the range of the text.
        for (const int start : {INT_MIN, INT_MAX}) {
            TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Ask | direction, m_parent);
            QSignalSpy replaced(&replace, &TylReplace::textReplaced);
            replace.setData(QStringLiteral("a"), -1);
            // This step makes the prompt whose buttons are pressed below. The setData() after it
            // drops the waiting match, so neither press may replace anything.
            QCOMPARE(replace.replace(), int(TylFind::Found));
            replace.setData(QStringLiteral("a"), start);
            button(replace.replaceNextDialog(false), "skipButton")->click();
            button(replace.replaceNextDialog(false), "replaceButton")->click();
            // Whether a match is left depends on direction and start. If there is one, its only
            // possible position in this text is 0.
            if (replace.find() == TylFind::Found)
                QVERIFY(replace.index() >= 0 && replace.index() < 1);
            QCOMPARE(replaced.size(), 0);
        }
    }
}

void TestTylReplace::shouldRestartAsksWhilePrompting_data()
{
    QTest::addColumn<long>("options");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("restart");
    QTest::newRow("prompting, restart") << Ask << "Restart" << true;
    QTest::newRow("prompting, stop") << Ask << "Stop" << false;
    // A pass from the cursor has not covered the text before it, so the question comes even
    // without prompting.
    QTest::newRow("from cursor, restart") << long(TylFind::StartAtCursor) << "Restart" << true;
}

void TestTylReplace::shouldRestartAsksWhilePrompting()
{
    QFETCH(long, options);
    QFETCH(QString, button);
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), options, m_parent);
    const auto boxParent = watchModalParent(this);
    ModalAnswerer answer(button);
    // The first argument, false, leaves it to the options whether to ask. The second, true, puts
    // the result line ahead of the question.
    QTEST(replace.shouldRestart(false, true), "restart");
    QVERIFY(answer.answered());
    QCOMPARE(
        answer.text(),
        QStringLiteral("No text was replaced.\nDo you want to restart search at the beginning?"));
    QCOMPARE(boxParent->data(), m_parent.data());
    // Asking must leave the options as they are, so that a restarted pass behaves like the first.
    QCOMPARE(replace.options(), options);
}

void TestTylReplace::finalReportCountsReplacements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << "xyz"
                          << "No text was replaced.";
    QTest::newRow("one") << "a"
                         << "1 replacement done.";
    QTest::newRow("two") << "aa"
                         << "2 replacements done.";
}

void TestTylReplace::finalReportCountsReplacements()
{
    QFETCH(QString, text);
    auto *source = new QWidget(m_parent);
    // The last argument is a second widget, so the check on the parent below can tell which of the
    // two the report uses.
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Backward, m_parent, source);
    replace.setData(text, -1);
    replace.replace();
    {
        const auto boxParent = watchModalParent(this);
        ModalAnswerer answer(QDialogButtonBox::Ok);
        // Without prompting or a cursor start there is no question, just the final report, and the
        // result is false.
        QVERIFY(!replace.shouldRestart(false, true));
        QVERIFY(answer.answered());
        QTEST(answer.text(), "message");
        QCOMPARE(boxParent->data(), m_parent.data()); // not the source dialog
    }
    ModalAnswerer answer(QStringLiteral("Stop"));
    // The first argument, true, forces the question even for this pass, and false as the second
    // leaves out the count. For a backward pass the wording turns round: it reached the beginning
    // and offers to go on from the end.
    replace.shouldRestart(true, false);
    QCOMPARE(answer.text(),
             QStringLiteral(
                 "Beginning of document reached.\nDo you want to restart search from the end?"));
}

void TestTylReplace::resetCountsClearsBothCounts()
{
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), 0, m_parent);
    // There is no prompt yet, so this checks that closing one is harmless then.
    replace.closeReplaceNextDialog();
    replace.setData(QStringLiteral("aa"), 0);
    // find() stops at the first a and leaves it in place. The replace() that follows starts from
    // that same match, so both are replaced and the count is 2.
    QCOMPARE(replace.find(), int(TylFind::Found));
    QCOMPARE(replace.numMatches(), 1);
    replace.replace();
    QCOMPARE(replace.numReplacements(), 2);
    replace.resetCounts();
    QCOMPARE(replace.numMatches(), 0);
    QCOMPARE(replace.numReplacements(), 0);
}

void TestTylReplace::restartQuestionIsTranslated()
{
    LanguageGuard language("xx");
    TylReplace replace(QStringLiteral("a"), QStringLiteral("b"), Ask, m_parent);
    // Chooses the button by its translated label, so the test also fails if the label stays
    // English.
    ModalAnswerer answer(QStringLiteral("Xrestart-button"));
    QVERIFY(replace.shouldRestart(true, true));
    QVERIFY(answer.text().startsWith(QLatin1String("Xno text was replaced.\n")));
}

QTEST_MAIN(TestTylReplace)
#include "tst_tylreplace.moc"

/*
 * Checks the word tokenizer in two ways. Fixed texts go through checkableWords and are compared
 * with word lists written by hand, which pins down what counts as a word. Other texts go through
 * both simpleWordSegments and wordSegments, and the two must find the same word parts. The simple
 * rules return an optional, and an empty one means they decline the text, so the tests also pin
 * down which texts they must accept and which they must decline.
 */
#include "wordtokenizer_p.h"

#include <QTest>

#include <random>

using Lexicor::WordRange;

namespace
{
QStringList wordsOf(const QString &text)
{
    QStringList words;
    for (const WordRange &word : Lexicor::checkableWords(text))
        words.append(text.mid(word.start, word.length));
    return words;
}

QStringList segmentTexts(const QString &text, const QList<WordRange> &segments)
{
    QStringList texts;
    for (const WordRange &segment : segments)
        texts.append(text.mid(segment.start, segment.length));
    return texts;
}

// The segments of the general rules that the ASCII rules are meant to find.
QList<WordRange> wordPartSegments(const QString &text)
{
    // Segments of spaces and punctuation are dropped here because the ASCII comparison takes the
    // simple result unfiltered.
    QList<WordRange> kept;
    for (const WordRange &segment : Lexicor::wordSegments(text)) {
        const QChar first = text.at(segment.start);
        if (first.isLetterOrNumber() || first == u'_')
            kept.append(segment);
    }
    return kept;
}

// The segments of both kinds of rules that may become words: those that
// start with a letter, a digit, a mark or a connector.
QStringList partsOf(const QString &text, const QList<WordRange> &segments)
{
    QStringList parts;
    for (const WordRange &segment : segments) {
        // Unlike wordPartSegments, this drops a segment starting with a number that is no decimal
        // digit, such as ½, and keeps one starting with a mark or with a connector other than the
        // underscore, such as U+203F.
        const QChar first = text.at(segment.start);
        if (first.isLetter() || first.isDigit() || first.isMark()
            || first.category() == QChar::Punctuation_Connector)
            parts.append(text.mid(segment.start, segment.length));
    }
    return parts;
}

// Whether the simple rules cover @p text and find what the full ones do.
bool simpleAgreesWithFull(const QString &text, bool *covered)
{
    const std::optional<QList<WordRange>> simple = Lexicor::simpleWordSegments(text);
    *covered = simple.has_value();
    // A declined text also returns true, since there is nothing to compare. Callers must look at
    // covered as well, or a tokenizer that declines everything would pass.
    return !simple || partsOf(text, *simple) == partsOf(text, Lexicor::wordSegments(text));
}
}

// Qt Test pairs a slot with its data by name: the rows of a test come from the slot with the same
// name plus _data, so both must be renamed together.
class TestWordTokenizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsCheckableWords_data();
    void findsCheckableWords();
    void asciiRulesAgreeWithUnicodeRules_data();
    void asciiRulesAgreeWithUnicodeRules();
    void simpleRulesAgreeWithUnicodeRules_data();
    void simpleRulesAgreeWithUnicodeRules();
    void simpleRulesAgreeOnRandomAlphabeticText();
    void otherScriptsNeedTheFullRules_data();
    void otherScriptsNeedTheFullRules();
};

void TestWordTokenizer::findsCheckableWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("sentence") << QStringLiteral("A speling test, don't stop.")
                              << QStringList{"A", "speling", "test", "don't", "stop"};
    // One digit anywhere rules out the whole word: no "abc" is left over from "abc1".
    QTest::newRow("digits skipped") << QStringLiteral("abc1 2nd x86 word") << QStringList{"word"};
    // "NASA" and "EU" are dropped for being all capitals, but the single capital "I" stays.
    QTest::newRow("abbreviations skipped")
        << QStringLiteral("NASA and the EU, I think") << QStringList{"and", "the", "I", "think"};
    // The path and query belong to the address, so neither "pth" nor "wrd" may show up.
    QTest::newRow("url skipped") << QStringLiteral("see https://exmple.org/pth?q=wrd now")
                                 << QStringList{"see", "now"};
    QTest::newRow("www skipped") << QStringLiteral("at www.exmple.com today")
                                 << QStringList{"at", "today"};
    QTest::newRow("www in capitals skipped")
        << QStringLiteral("at Www.Exmple.com today") << QStringList{"at", "today"};
    QTest::newRow("address after cyrillic")
        << QStringLiteral("см. https://exmple.org/пт") << QStringList{"см"};
    QTest::newRow("e-mail skipped")
        << QStringLiteral("mail jon.doe@exmple.com soon") << QStringList{"mail", "soon"};
    QTest::newRow("at sign alone kept")
        << QStringLiteral("meet @home") << QStringList{"meet", "home"};
    QTest::newRow("non-latin") << QStringLiteral("Добрый день, мир")
                               << QStringList{"Добрый", "день", "мир"};
    // The accent is a character of its own, so the word is five characters long and must not end
    // at the "e".
    QTest::newRow("combining mark")
        << QStringLiteral("cafe\u0301 ok") << QStringList{QStringLiteral("cafe\u0301"), "ok"};
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("punctuation only") << QStringLiteral("... -- !!") << QStringList{};
}

void TestWordTokenizer::findsCheckableWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(wordsOf(text), words);
}

void TestWordTokenizer::asciiRulesAgreeWithUnicodeRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophes") << QStringLiteral("don't 'quoted' it's' 'tis");
    QTest::newRow("full stops") << QStringLiteral("e.g. U.S.A. end. a..b .x");
    QTest::newRow("colons") << QStringLiteral("a:b a: :b 1:2");
    QTest::newRow("numbers") << QStringLiteral("3.14 1,000,000 2;3 4.a b.5");
    QTest::newRow("connectors") << QStringLiteral("snake_case _x y_ a_1 __");
    QTest::newRow("mixed") << QStringLiteral("abc123 1a2b a1.b a'1 1'a a.'b");
    QTest::newRow("spaces and symbols") << QStringLiteral("  tab\tnew-line (paren) [x]{y}<z>");
    QTest::newRow("edges") << QStringLiteral("'a a' .a a. :a a:");
}

void TestWordTokenizer::asciiRulesAgreeWithUnicodeRules()
{
    QFETCH(QString, text);
    // A declined text becomes an empty list here. Every row contains word parts, so that cannot
    // pass as agreement.
    QCOMPARE(segmentTexts(text, Lexicor::simpleWordSegments(text).value_or(QList<WordRange>())),
             segmentTexts(text, wordPartSegments(text)));
}

void TestWordTokenizer::simpleRulesAgreeWithUnicodeRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("cyrillic") << QStringLiteral("Добрый день, мир! Ёлка-палка «ёж» 2-й");
    QTest::newRow("greek with accents") << QStringLiteral("Καλημέρα κόσμε· ΑΘΗΝΑ ά ΐ");
    QTest::newRow("german") << QStringLiteral("Straße, Äpfel und Öl — 3½ süß");
    QTest::newRow("french apostrophes")
        << QStringLiteral("l’homme aujourd’hui l'eau ’quoted’ c‘est");
    QTest::newRow("catalan middle dot") << QStringLiteral("col·lecció il·lusió a·1 1·2");
    QTest::newRow("combining marks")
        << QStringLiteral("cafe\u0301 e\u0301\u0300 a\u0301'b 1\u0301.2 x_\u0301y");
    QTest::newRow("format characters")
        << QStringLiteral("soft\u00ADhyphen zero\u200Bspace join\u200Dhere wj\u2060x");
    QTest::newRow("spaces and dashes")
        << QStringLiteral("no\u00A0break em\u2003space a\u2013b a\u2014b a\u2026 „q“");
    // Some letters here are Cyrillic or Greek look-alikes of Latin ones; retyping the row in plain
    // Latin would leave it testing nothing.
    QTest::newRow("mixed scripts") << QStringLiteral("hоuse Pуthon ΑlphaΒeta 1е2");
    QTest::newRow("numbers") << QStringLiteral("3,14 1 000 1'000 1’000 ½");
    QTest::newRow("undertie connector") << QStringLiteral("a\u203Fb \u203Fx 1\u203F2");
    QTest::newRow("line separators") << QStringLiteral("a\u2028b\u2029c\u0085d");
}

void TestWordTokenizer::simpleRulesAgreeWithUnicodeRules()
{
    QFETCH(QString, text);
    bool covered = false;
    QVERIFY(simpleAgreesWithFull(text, &covered));
    // Needed after the check above, which a declined text passes too.
    QVERIFY(covered);
}

// Random text of letters, digits and punctuation of the alphabets the simple
// rules cover, with every other character of their blocks in between.
void TestWordTokenizer::simpleRulesAgreeOnRandomAlphabeticText()
{
    const QString common = QStringLiteral("aZ09_'.,;: !-");
    // The fixed seed repeats the same texts on every run with one standard library; the
    // distributions may map the numbers differently in another.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> length(1, 10);
    std::uniform_int_distribution<int> kind(0, 3);
    // The range stops right before the Hebrew block, which starts at 0x590. Neither this range nor
    // the next contains surrogates, so each value is a whole character.
    std::uniform_int_distribution<int> alphabet(0x80, 0x58F);
    std::uniform_int_distribution<int> punctuation(0x1E00, 0x206F);
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<int> ascii(0, int(common.size()) - 1);
    int coveredTexts = 0;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int i = length(random); i > 0; --i) {
            const int k = kind(random);
            // Kinds 0 and 1 pick ASCII, so about half the characters come from the common set and
            // a quarter from each of the other ranges.
            text += k < 2 ? common.at(ascii(random))
                          : QChar(char16_t(k == 2 ? alphabet(random) : punctuation(random)));
        }
        bool covered = false;
        // The failing text is shown as hex bytes, because many of these characters are invisible
        // or combine with their neighbours.
        QVERIFY2(simpleAgreesWithFull(text, &covered), text.toUtf8().toHex(' ').constData());
        coveredTexts += covered ? 1 : 0;
    }
    // More than half of the 20000 texts must really have been compared; otherwise the loop could
    // pass by declining.
    QVERIFY(coveredTexts > 10000);
}

void TestWordTokenizer::otherScriptsNeedTheFullRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("hebrew") << QStringLiteral("word שלום");
    QTest::newRow("han") << QStringLiteral("漢字 and kana カタカナ");
    QTest::newRow("emoji") << QStringLiteral("fine 😀 here");
    QTest::newRow("arabic-indic digits") << QStringLiteral("3 ٣.١");
    // Built from a QChar because a string literal cannot name a surrogate by its escape.
    QTest::newRow("lone surrogate") << QString(QChar(0xd800));
    // Here and in the next row the mark has no letter, digit or connector before it to attach to,
    // unlike in the "combining marks" row that the simple rules must accept.
    QTest::newRow("mark at the start") << QStringLiteral("\u0301abc");
    QTest::newRow("mark after a space") << QStringLiteral("ab \u0301cd");
}

void TestWordTokenizer::otherScriptsNeedTheFullRules()
{
    QFETCH(QString, text);
    // Only an empty optional passes; an empty list of segments would count as an answer and fail.
    QVERIFY(!Lexicor::simpleWordSegments(text));
}

// Runs without a GUI application, so no display is needed. The moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWordTokenizer)
#include "tst_wordtokenizer.moc"

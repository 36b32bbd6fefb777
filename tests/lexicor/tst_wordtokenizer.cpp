#include "wordtokenizer_p.h"

#include <QTest>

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
    QList<WordRange> kept;
    for (const WordRange &segment : Lexicor::wordSegments(text)) {
        const QChar first = text.at(segment.start);
        if (first.isLetterOrNumber() || first == u'_')
            kept.append(segment);
    }
    return kept;
}
}

class TestWordTokenizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsCheckableWords_data();
    void findsCheckableWords();
    void asciiRulesAgreeWithUnicodeRules_data();
    void asciiRulesAgreeWithUnicodeRules();
};

void TestWordTokenizer::findsCheckableWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("sentence") << QStringLiteral("A speling test, don't stop.")
                              << QStringList{"A", "speling", "test", "don't", "stop"};
    QTest::newRow("digits skipped") << QStringLiteral("abc1 2nd x86 word") << QStringList{"word"};
    QTest::newRow("abbreviations skipped")
        << QStringLiteral("NASA and the EU, I think") << QStringList{"and", "the", "I", "think"};
    QTest::newRow("url skipped") << QStringLiteral("see https://exmple.org/pth?q=wrd now")
                                 << QStringList{"see", "now"};
    QTest::newRow("www skipped") << QStringLiteral("at www.exmple.com today")
                                 << QStringList{"at", "today"};
    QTest::newRow("e-mail skipped")
        << QStringLiteral("mail jon.doe@exmple.com soon") << QStringList{"mail", "soon"};
    QTest::newRow("at sign alone kept")
        << QStringLiteral("meet @home") << QStringList{"meet", "home"};
    QTest::newRow("non-latin") << QStringLiteral("Добрый день, мир")
                               << QStringList{"Добрый", "день", "мир"};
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
    QCOMPARE(segmentTexts(text, Lexicor::asciiWordSegments(text)),
             segmentTexts(text, wordPartSegments(text)));
}

QTEST_GUILESS_MAIN(TestWordTokenizer)
#include "tst_wordtokenizer.moc"

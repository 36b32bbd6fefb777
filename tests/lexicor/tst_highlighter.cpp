/*
 * Checks which words the highlighter marks in a text editor and how little of the document it
 * touches in doing so. Each test fills the editor made by init(), attaches a Highlighter and
 * starts a pass with rehighlight(), or lets the event loop do it, and most then read the marks
 * back with markedWords(). Two small subclasses open up the inside: one logs the blocks that are
 * checked, the other refuses blocks. Signal spies on the document show which blocks a pass has
 * changed.
 */
#include "lexicorfixture.h"
#include "markedwords.h"

#include <lexicor/highlighter.h>
#include <lexicor/spellcheckdecorator.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using Lexicor::Highlighter;

namespace
{
// Logs the text of each block handed over for checking, then lets the base class do its work, so
// the marks come out as usual.
class CountingHighlighter : public Highlighter
{
public:
    using Highlighter::Highlighter;
    QStringList checkedBlocks;

protected:
    void highlightBlock(const QString &text) override
    {
        checkedBlocks.append(text);
        Highlighter::highlightBlock(text);
    }
};

// Refuses blocks that begin with a greater-than sign, as quoted lines in a mail do.
class QuoteSkippingDecorator : public Lexicor::SpellCheckDecorator
{
public:
    using SpellCheckDecorator::SpellCheckDecorator;
    bool isBlockSpellCheckable(const QString &blockText) override
    {
        return !blockText.startsWith(u'>');
    }
};
}

class TestHighlighter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void marksMisspelledWords();
    void firstPassRunsFromTheEventLoop();
    void marksWithColour_data();
    void marksWithColour();
    void skipsWordsThatAreNotWords();
    void wholePassIsNoEdit();
    void passChangesOnlyTheBlocksWhoseMarksChange();
    void typingRechecksOnlyTheChangedBlock();
    void honoursDecoratorBlockChoice();
    void switchesLanguage();
    void ignoredAndAddedWordsAreNoLongerMarked();
    void inactiveMarksNothing();
    void marksNothingWithoutDictionary();
    void suggestsForWord();
    void marksWhatNoneOfTheLanguagesAccepts_data();
    void marksWhatNoneOfTheLanguagesAccepts();

private:
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<QTextEdit> edit;
};

void TestHighlighter::init()
{
    settings = std::make_unique<SettingsGuard>();
    edit = std::make_unique<QTextEdit>();
    edit->resize(400, 300);
    // Shown, so that the document is laid out as in real use;
    // passChangesOnlyTheBlocksWhoseMarksChange() looks at laid-out lines.
    edit->show();
}

void TestHighlighter::cleanup()
{
    // The highlighters that tests keep on the stack are gone by now, as locals end with the test
    // function and before the editor.
    edit.reset();
    settings.reset();
}

void TestHighlighter::marksMisspelledWords()
{
    edit->setPlainText(QStringLiteral("A speling mistake.\nAll good here.\nanothr one"));
    Highlighter highlighter(edit.get());
    highlighter.setCurrentLanguage(QStringLiteral("en_US"));
    highlighter.rehighlight();
    QCOMPARE(markedWords(edit->document()), (QStringList{"speling", "anothr"}));
    QVERIFY(highlighter.isWordMisspelled(QStringLiteral("speling")));
    QVERIFY(!highlighter.isWordMisspelled(QStringLiteral("mistake")));
}

void TestHighlighter::firstPassRunsFromTheEventLoop()
{
    edit->setPlainText(QStringLiteral("A speling mistake."));
    CountingHighlighter highlighter(edit.get());
    // Building the highlighter marks nothing yet; the marks appear once QTRY_COMPARE lets the
    // event loop run.
    QVERIFY(markedWords(edit->document()).isEmpty());
    QTRY_COMPARE(markedWords(edit->document()), QStringList{"speling"});
    // The text is a single block, so one entry means that it was not checked twice.
    QCOMPARE(highlighter.checkedBlocks.size(), 1);
}

void TestHighlighter::marksWithColour_data()
{
    QTest::addColumn<QColor>("given");
    QTest::addColumn<QColor>("used");
    QTest::newRow("invalid means red") << QColor() << QColor(Qt::red);
    QTest::newRow("given colour") << QColor(Qt::blue) << QColor(Qt::blue);
}

void TestHighlighter::marksWithColour()
{
    QFETCH(QColor, given);
    QFETCH(QColor, used);
    edit->setPlainText(QStringLiteral("speling"));
    Highlighter highlighter(edit.get(), given);
    highlighter.rehighlight();
    // A syntax highlighter keeps its formats in the layout of a block and not in the document's
    // own character formats, so they are read from there.
    const QList<QTextLayout::FormatRange> ranges =
        edit->document()->firstBlock().layout()->formats();
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.first().format.underlineColor(), used);
}

void TestHighlighter::skipsWordsThatAreNotWords()
{
    edit->setPlainText(QStringLiteral("QXZT abc123 https://wrld.exmple/pth mail@exmple.org wrld"));
    Highlighter highlighter(edit.get());
    highlighter.rehighlight();
    // The capitals, the word with digits, the web address and the mail address are passed over. As
    // wrld also occurs inside the address, a single mark shows that only the free-standing one was
    // found.
    QCOMPARE(markedWords(edit->document()), QStringList{"wrld"});
}

void TestHighlighter::wholePassIsNoEdit()
{
    edit->setPlainText(QStringLiteral("One speling.\nTwo mistaks."));
    // Starts from an unmodified document, so the check below can blame nothing but the pass.
    edit->document()->setModified(false);
    Highlighter highlighter(edit.get());
    // As with any highlighter, a pass announces one change of the contents.
    QSignalSpy changed(edit->document(), &QTextDocument::contentsChanged);
    highlighter.rehighlight();
    QCOMPARE(markedWords(edit->document()).size(), 2);
    QVERIFY(!edit->document()->isModified());
    QVERIFY(!edit->document()->isUndoAvailable());
    QCOMPARE(changed.count(), 1);
}

namespace
{
// The numbers of the blocks that the document's changes since @p spy began
// covered: what a shown editor laid out again.
QList<int> changedBlocks(const QTextDocument *document, const QSignalSpy &spy)
{
    QList<int> blocks;
    for (const QList<QVariant> &change : spy) {
        const int position = change.at(0).toInt();
        const int added = change.at(2).toInt();
        // The arguments are position, characters removed and characters added. A change at 50 with
        // 10 added ends at character 59; with none added, qMax() keeps the end at the position
        // itself instead of one before it.
        const int last = document->findBlock(position + qMax(added, 1) - 1).blockNumber();
        for (int block = document->findBlock(position).blockNumber(); block <= last; ++block)
            blocks.append(block);
    }
    return blocks;
}
}

// Far apart, the blocks whose marks change are laid out again on their own,
// and the blocks between them not at all: opening a long document, or
// ignoring a word in it, costs the layout of the blocks it concerns.
void TestHighlighter::passChangesOnlyTheBlocksWhoseMarksChange()
{
    QStringList lines(400, QStringLiteral("the cat and the dog had a good day at home"));
    lines[10] = QStringLiteral("the cat wrnog");
    lines[200] = QStringLiteral("a speling mistake");
    lines[390] = QStringLiteral("a wrnog dog");
    edit->setPlainText(lines.join(u'\n'));
    QTextDocument *document = edit->document();
    Highlighter highlighter(edit.get());
    highlighter.setCurrentLanguage(QStringLiteral("en_US"));
    // Begins after the text and the language are set, so it sees the passes alone.
    QSignalSpy changes(document, &QTextDocument::contentsChange);
    highlighter.rehighlight();
    QCOMPARE(markedWords(document), (QStringList{"wrnog", "speling", "wrnog"}));
    // The three lines with mistakes lie far apart; one change spanning them would list the numbers
    // in between as well.
    QCOMPARE(changedBlocks(document, changes), (QList<int>{10, 200, 390}));

    changes.clear();
    highlighter.ignoreWord(QStringLiteral("wrnog"));
    QCOMPARE(markedWords(document), QStringList{"speling"});
    // Ignoring wrnog changes its two blocks, 10 and 390, at once and without a call to
    // rehighlight(). Block 200 keeps its mark and is not touched.
    QCOMPARE(changedBlocks(document, changes), (QList<int>{10, 390}));
    QVERIFY(document->findBlockByNumber(200).layout()->lineCount() > 0);

    changes.clear();
    highlighter.ignoreWord(QStringLiteral("absent"));
    highlighter.rehighlight();
    // Neither ignoring a word that does not occur nor repeating a pass with the same result may
    // announce a change.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(markedWords(document), QStringList{"speling"});

    highlighter.setActive(false);
    QVERIFY(markedWords(document).isEmpty());
    // By now speling in block 200 is the last mark left, so switching off has to change that block
    // alone.
    QCOMPARE(changedBlocks(document, changes), QList<int>{200});
    QVERIFY(!document->isUndoAvailable());
}

void TestHighlighter::typingRechecksOnlyTheChangedBlock()
{
    edit->setPlainText(QStringLiteral("first line\nsecond line\nthird line"));
    CountingHighlighter highlighter(edit.get());
    highlighter.rehighlight();
    // Forgets the first pass over the three lines, so that what follows comes from typing.
    highlighter.checkedBlocks.clear();
    QTextCursor cursor(edit->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit->setTextCursor(cursor);
    QTest::keyClicks(edit.get(), QStringLiteral(" wrng"));
    QCOMPARE(highlighter.checkedBlocks.last(), QStringLiteral("second line wrng"));
    // Each keystroke may check the block again with the word half typed, hence the comparison with
    // its beginning only.
    for (const QString &block : std::as_const(highlighter.checkedBlocks))
        QVERIFY(block.startsWith(QStringLiteral("second line")));
    QCOMPARE(markedWords(edit->document()), QStringList{"wrng"});
}

void TestHighlighter::honoursDecoratorBlockChoice()
{
    edit->setPlainText(QStringLiteral("> quoted speling\nown speling"));
    auto *decorator = new QuoteSkippingDecorator(edit.get());
    auto *highlighter = new Highlighter(edit.get());
    // The highlighter asks the decorator about a block during the pass, so the two must be joined
    // before rehighlight().
    decorator->setHighlighter(highlighter);
    // Makes the decorator the owner, so deleting it deletes the highlighter too.
    highlighter->setParent(decorator);
    highlighter->rehighlight();
    // The same misspelling stands in both lines, so the difference comes from the decorator's
    // choice.
    QVERIFY(markedWords(edit->document()->firstBlock()).isEmpty());
    QCOMPARE(markedWords(edit->document()->lastBlock()), QStringList{"speling"});
}

void TestHighlighter::switchesLanguage()
{
    DictionaryFolder folder;
    // Accepts the two words speling and mistake but not house, so the mark has to move from the
    // first word to the last when the language changes.
    folder.addDictionary(QStringLiteral("xx_TEST"), "SET UTF-8\n", "2\nspeling\nmistake\n");
    const DictionaryPathGuard path(folder.path(), DictionaryPathGuard::Fixtures);
    edit->setPlainText(QStringLiteral("speling mistake house"));
    Highlighter highlighter(edit.get());
    highlighter.setCurrentLanguage(QStringLiteral("en_US"));
    highlighter.rehighlight();
    QCOMPARE(markedWords(edit->document()), QStringList{"speling"});
    highlighter.setCurrentLanguage(QStringLiteral("xx_TEST"));
    QCOMPARE(highlighter.currentLanguage(), QStringLiteral("xx_TEST"));
    highlighter.rehighlight();
    QCOMPARE(markedWords(edit->document()), QStringList{"house"});
}

void TestHighlighter::ignoredAndAddedWordsAreNoLongerMarked()
{
    DictionaryFolder folder;
    folder.addDictionary(QStringLiteral("xx_TEST"), "SET UTF-8\n", "1\nword\n");
    const DictionaryPathGuard path(folder.path());
    edit->setPlainText(QStringLiteral("word Vantor Scrivane"));
    Highlighter highlighter(edit.get());
    highlighter.rehighlight();
    QCOMPARE(markedWords(edit->document()), (QStringList{"Vantor", "Scrivane"}));
    highlighter.ignoreWord(QStringLiteral("Vantor"));
    // Ignoring and adding take effect on the marks by themselves; no pass is asked for in between.
    QCOMPARE(markedWords(edit->document()), QStringList{"Scrivane"});
    highlighter.addWordToDictionary(QStringLiteral("Scrivane"));
    QVERIFY(markedWords(edit->document()).isEmpty());
}

void TestHighlighter::inactiveMarksNothing()
{
    edit->setPlainText(QStringLiteral("speling"));
    Highlighter highlighter(edit.get());
    highlighter.rehighlight();
    highlighter.setActive(false);
    QVERIFY(!highlighter.isActive());
    QVERIFY(markedWords(edit->document()).isEmpty());
    // Switching off affects direct questions about a word too, not just the marks.
    QVERIFY(!highlighter.isWordMisspelled(QStringLiteral("speling")));
    highlighter.setActive(true);
    // Switching on again brings the mark back without a call to rehighlight().
    QCOMPARE(markedWords(edit->document()), QStringList{"speling"});
}

void TestHighlighter::marksNothingWithoutDictionary()
{
    DictionaryFolder empty;
    const DictionaryPathGuard path(empty.path());
    edit->setPlainText(QStringLiteral("speling mistaks"));
    Highlighter highlighter(edit.get());
    highlighter.rehighlight();
    // With nothing to check against, words count as correct; otherwise the whole text would be
    // underlined.
    QVERIFY(markedWords(edit->document()).isEmpty());
    QVERIFY(highlighter.suggestionsForWord(QStringLiteral("speling")).isEmpty());
}

void TestHighlighter::suggestsForWord()
{
    Highlighter highlighter(edit.get());
    QVERIFY(highlighter.suggestionsForWord(QStringLiteral("speling"))
                .contains(QStringLiteral("spelling")));
    // The second argument limits the number of suggestions; the call above does without it.
    QCOMPARE(highlighter.suggestionsForWord(QStringLiteral("speling"), 2).size(), 2);
}

void TestHighlighter::marksWhatNoneOfTheLanguagesAccepts_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("english and german")
        << QStringList{"en_US", "de_DE"} << QStringList{"speling", "Fehlr"};
    QTest::newRow("english alone")
        << QStringList{"en_US"} << QStringList{"Haus", "speling", "Fehlr"};
    // Adding Russian and Greek leads to more marks, not fewer: Привт and λάθς are passed over
    // while no chosen language uses their script, and are checked once one does.
    QTest::newRow("english, russian and greek")
        << QStringList{"en_US", "ru_RU", "el_GR"}
        << QStringList{"Haus", "Привт", "λάθς", "speling", "Fehlr"};
}

void TestHighlighter::marksWhatNoneOfTheLanguagesAccepts()
{
    QFETCH(QStringList, languages);
    QFETCH(QStringList, marked);
    const DictionaryPathGuard path(multilingualFixtures(), DictionaryPathGuard::Fixtures);
    edit->setPlainText(QStringLiteral("The Haus is good.\nПривт мир, λάθς κόσμος.\n"
                                      "A speling and a Fehlr."));
    Highlighter highlighter(edit.get());
    highlighter.setCurrentLanguages(languages);
    highlighter.rehighlight();
    QCOMPARE(highlighter.currentLanguages(), languages);
    // With several languages set, the first of the list answers for the single-language getter.
    QCOMPARE(highlighter.currentLanguage(), languages.first());
    QCOMPARE(markedWords(edit->document()), marked);
    // One language again, as the editor sets it.
    highlighter.setCurrentLanguage(QStringLiteral("de_DE"));
    QCOMPARE(highlighter.currentLanguages(), QStringList{"de_DE"});
    highlighter.rehighlight();
    // German alone now finds fault with the English words but accepts Haus, and the Cyrillic and
    // Greek line is passed over again.
    QCOMPARE(markedWords(edit->document()),
             (QStringList{"The", "is", "good", "A", "speling", "and", "a", "Fehlr"}));
}

QTEST_MAIN(TestHighlighter)
#include "tst_highlighter.moc"

/*
 * Checks how TylRichTextEdit changes lists: by key, by the indent slots and by list style.
 * Documents are written and read in a compact notation: build() fills the editor from it, setUp()
 * adds the cursor or selection, and describe() turns the result back into a string to compare. In
 * "b:2c1" the text is b, the level 2, the style c and the list number 1; paragraphs with the same
 * number share a list, and an underscore is an empty paragraph. The last test replays operations
 * on a clone with ListReference and compares the two structures. Undo, focus and mode signals are
 * checked alongside.
 */
#include "documentstructure.h"
#include "listreference.h"
#include "richtextfixture.h"

#include <tylrichtextedit.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

#include <climits>
#include <functional>
#include <memory>

using ListNotation::build;
using ListNotation::describe;

using Operation = std::function<void(TylRichTextEdit *)>;
// Lets a std::function travel through the QVariant-based data table, so a row can carry the
// operation it runs.
Q_DECLARE_METATYPE(Operation)

class TestTylRichTextEditLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void levelChangesAllowed_data();
    void levelChangesAllowed();
    void listKeys_data();
    void listKeys();
    void secondBackspaceJoinsTheParagraphAbove();
    void levelSlots_data();
    void levelSlots();
    void decreaseLeavesParagraphsOutsideListsAlone();
    void listStyle_data();
    void listStyle();
    void noListKeepsTheParagraphsOwnFormat();
    void listOperationsAreOneUndoStep_data();
    void listOperationsAreOneUndoStep();
    void styleIndexesOutsideTheTableStillExportAndReload_data();
    void styleIndexesOutsideTheTableStillExportAndReload();
    void listsInsideATableCell();
    void operationsLeaveTheStepByStepStructure_data();
    void operationsLeaveTheStepByStepStructure();

private:
    // Rebuilds the document on each call, so a test may call it repeatedly. The offsets count from
    // the start of their own paragraph.
    void setUp(const QString &notation, int block, int offset, int anchorBlock = -1,
               int anchorOffset = 0);

    // Parent and owner of the editor; the pointer below is cleared together with it.
    std::unique_ptr<QWidget> window;
    TylRichTextEdit *editor = nullptr;
};

void TestTylRichTextEditLists::init()
{
    window = std::make_unique<QWidget>();
    editor = new TylRichTextEdit(window.get());
    editor->resize(400, 300);
    window->resize(400, 300);
    window->show();
    window->activateWindow();
    // Focus takes effect in an active window, and listStyle() checks hasFocus(). Waiting here
    // makes a window that never becomes active fail at its cause rather than in a later
    // comparison.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    editor->setFocus();
}

void TestTylRichTextEditLists::cleanup()
{
    window.reset();
    editor = nullptr;
}

// The document of @p notation with the cursor @p offset characters into paragraph @p block,
// selecting from the same kind of place in paragraph @p anchorBlock when given.
void TestTylRichTextEditLists::setUp(const QString &notation, int block, int offset,
                                     int anchorBlock, int anchorOffset)
{
    // Comes first because blockStart() reads the positions of the paragraphs just built.
    build(editor->document(), notation);
    const int position = blockStart(editor, block) + offset;
    // Without an anchor paragraph -1 is passed on, meaning no selection, and the anchor offset is
    // ignored.
    placeCursor(editor, position,
                anchorBlock < 0 ? -1 : blockStart(editor, anchorBlock) + anchorOffset);
}

void TestTylRichTextEditLists::levelChangesAllowed_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("anchorBlock");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<bool>("decrease");
    // Paragraphs 0 to 5. The item b is followed by the deeper c, and d returns to the list of a
    // and b.
    const QString list = QStringLiteral("intro a:1d0 b:1d0 c:2c1 d:1d0 outro");
    QTest::newRow("ordinary paragraph") << list << 0 << -1 << true << false;
    // A first item has nothing before it to nest under, so it cannot go deeper.
    QTest::newRow("first item") << list << 1 << -1 << false << true;
    // Decreasing is refused while a deeper item follows, since that item would lose its parent.
    QTest::newRow("item with a deeper item after it") << list << 2 << -1 << true << false;
    // Also the first of its own list, so it may go up but not further down, although b stands
    // above it.
    QTest::newRow("deeper item") << list << 3 << -1 << false << true;
    QTest::newRow("item after a deeper one") << list << 4 << -1 << true << true;
    QTest::newRow("last paragraph, outside") << list << 5 << -1 << true << false;
    QTest::newRow("selection: first block for increase, last for decrease")
        << list << 3 << 1 << false << true;
    // Level 0 can come from a loaded document. It is already below the lowest level the operations
    // produce, so there is nothing to decrease.
    QTest::newRow("list of level 0") << QStringLiteral("a:0d0 b:0d0") << 1 << -1 << true << false;
}

void TestTylRichTextEditLists::levelChangesAllowed()
{
    QFETCH(QString, notation);
    QFETCH(int, block);
    QFETCH(int, anchorBlock);
    QFETCH(bool, increase);
    QFETCH(bool, decrease);
    setUp(notation, block, 0, anchorBlock);
    QCOMPARE(editor->canIndentList(), increase);
    QCOMPARE(editor->canDedentList(), decrease);
}

void TestTylRichTextEditLists::listKeys_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    // The expected strings number the lists by first appearance, so a number may change without
    // the list itself having been replaced.
    const QString flat = QStringLiteral("alpha:1d0 beta:1d0 gamma:1d0");
    // The nested item gets a list of its own, number 1, and keeps its style d. The third item
    // stays in list 0 although the second has left it.
    QTest::newRow("tab nests the second item")
        << flat << 1 << 0 << int(Qt::Key_Tab) << "alpha:1d0 beta:2d1 gamma:1d0";
    // Where the list key does not apply, the key keeps its ordinary meaning and a tab character is
    // inserted.
    QTest::newRow("tab at the first item is not a list key")
        << flat << 0 << 0 << int(Qt::Key_Tab) << "\talpha:1d0 beta:1d0 gamma:1d0";
    QTest::newRow("tab inside an item's text is not a list key")
        << flat << 1 << 2 << int(Qt::Key_Tab) << "alpha:1d0 be\tta:1d0 gamma:1d0";
    // The paragraph leaves the list but its text stays, and the items on both sides still share
    // list 0.
    QTest::newRow("backspace takes a level-1 item out")
        << flat << 1 << 0 << int(Qt::Key_Backspace) << "alpha:1d0 beta gamma:1d0";
    QTest::newRow("backspace takes the last item out")
        << flat << 2 << 0 << int(Qt::Key_Backspace) << "alpha:1d0 beta:1d0 gamma";
    QTest::newRow("backspace inside an item's text deletes a letter")
        << flat << 1 << 2 << int(Qt::Key_Backspace) << "alpha:1d0 bta:1d0 gamma:1d0";
    // With a deeper item following, the toolkit's own Backspace acts. It takes the item out too,
    // but leaves the mark >1 in its paragraph format, which the editor's list key in the rows
    // above does not.
    QTest::newRow("backspace before a deeper item is not a list key")
        << QStringLiteral("alpha:1d0 beta:1d0 gamma:2c1") << 1 << 0 << int(Qt::Key_Backspace)
        << "alpha:1d0 beta>1 gamma:2c1";
    // The item goes up one level and joins list 0 instead of starting a third list between the
    // other two.
    QTest::newRow("backspace at a level-2 item joins the level above")
        << QStringLiteral("alpha:1d0 beta:2c1 gamma:1d0") << 1 << 0 << int(Qt::Key_Backspace)
        << "alpha:1d0 beta:1d0 gamma:1d0";
    QTest::newRow("return in an empty level-2 item joins the list above")
        << QStringLiteral("alpha:1d0 _:2c1 gamma:1d0") << 1 << 0 << int(Qt::Key_Return)
        << "alpha:1d0 _:1d0 gamma:1d0";
    // At level 1 there is no list above to join, so the empty item becomes an ordinary paragraph.
    // No new paragraph is added.
    QTest::newRow("return in an empty level-1 item ends the list")
        << QStringLiteral("alpha:1d0 _:1d0") << 1 << 0 << int(Qt::Key_Return) << "alpha:1d0 _";
    // The toolkit's own Return then takes the empty item out of its list.
    QTest::newRow("return in an empty item before a deeper one is not a list key")
        << QStringLiteral("alpha:1d0 _:1d0 gamma:2c1") << 1 << 0 << int(Qt::Key_Return)
        << "alpha:1d0 _ gamma:2c1";
    QTest::newRow("return in an item splits it")
        << flat << 1 << 2 << int(Qt::Key_Return) << "alpha:1d0 be:1d0 ta:1d0 gamma:1d0";
    // The earlier level-2 list of beta is not reused, because gamma, a shallower item, stands
    // between it and delta. Hence the new number 2.
    QTest::newRow("tab after a shallower item starts a new sub-list")
        << QStringLiteral("alpha:1d0 beta:2c1 gamma:1d0 delta:1d0") << 3 << 0 << int(Qt::Key_Tab)
        << "alpha:1d0 beta:2c1 gamma:1d0 delta:2d2";
    // Gamma and delta were children of beta and are now on its level. They join its list and take
    // over its style, so c becomes d.
    QTest::newRow("tab joins the children below")
        << QStringLiteral("alpha:1d0 beta:1d0 gamma:2c1 delta:2c1") << 1 << 0 << int(Qt::Key_Tab)
        << "alpha:1d0 beta:2d1 gamma:2d1 delta:2d1";
}

void TestTylRichTextEditLists::listKeys()
{
    QFETCH(QString, notation);
    QFETCH(int, block);
    QFETCH(int, offset);
    QFETCH(int, key);
    QFETCH(QString, expected);
    setUp(notation, block, offset);
    QTest::keyClick(editor, Qt::Key(key));
    QCOMPARE(describe(editor->document()), expected);
}

// The first Backspace takes beta out of the list and leaves the text; the second finds an ordinary
// paragraph and merges it with the item above, whose list it thereby enters.
void TestTylRichTextEditLists::secondBackspaceJoinsTheParagraphAbove()
{
    setUp(QStringLiteral("alpha:1d0 beta:1d0"), 1, 0);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(describe(editor->document()), QStringLiteral("alphabeta:1d0"));
}

void TestTylRichTextEditLists::levelSlots_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("anchorBlock");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("expected");
    // Generic lambdas convert to Operation, which fixes the type of e as a pointer to the editor.
    const Operation more = [](auto e) { e->indentListMore(); };
    const Operation less = [](auto e) { e->indentListLess(); };
    QTest::newRow("more on an ordinary paragraph")
        << QStringLiteral("intro") << 0 << 0 << -1 << more << "intro:1d0";
    // The selection reaches one character into a, so intro and a both go one level deeper. The
    // unselected b joins the level-1 list that intro has just started and takes its style, turning
    // c into d.
    QTest::newRow("more over a paragraph and a list")
        << QStringLiteral("intro a:1c0 b:1c0") << 1 << 1 << 0 << more << "intro:1d0 a:2c1 b:1d0";
    // The same document with the selection ending at offset 0 of a: only intro is raised, and a
    // and b are regrouped into its list.
    QTest::newRow("selection ending at a paragraph's start leaves it out")
        << QStringLiteral("intro a:1c0 b:1c0") << 1 << 0 << 0 << more << "intro:1d0 a:1d0 b:1d0";
    QTest::newRow("less from an ordinary paragraph to an item")
        << QStringLiteral("intro a:1d0 b:1d0") << 1 << 1 << 0 << less << "intro a b:1d0";
    // Lifting c out of the middle splits the sub-list: b keeps list 1, while d starts a separate
    // one, number 2, in the same style.
    QTest::newRow("less of a middle level-2 item joins the level-1 list")
        << QStringLiteral("a:1d0 b:2c1 c:2c1 d:2c1 e:1d0") << 2 << 0 << -1 << less
        << "a:1d0 b:2c1 c:1d0 d:2c2 e:1d0";
    // The level-1 items belong to three lists with the styles 1, a and A. Raising b regroups them,
    // and all take the list and style of the first, while d keeps its own style i.
    QTest::newRow("less renumbers the run across sub-lists")
        << QStringLiteral("a:110 b:2c1 c:1a2 d:2i3 e:1A4") << 1 << 0 << -1 << less
        << "a:110 b:110 c:110 d:2i1 e:110";
    // The selection ends at the start of d, so a, b and c each go up one level. With a out of the
    // list, b is now the first item of the run, and d follows its style c.
    QTest::newRow("less over a whole run") << QStringLiteral("a:1d0 b:2c1 c:3s2 d:1d0") << 3 << 0
                                           << 0 << less << "a b:1c0 c:2s1 d:1c0";
    // The child c was already at level 2. It is not pushed to level 3 but becomes a sibling of b,
    // in the same list.
    QTest::newRow("more takes the children along into the item's new level")
        << QStringLiteral("a:1d0 b:1d0 c:2c1 d:1d0") << 1 << 0 << -1 << more
        << "a:1d0 b:2d1 c:2d1 d:1d0";
    // A list that an earlier change split around an ordinary paragraph still
    // regroups around the changed item, not from its first item.
    QTest::newRow("less after a paragraph taken out of the list")
        << QStringLiteral("a:1d0 b c:1d0 d:2d1 e:1d0") << 3 << 0 << -1 << less
        << "a:1d0 b c:1d1 d:1d1 e:1d1";
}

void TestTylRichTextEditLists::levelSlots()
{
    QFETCH(QString, notation);
    QFETCH(int, block);
    QFETCH(int, offset);
    QFETCH(int, anchorBlock);
    QFETCH(Operation, operation);
    QFETCH(QString, expected);
    setUp(notation, block, offset, anchorBlock);
    operation(editor);
    QCOMPARE(describe(editor->document()), expected);
}

// A decrease leaves a paragraph that is in no list exactly as it was: no
// list appears, and none of its formats changes.
void TestTylRichTextEditLists::decreaseLeavesParagraphsOutsideListsAlone()
{
    editor->setHtml(QStringLiteral("<p align=\"center\" dir=\"rtl\">intro</p>"));
    // Taken after loading, so alignment and direction are part of the comparison.
    const QTextBlockFormat before = editor->document()->begin().blockFormat();
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->indentListLess();
    QCOMPARE(describe(editor->document()), QStringLiteral("intro"));
    QCOMPARE(editor->document()->begin().blockFormat(), before);
    // Not even an edit without effect may be recorded, since the user would then have an undo step
    // that does nothing.
    QVERIFY(!editor->document()->isUndoAvailable());
    // A decrease that changes nothing leaves the editor plain as well, unlike setListStyle(),
    // which announces rich mode even when there is no list to remove.
    QCOMPARE(spy.count(), 0);
}

void TestTylRichTextEditLists::listStyle_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("anchorBlock");
    // 0 stands for no list. The rows show 1 as d, 4 as 1, 5 as a and 7 as i in the notation.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal renumbers the whole list")
        << QStringLiteral("a:1d0 b:1d0 c:1d0") << 1 << -1 << 4 << "a:110 b:110 c:110";
    QTest::newRow("disc on an ordinary paragraph")
        << QStringLiteral("a") << 0 << -1 << 1 << "a:1d0";
    // The selection ends at the start of c, and c is still included. The level operations treat
    // such an end differently and leave that paragraph out.
    QTest::newRow("a style over ordinary paragraphs makes one list")
        << QStringLiteral("a b c") << 2 << 0 << 7 << "a:1i0 b:1i0 c:1i0";
    // The asked-for style gives way: b joins the list of a and takes its style s instead of the
    // one for index 6.
    QTest::newRow("a new list joins the list before it")
        << QStringLiteral("a:1s0 b") << 1 << -1 << 6 << "a:1s0 b:1s0";
    QTest::newRow("no list takes the selected items out")
        << QStringLiteral("a:1d0 b:1d0 c:1d0") << 1 << 0 << 0 << "a b c:1d0";
    QTest::newRow("no list on a paragraph outside lists")
        << QStringLiteral("a b:1d0") << 0 << -1 << 0 << "a b:1d0";
    // The selection starts in a, but the cursor is in c. The list under the cursor gets the new
    // style, while a stays an ordinary paragraph and b keeps its own.
    QTest::newRow("only the cursor's list changes style")
        << QStringLiteral("a b:1d0 c:2c1") << 2 << 0 << 5 << "a b:1d0 c:2a1";
}

void TestTylRichTextEditLists::listStyle()
{
    QFETCH(QString, notation);
    QFETCH(int, block);
    QFETCH(int, anchorBlock);
    QFETCH(int, index);
    QFETCH(QString, expected);
    setUp(notation, block, 0, anchorBlock);
    // Takes the focus away first, so that having it afterwards shows that setListStyle() gave it
    // back, as is needed when a toolbar had it.
    editor->clearFocus();
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->setListStyle(index);
    QCOMPARE(describe(editor->document()), expected);
    QVERIFY(editor->hasFocus());
    QCOMPARE(spy.count(), 1);
}

// "None" takes the paragraph out of its list and nothing else: alignment,
// direction and heading level stay.
void TestTylRichTextEditLists::noListKeepsTheParagraphsOwnFormat()
{
    editor->setHtml(QStringLiteral("<ul><li>a</li><li align=\"center\" dir=\"rtl\">b</li></ul>"));
    // A cursor made from a block stands at the start of that block, here the second item.
    QTextCursor cursor(editor->document()->findBlockByNumber(1));
    QTextBlockFormat heading;
    heading.setHeadingLevel(2);
    cursor.mergeBlockFormat(heading);
    editor->setTextCursor(cursor);
    // Read after the heading level is merged, so the expected format includes it. The two changes
    // below are what leaving a list means: no link to a list object and no indent.
    QTextBlockFormat expected = cursor.blockFormat();
    expected.setObjectIndex(-1);
    expected.setIndent(0);
    editor->setListStyle(0);
    const QTextBlock block = editor->document()->findBlockByNumber(1);
    QVERIFY(!block.textList());
    QCOMPARE(block.blockFormat(), expected);
    QCOMPARE(block.blockFormat().layoutDirection(), Qt::RightToLeft);
    QCOMPARE(block.blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(block.blockFormat().headingLevel(), 2);
}

void TestTylRichTextEditLists::listOperationsAreOneUndoStep_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::newRow("style") << Operation([](auto e) { e->setListStyle(4); });
    QTest::newRow("no list") << Operation([](auto e) { e->setListStyle(0); });
    QTest::newRow("more") << Operation([](auto e) { e->indentListMore(); });
    QTest::newRow("less") << Operation([](auto e) { e->indentListLess(); });
    QTest::newRow("tab") << Operation([](auto e) { QTest::keyClick(e, Qt::Key_Tab); });
    QTest::newRow("backspace") << Operation([](auto e) { QTest::keyClick(e, Qt::Key_Backspace); });
}

// On a list of 300 items, with the regrouping touching every one of them.
void TestTylRichTextEditLists::listOperationsAreOneUndoStep()
{
    QFETCH(Operation, operation);
    QStringList items;
    // Gives the repeating levels 1, 2, 1: i0 is 1d0, i1 is 2c1, i2 is 1d0 and i3 is 1d0 again. The
    // level-2 items share one list although level-1 items stand between them.
    for (int i = 0; i < 300; ++i)
        items << QStringLiteral("i%1:%2").arg(i).arg(i % 3 == 1 ? "2c1" : "1d0");
    // Two separate level-1 lists, regrouped into one by the operation.
    items[150] = QStringLiteral("i150:1s2");
    setUp(items.join(QLatin1Char(' ')), 150, 0);
    // Building the document may have left undo steps of its own, which would spoil the final
    // check.
    editor->document()->clearUndoRedoStacks();
    const QString before = describe(editor->document());
    operation(editor);
    // Without this check an operation that does nothing would pass, as the state before and after
    // undo would be equal anyway.
    QVERIFY(describe(editor->document()) != before);
    editor->undo();
    QCOMPARE(describe(editor->document()), before);
    QVERIFY(!editor->document()->isUndoAvailable());
}

void TestTylRichTextEditLists::styleIndexesOutsideTheTableStillExportAndReload_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("9") << 9;
    QTest::newRow("-1") << -1;
    QTest::newRow("largest int") << INT_MAX;
    // The most negative int has no positive counterpart in the type, so plainly negating the index
    // to get a style would overflow.
    QTest::newRow("smallest int") << INT_MIN;
}

void TestTylRichTextEditLists::styleIndexesOutsideTheTableStillExportAndReload()
{
    QFETCH(int, index);
    setUp(QStringLiteral("a b:1d0"), 0, 0);
    // The first call creates a list around the ordinary paragraph; the second, below, sets the
    // same style on a list that already exists.
    editor->setListStyle(index);
    QVERIFY(editor->document()->begin().textList());
    editor->setListStyle(index);
    QTextDocument reloaded;
    // The style may be unknown to the HTML export, but the paragraph has to come back as a list
    // item with its text unchanged.
    reloaded.setHtml(editor->toCleanHtml());
    QCOMPARE(reloaded.toPlainText(), QStringLiteral("a\nb"));
    QVERIFY(reloaded.begin().textList());
    // Renders the widget, which also paints the markers of the unknown style. The picture is not
    // compared; it is enough that drawing completes.
    editor->grab();
}

// The walks go from cell to cell like any other paragraphs, and the table stays whole.
void TestTylRichTextEditLists::listsInsideATableCell()
{
    editor->setHtml(QStringLiteral("<table><tr><td><ul><li>a</li><li>b</li></ul></td>"
                                   "<td>c</td></tr></table><p>after</p>"));
    const QString text = editor->document()->toPlainText();
    QTextCursor cursor = editor->textCursor();
    // The start of the found text is the start of the second item, where Tab and Backspace act as
    // list keys.
    cursor.setPosition(editor->document()->find(QStringLiteral("b")).selectionStart());
    editor->setTextCursor(cursor);
    QTest::keyClick(editor, Qt::Key_Tab);
    // Confirms that the item was nested before the remaining calls bring it back up, out of the
    // list and into one again.
    QCOMPARE(editor->textCursor().block().textList()->format().indent(), 2);
    editor->setListStyle(4);
    editor->indentListLess();
    QTest::keyClick(editor, Qt::Key_Backspace);
    editor->indentListMore();
    // The cursor is still in the table, which keeps its one row and two columns.
    QCOMPARE(editor->textCursor().currentTable()->rows(), 1);
    QCOMPARE(editor->textCursor().currentTable()->columns(), 2);
    // Backspace changed list membership only. Had it merged paragraphs, or Tab inserted a
    // character, the text would differ.
    QCOMPARE(editor->document()->toPlainText(), text);
}

void TestTylRichTextEditLists::operationsLeaveTheStepByStepStructure_data()
{
    QTest::addColumn<QString>("notation");
    QTest::newRow("flat") << QStringLiteral("a:1d0 b:1d0 c:1d0");
    QTest::newRow("three deep") << QStringLiteral(
        "intro a:110 b:2c1 c:3s2 d:3s2 e:2c1 f:110 g:110 h:2a3 i:3i4 j:110 outro");
    // Neighbouring items of one level belong to different lists here, so the regrouping has lists
    // to merge.
    QTest::newRow("separate lists of one level")
        << QStringLiteral("a:1d0 b:1c1 c:2s2 d:1A3 e:2a4 f:2i5");
    // The lists with numbers 0 and 1 continue behind the ordinary paragraph p, so a list is not
    // always an unbroken run of paragraphs.
    QTest::newRow("a list around an ordinary paragraph")
        << QStringLiteral("a:1d0 b:2c1 p c:1d0 d:2c1 e:1d0 f:2c2");
    // Levels go from 1 to 3 and from 2 to 4, so code that looks for a parent exactly one level up
    // finds none.
    QTest::newRow("level jumps") << QStringLiteral("a:1d0 b:3s1 c:2c2 d:4i3 e:1d0 f:3s1");
    // Includes the levels 0 and -2, which the operations have to cope with but do not create
    // themselves.
    QTest::newRow("loaded levels below 1") << QStringLiteral("a:0d0 b:1c1 c:0d0 d:-2s2 e:2c3");
    QTest::newRow("paragraph formats") << QStringLiteral("h:1d0>2 _:1d0 p>1 q:2c1>3 r:2c1 s");
    QTest::newRow("a single item") << QStringLiteral("a:2s0");
}

// Every level and style operation from every paragraph, and over a few
// selections, leaves exactly the lists, list formats and paragraph formats
// that the toolkit's own calls made step by step leave.
void TestTylRichTextEditLists::operationsLeaveTheStepByStepStructure()
{
    QFETCH(QString, notation);
    struct Step
    {
        // Names the operation in the failure message, since the loops below run many combinations
        // within a single data row.
        const char *name;
        std::function<void(TylRichTextEdit *)> editor;
        // Takes the cursor by value; the copy still edits the cloned document it belongs to.
        std::function<void(QTextCursor)> reference;
    };
    // The reference takes the toolkit's style values, which are negative: the editor's index 4
    // corresponds to -4, ListDecimal, and index 1 to -1, ListDisc. The unknown index -12
    // accordingly corresponds to 12.
    const Step steps[] = {
        {"more", [](auto e) { e->indentListMore(); },
         [](QTextCursor c) { ListReference::changeLevel(c, +1); }},
        {"less", [](auto e) { e->indentListLess(); },
         [](QTextCursor c) { ListReference::changeLevel(c, -1); }},
        {"none", [](auto e) { e->setListStyle(0); },
         [](QTextCursor c) { ListReference::applyListStyle(c, 0); }},
        {"decimal", [](auto e) { e->setListStyle(4); },
         [](QTextCursor c) { ListReference::applyListStyle(c, -4); }},
        {"disc", [](auto e) { e->setListStyle(1); },
         [](QTextCursor c) { ListReference::applyListStyle(c, -1); }},
        {"unknown", [](auto e) { e->setListStyle(-12); },
         [](QTextCursor c) { ListReference::applyListStyle(c, 12); }},
    };
    // Built here just to count the paragraphs; setUp() builds the document again for each
    // combination.
    build(editor->document(), notation);
    const int blocks = editor->document()->blockCount();
    QList<QPair<int, int>> cursors; // (anchor block, position block); -1 for no selection
    for (int block = 0; block < blocks; ++block)
        cursors << qMakePair(-1, block);
    // For the flat row with three paragraphs this adds the pairs (0, 2), (1, 1) and (2, 1). In the
    // last one the anchor lies behind the position, so the selection runs backwards. With the
    // three plain cursors that makes six places for each step.
    cursors << qMakePair(0, blocks - 1) << qMakePair(1, blocks / 2)
            << qMakePair(blocks - 1, blocks / 3);
    for (const Step &step : steps) {
        for (const auto &[anchorBlock, block] : cursors) {
            // The anchor is put one character into its paragraph, so the selection does not begin
            // exactly at a paragraph's start.
            setUp(notation, block, 0, anchorBlock, 1);
            // Cloned before the editor's operation runs, so both sides start from the same
            // structure.
            std::unique_ptr<QTextDocument> copy(editor->document()->clone());
            QTextCursor reference(copy.get());
            // A cursor belongs to its document and cannot be handed to the clone, so anchor and
            // position are carried over as numbers. The anchor goes first to keep the direction of
            // the selection.
            reference.setPosition(editor->textCursor().anchor());
            reference.setPosition(editor->textCursor().position(), QTextCursor::KeepAnchor);
            step.editor(editor);
            step.reference(reference);
            const QByteArray where = QByteArray(step.name) + " from block "
                + QByteArray::number(block) + " anchor " + QByteArray::number(anchorBlock);
            // The comparison covers formats that the notation may not show, while the message
            // gives both structures in the notation because that is quicker to read.
            QVERIFY2(DocumentStructure::lines(editor->document(), true)
                         == DocumentStructure::lines(copy.get(), true),
                     where + ": " + describe(editor->document()).toUtf8() + " instead of "
                         + describe(copy.get()).toUtf8());
        }
    }
}

// Needs the moc output included below it, because the class with its slots is declared in this
// source file.
QTEST_MAIN(TestTylRichTextEditLists)
#include "tst_tylrichtexteditlists.moc"

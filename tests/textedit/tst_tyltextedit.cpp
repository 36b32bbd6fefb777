/*
 * Checks what users of TylTextEdit can observe: its meta-object, the keys it claims, word
 * deletion, cursor and page movement, and the palette in read-only mode. Each test gets a new
 * editor inside a KeyWitness window, which records the key presses the editor passes on. Many
 * tests bind an otherwise unused function key to one standard shortcut, then ask claimsShortcut()
 * or send the key with pressKeys(), so the result comes from the binding and not from the
 * toolkit's own keys. The bindings are shared between editors, so cleanup() resets them after each
 * test.
 */
#include "texteditfixture.h"

#include <tyltextedit.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMetaMethod>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <memory>

using Std = TylStandardShortcut::StandardShortcut;

namespace
{
/** A parent that sees the keys its child editor did not take. */
class KeyWitness : public QWidget
{
public:
    // Qt offers a key press that a widget ignored to its parent, so an entry here means the editor
    // did not take the key.
    QList<int> keysSeen;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keysSeen << event->key();
        // The base class is not called, so the press ends here.
        event->accept();
    }
};

QString lines(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("line %1").arg(i);
    return list.join(QLatin1Char('\n'));
}
}

class TestTylTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void metaObjectListsMembersInOrder();
    void propertiesAreStoredWithoutNotifySignal();
    void editingShortcutsAreClaimed_data();
    void editingShortcutsAreClaimed();
    void selectAllIsClaimedAndSelectsAll();
    void findKeysPassThroughWhenFindReplaceIsOff();
    void readOnlyUndoKeyIsConsumedWithoutEffect();
    void unboundKeysReachTheToolkit();
    void pasteSelectionWithEmptyClipboardInsertsNothing();
    void pasteSelectionInsertsEvenWhenReadOnly();
    void wordDeletionIgnoresTheSelection_data();
    void wordDeletionIgnoresTheSelection();
    void cursorMoveKeysDropTheSelection();
    void pageDownOnLastLineStaysAndDoesNotScroll();
    void pageDownInShortDocumentGoesToLastLine();
    void pageDownAndUpMoveByOneViewport();
    void readOnlyChangesPaletteOnce();
    void leavingReadOnlyRestoresInheritedPalette();
    void leavingReadOnlyKeepsReadOnlyColourOfOwnPalette();

private:
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<KeyWitness> window;
    // Owned by the window as its Qt parent, so cleanup() clears this pointer once the window is
    // deleted.
    TylTextEdit *editor = nullptr;
};

void TestTylTextEdit::init()
{
    settings = std::make_unique<SettingsGuard>();
    window = std::make_unique<KeyWitness>();
    auto *layout = new QVBoxLayout(window.get());
    editor = new TylTextEdit(window.get());
    layout->addWidget(editor);
    // The small fixed size makes 200 lines overflow the viewport while three lines fit, which the
    // paging tests rely on.
    window->resize(300, 200);
    window->show();
    window->activateWindow();
    // Keyboard focus and window shortcuts work only in an active window, so wait for it before
    // setting the focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    editor->setFocus();
}

void TestTylTextEdit::cleanup()
{
    window.reset();
    editor = nullptr;
    // Bindings do not belong to the editor and would leak into the next test. They are reset while
    // the temporary settings folder still exists.
    resetAllKeys();
    settings.reset();
}

void TestTylTextEdit::metaObjectListsMembersInOrder()
{
    // The order counts as well as the content, because the checks below go by index.
    // showSpellConfigDialog appears twice because moc lists a method with a default argument a
    // second time without it.
    const QList<QByteArray> expected = {
        "checkSpellingChanged(bool)",
        "spellCheckStatus(QString)",
        "languageChanged(QString)",
        "aboutToShowContextMenu(QMenu*)",
        "spellCheckerAutoCorrect(QString,QString)",
        "spellCheckingFinished()",
        "spellCheckingCanceled()",
        "setSpellCheckingLanguage(QString)",
        "checkSpelling()",
        "showSpellConfigDialog(QString)",
        "showSpellConfigDialog()",
        "replace()",
        "addTextDecorator(Lexicor::SpellCheckDecorator*)",
        "clearDecorator()",
        "slotDoReplace()",
        "slotReplaceNext()",
        "slotDoFind()",
        "slotFind()",
        "slotFindNext()",
        "slotFindPrevious()",
        "slotReplace()",
        "slotSpeakText()",
    };
    const QMetaObject &meta = TylTextEdit::staticMetaObject;
    QList<QByteArray> found;
    QList<QByteArray> names;
    // Starting at methodOffset() leaves out the methods inherited from the base classes.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        found << method.methodSignature();
        names << method.parameterNames().join(',');
        // Indexes 0 to 13 are public, and the protected slots start at 14 with slotDoReplace().
        QCOMPARE(method.access(),
                 i - meta.methodOffset() >= 14 ? QMetaMethod::Protected : QMetaMethod::Public);
        // The first seven entries, up to spellCheckingCanceled(), are the signals.
        QCOMPARE(method.methodType() == QMetaMethod::Signal, i - meta.methodOffset() < 7);
    }
    QCOMPARE(found, expected);
    // A parameter left unnamed in its declaration yields an empty name, so this check also fixes
    // which parameters are unnamed. Several names are joined by a comma, as in entry 4.
    QCOMPARE(names.at(0), QByteArray());
    QCOMPARE(names.at(1), QByteArray());
    QCOMPARE(names.at(2), QByteArray("language"));
    QCOMPARE(names.at(3), QByteArray("menu"));
    QCOMPARE(names.at(4), QByteArray("currentWord,autoCorrectWord"));
    QCOMPARE(names.at(7), QByteArray("language"));
    QCOMPARE(names.at(9), QByteArray("windowIcon"));
    QCOMPARE(names.at(12), QByteArray("decorator"));
}

void TestTylTextEdit::propertiesAreStoredWithoutNotifySignal()
{
    const QMetaObject &meta = TylTextEdit::staticMetaObject;
    // The difference counts just the properties the class adds itself.
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 2);
    const QMetaProperty check = meta.property(meta.propertyOffset());
    const QMetaProperty language = meta.property(meta.propertyOffset() + 1);
    QCOMPARE(check.name(), "checkSpellingEnabled");
    QCOMPARE(language.name(), "spellCheckingLanguage");
    for (const QMetaProperty &property : {check, language}) {
        QVERIFY(property.isReadable() && property.isWritable() && property.isDesignable()
                && property.isScriptable() && property.isStored());
        // Although checkSpellingChanged and languageChanged exist, the properties are not tied to
        // them, so code that looks for a notify signal through the meta-object finds none.
        QVERIFY(!property.hasNotifySignal());
    }
    QCOMPARE(language.typeId(), QMetaType::QString);
}

void TestTylTextEdit::editingShortcutsAreClaimed_data()
{
    // The ids travel as int, so the column needs no metatype for the enum; the test casts them
    // back with Std(id).
    QTest::addColumn<int>("id");
    QTest::newRow("copy") << int(Std::Copy);
    QTest::newRow("paste") << int(Std::Paste);
    QTest::newRow("cut") << int(Std::Cut);
    QTest::newRow("undo") << int(Std::Undo);
    QTest::newRow("redo") << int(Std::Redo);
    QTest::newRow("delete word back") << int(Std::DeleteWordBack);
    QTest::newRow("delete word forward") << int(Std::DeleteWordForward);
    QTest::newRow("backward word") << int(Std::BackwardWord);
    QTest::newRow("forward word") << int(Std::ForwardWord);
    QTest::newRow("next") << int(Std::Next);
    QTest::newRow("prior") << int(Std::Prior);
    QTest::newRow("begin") << int(Std::Begin);
    QTest::newRow("end") << int(Std::End);
    QTest::newRow("beginning of line") << int(Std::BeginningOfLine);
    QTest::newRow("end of line") << int(Std::EndOfLine);
    QTest::newRow("paste selection") << int(Std::PasteSelection);
    QTest::newRow("find") << int(Std::Find);
    QTest::newRow("find next") << int(Std::FindNext);
    QTest::newRow("find previous") << int(Std::FindPrev);
    QTest::newRow("replace") << int(Std::Replace);
}

// F9 means nothing to the toolkit editor, so only the binding can claim it.
void TestTylTextEdit::editingShortcutsAreClaimed()
{
    QFETCH(int, id);
    const QKeySequence key(Qt::CTRL | Qt::SHIFT | Qt::Key_F9);
    // The key must be free at first, otherwise the claim after bindKey() would prove nothing.
    QVERIFY(!claimsShortcut(editor, key));
    bindKey(Std(id), key);
    QVERIFY(claimsShortcut(editor, key));
    // Read-only mode keeps the claim even for editing actions such as cut, so the key does not
    // fall through to a shortcut of the application.
    editor->setReadOnly(true);
    QVERIFY(claimsShortcut(editor, key));
}

void TestTylTextEdit::selectAllIsClaimedAndSelectsAll()
{
    editor->setPlainText(QStringLiteral("one two\nthree"));
    // This one uses the platform's standard key without binding anything.
    const QKeySequence selectAll(QKeySequence::SelectAll);
    QVERIFY(claimsShortcut(editor, selectAll));
    pressKeys(editor, selectAll);
    // selectedText() separates paragraphs with U+2029 where toPlainText() would have a newline.
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("one two\u2029three"));
}

void TestTylTextEdit::findKeysPassThroughWhenFindReplaceIsOff()
{
    const QKeySequence key(Qt::Key_F9);
    bindKey(Std::Find, key);
    // This action plays the part of an application shortcut on the same key as Find.
    QAction application;
    application.setShortcut(key);
    window->addAction(&application);
    QSignalSpy fired(&application, &QAction::triggered);

    editor->enableFindReplace(false);
    // With find and replace off the editor leaves the key unclaimed, so the shortcut map triggers
    // the action.
    QVERIFY(!claimsShortcut(editor, key));
    pressKeys(editor, key);
    QCOMPARE(fired.count(), 1);

    editor->enableFindReplace(true);
    QVERIFY(claimsShortcut(editor, key));
    pressKeys(editor, key);
    // Still 1: the editor now claims the key and the action does not fire again.
    QCOMPARE(fired.count(), 1);
}

void TestTylTextEdit::readOnlyUndoKeyIsConsumedWithoutEffect()
{
    const QKeySequence undoKey(Qt::CTRL | Qt::Key_F9);
    bindKey(Std::Undo, undoKey);
    // Typed rather than set with setPlainText(), which would clear the undo history and leave
    // nothing to undo.
    QTest::keyClicks(editor, QStringLiteral("abc"));
    editor->setReadOnly(true);
    pressKeys(editor, undoKey);
    QCOMPARE(editor->toPlainText(), QStringLiteral("abc"));
    // The key is swallowed, not passed on. The check names F9 because QTest also sends a press of
    // Ctrl itself, which may reach the window.
    QVERIFY(!window->keysSeen.contains(Qt::Key_F9));

    editor->setReadOnly(false);
    // The same binding works again once the editor is writable. Typed characters merge into one
    // undo step, so a single press removes all of "abc".
    pressKeys(editor, undoKey);
    QCOMPARE(editor->toPlainText(), QString());
}

void TestTylTextEdit::unboundKeysReachTheToolkit()
{
    bindKey(Std::Undo, QKeySequence(Qt::CTRL | Qt::Key_F9));
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("ab"));
    QTest::keyClick(editor, Qt::Key_F10);
    // Just F10 is recorded: the editor consumed the two letters and passed on the key it has no
    // use for.
    QCOMPARE(window->keysSeen, QList<int>{Qt::Key_F10});
}

void TestTylTextEdit::pasteSelectionWithEmptyClipboardInsertsNothing()
{
    const QKeySequence key(Qt::Key_F9);
    bindKey(Std::PasteSelection, key);
    editor->setPlainText(QStringLiteral("text"));
    // Without a selection clipboard this does nothing, but the selection is empty then too, so the
    // test needs no skip.
    QApplication::clipboard()->clear(QClipboard::Selection);
    pressKeys(editor, key);
    QCOMPARE(editor->toPlainText(), QStringLiteral("text"));
    // Even with nothing to insert, the key counts as handled and does not reach the parent.
    QVERIFY(window->keysSeen.isEmpty());
}

void TestTylTextEdit::pasteSelectionInsertsEvenWhenReadOnly()
{
    if (!QApplication::clipboard()->supportsSelection())
        QSKIP("the platform has no selection clipboard");
    const QKeySequence key(Qt::Key_F9);
    bindKey(Std::PasteSelection, key);
    editor->setPlainText(QStringLiteral("text"));
    QApplication::clipboard()->setText(QStringLiteral("more "), QClipboard::Selection);
    editor->setReadOnly(true);
    // With the cursor at the start, the pasted "more " lands before "text".
    editor->moveCursor(QTextCursor::Start);
    pressKeys(editor, key);
    // Unlike undo, this action changes the text in read-only mode.
    QCOMPARE(editor->toPlainText(), QStringLiteral("more text"));
}

void TestTylTextEdit::wordDeletionIgnoresTheSelection_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("anchor");
    // The anchor is the fixed end of the selection and position is where the cursor stands;
    // deletion is measured from the latter.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    // "alpha beta gamma delta": beta starts at 6, gamma at 11, delta at 17.
    QTest::newRow("back, selection before the cursor")
        << int(Std::DeleteWordBack) << 0 << 13 << QStringLiteral("alpha beta mma delta");
    QTest::newRow("back, selection after the cursor")
        << int(Std::DeleteWordBack) << 22 << 13 << QStringLiteral("alpha beta mma delta");
    // Position 8 lies after "be": deleting forward removes "ta " up to 11, where gamma starts.
    QTest::newRow("forward, selection before the cursor")
        << int(Std::DeleteWordForward) << 0 << 8 << QStringLiteral("alpha begamma delta");
    QTest::newRow("forward, no selection")
        << int(Std::DeleteWordForward) << 11 << 11 << QStringLiteral("alpha beta delta");
}

void TestTylTextEdit::wordDeletionIgnoresTheSelection()
{
    QFETCH(int, id);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);
    const QKeySequence key(Qt::CTRL | Qt::Key_F9);
    bindKey(Std(id), key);
    editor->setPlainText(QStringLiteral("alpha beta gamma delta"));
    QTextCursor cursor = editor->textCursor();
    // The first call moves anchor and cursor together, the second just the cursor. Equal values,
    // as in the last row, leave no selection.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    pressKeys(editor, key);
    QCOMPARE(editor->toPlainText(), expected);
    // setPlainText() cleared the history, so an available undo step has to come from the deletion.
    QVERIFY(editor->document()->isUndoAvailable());
}

void TestTylTextEdit::cursorMoveKeysDropTheSelection()
{
    struct Move
    {
        Std id;
        // 7 is the end of the first line and 18 the end of the text. A move there that kept the
        // anchor at 0 would leave a selection.
        int expected;
    };
    // "one two\nthree four": the cursor starts at 4 with the anchor at 0.
    const Move moves[] = {{Std::ForwardWord, 7}, {Std::BackwardWord, 0},    {Std::Begin, 0},
                          {Std::End, 18},        {Std::BeginningOfLine, 0}, {Std::EndOfLine, 7}};
    editor->setPlainText(QStringLiteral("one two\nthree four"));
    for (const Move &move : moves) {
        // All moves share one key, so the previous binding must go before the next is made.
        resetAllKeys();
        bindKey(move.id, QKeySequence(Qt::CTRL | Qt::Key_F9));
        QTextCursor cursor = editor->textCursor();
        // Set up anew in every round, because the previous move changed the cursor.
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        pressKeys(editor, QKeySequence(Qt::CTRL | Qt::Key_F9));
        QCOMPARE(editor->textCursor().position(), move.expected);
        QVERIFY(!editor->textCursor().hasSelection());
    }
}

void TestTylTextEdit::pageDownOnLastLineStaysAndDoesNotScroll()
{
    bindKey(Std::Next, QKeySequence(Qt::Key_F9));
    editor->setPlainText(lines(200));
    editor->moveCursor(QTextCursor::End);
    // Both values are read after the jump to the end, which has already scrolled the view down.
    const int scroll = editor->verticalScrollBar()->value();
    const int position = editor->textCursor().position();
    pressKeys(editor, QKeySequence(Qt::Key_F9));
    QCOMPARE(editor->textCursor().position(), position);
    QCOMPARE(editor->verticalScrollBar()->value(), scroll);
}

void TestTylTextEdit::pageDownInShortDocumentGoesToLastLine()
{
    bindKey(Std::Next, QKeySequence(Qt::Key_F9));
    editor->setPlainText(lines(3));
    editor->moveCursor(QTextCursor::Start);
    pressKeys(editor, QKeySequence(Qt::Key_F9));
    // Less than a viewport of text lies below the cursor, so it stops at the last of blocks 0 to
    // 2, and the view has nothing to scroll.
    QCOMPARE(editor->textCursor().blockNumber(), 2);
    QCOMPARE(editor->verticalScrollBar()->value(), 0);
}

void TestTylTextEdit::pageDownAndUpMoveByOneViewport()
{
    bindKey(Std::Next, QKeySequence(Qt::Key_F9));
    bindKey(Std::Prior, QKeySequence(Qt::Key_F10));
    editor->setPlainText(lines(200));
    editor->moveCursor(QTextCursor::Start);
    // The cursor lands on the first line whose bottom is a viewport height below the first's.
    const int viewportHeight = editor->viewport()->height();
    // cursorRect() is relative to the viewport, so both bottoms must be measured before the key
    // press scrolls it.
    const int firstBottom = editor->cursorRect().bottom();
    QTextBlock block = editor->document()->firstBlock();
    // With a viewport of 180 pixels and lines of 17, for example, block 10 is 170 below and block
    // 11 is 187, so the loop stops at 11. The 200 lines reach far enough for it to end.
    while (editor->cursorRect(QTextCursor(block)).bottom() - firstBottom < viewportHeight)
        block = block.next();

    pressKeys(editor, QKeySequence(Qt::Key_F9));
    QCOMPARE(editor->textCursor().blockNumber(), block.blockNumber());
    // The view moves by exactly one page step, independently of the line the cursor lands on.
    QCOMPARE(editor->verticalScrollBar()->value(), editor->verticalScrollBar()->pageStep());

    // Page up from there reaches the first line before covering a viewport: no page step.
    pressKeys(editor, QKeySequence(Qt::Key_F10));
    QCOMPARE(editor->textCursor().blockNumber(), 0);
    // The exact value is left open; it must just be less than the page step the view stood at.
    QVERIFY(editor->verticalScrollBar()->value() < editor->verticalScrollBar()->pageStep());
}

void TestTylTextEdit::readOnlyChangesPaletteOnce()
{
    int paletteChanges = 0;
    struct Counter : QObject
    {
        // Points to the local counter, which is declared earlier and so outlives this object.
        int *count;
        explicit Counter(int *c)
            : count(c)
        { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::PaletteChange)
                ++*count;
            // Returning false lets the editor still receive the event. The filter needs no
            // removal, since Qt drops it when the object is destroyed.
            return false;
        }
    } counter(&paletteChanges);
    // Read before the switch, because read-only mode changes the palette this colour comes from.
    const QColor disabledWindow = editor->palette().color(QPalette::Disabled, QPalette::Window);
    editor->installEventFilter(&counter);
    editor->setReadOnly(true);
    // One switch may send more than one palette event, so the test compares with this count rather
    // than a fixed number; the repeated call must add none.
    const int afterFirst = paletteChanges;
    editor->setReadOnly(true);
    QVERIFY(afterFirst > 0);
    QCOMPARE(paletteChanges, afterFirst);
    QVERIFY(editor->isReadOnly());
    // The disabled window colour has to fill both roles in all three groups, so the look does not
    // change with window activation.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(editor->palette().color(group, QPalette::Base), disabledWindow);
        QCOMPARE(editor->palette().color(group, QPalette::Window), disabledWindow);
    }
}

void TestTylTextEdit::leavingReadOnlyRestoresInheritedPalette()
{
    QPalette parentPalette = window->palette();
    parentPalette.setColor(QPalette::Base, Qt::yellow);
    window->setPalette(parentPalette);
    // The attribute is unset while the editor has no palette of its own, which is the case this
    // test is about.
    QVERIFY(!editor->testAttribute(Qt::WA_SetPalette));
    editor->setReadOnly(true);
    QVERIFY(editor->palette().color(QPalette::Base) != QColor(Qt::yellow));
    editor->setReadOnly(false);
    QVERIFY(!editor->isReadOnly());
    // Yellow was set on the parent alone, so the editor must be following the inherited palette
    // again.
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(Qt::yellow));
}

void TestTylTextEdit::leavingReadOnlyKeepsReadOnlyColourOfOwnPalette()
{
    QPalette own = editor->palette();
    own.setColor(QPalette::Base, Qt::red);
    // Read-only mode takes its colour from this entry; dark grey makes it distinct from the red
    // base.
    own.setColor(QPalette::Disabled, QPalette::Window, Qt::darkGray);
    editor->setPalette(own);
    editor->setReadOnly(true);
    editor->setReadOnly(false);
    QVERIFY(!editor->isReadOnly());
    // With a palette of its own the editor does not return to the red base: the read-only colour
    // stays, unlike in the inherited case above.
    QCOMPARE(editor->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::darkGray));
    QCOMPARE(editor->palette().color(QPalette::Inactive, QPalette::Window), QColor(Qt::darkGray));
}

// Supplies a main() with a QApplication, which the widgets, clipboard and palettes need.
QTEST_MAIN(TestTylTextEdit)
#include "tst_tyltextedit.moc"

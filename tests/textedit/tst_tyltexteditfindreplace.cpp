/*
 * Drives the find and replace of a TylTextEdit the way a user does: bound keys open the dialogs,
 * emitting okClicked starts a search, and the results are read back from the cursor, the text and
 * the popup menu. init() and cleanup() give each test, and each data row, a new editor with its
 * own settings folder. openFind() and openReplace() only fill in a dialog, so a test can still
 * change the cursor before it starts the search. Where a step ends in a modal message, a
 * ModalAnswerer has to exist before that step, because the message is answered while the key press
 * or click is still running.
 */
#include "modalanswerer.h"
#include "texteditfixture.h"

#include <tylfind.h>
#include <tylfinddialog.h>
#include <tylreplace.h>
#include <tylreplacedialog.h>
#include <tylstandardaction.h>
#include <tyltextedit.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

using Std = TylStandardShortcut::StandardShortcut;

namespace
{
// init() binds these before it creates the editor. Find-previous is the find-next key with Shift,
// so both modifiers and key have to match.
const QKeySequence findKey(Qt::Key_F9);
const QKeySequence findNextKey(Qt::Key_F10);
const QKeySequence findPrevKey(Qt::SHIFT | Qt::Key_F10);
const QKeySequence replaceKey(Qt::Key_F11);

// Finds a dialog by the exact class name in its meta object, so the class's header isn't needed
// and a subclass under another name doesn't match. Hidden dialogs are skipped, which makes nullptr
// mean "not shown now" rather than "deleted".
QDialog *promptOf(QWidget *editor, const char *className)
{
    for (QDialog *dialog : editor->findChildren<QDialog *>()) {
        if (dialog->isVisible() && qstrcmp(dialog->metaObject()->className(), className) == 0)
            return dialog;
    }
    return nullptr;
}

// Clicks the first button whose text equals the given one once the '&' mnemonic markers are gone.
// text() returns a copy, so the button keeps its own label.
void press(QDialog *prompt, const QString &text)
{
    for (QPushButton *button : prompt->findChildren<QPushButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            return;
        }
    }
    // QFAIL records the failure and returns from press() only; the calling test runs on after it.
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// Reads the text from a throwaway action, so menu entries can be compared without spelling out
// their labels here. The returned string is built before the local owner is destroyed.
QString standardName(TylStandardAction::StandardAction id)
{
    QObject owner;
    return TylStandardAction::_tyl_createInternal(id, &owner)->text();
}

// Builds a new popup menu on every call, so the answer reflects the editor's state at that moment.
// The caller of mousePopupMenu() deletes the menu, here through the unique_ptr.
bool entryEnabled(TylTextEdit *editor, TylStandardAction::StandardAction id)
{
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    for (const QAction *action : menu->actions()) {
        if (action->text() == standardName(id))
            return action->isEnabled();
    }
    // An entry that isn't in the menu counts as disabled, so only a true result also proves that
    // the entry exists.
    return false;
}
}

// Qt Test runs the private slots as tests, except init(), cleanup() and those ending in _data. The
// latter supply the rows for the test of the same name, which then runs once per row.
class TestTylTextEditFindReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyDocumentOpensNoDialog();
    void findKeyOpensOneDialogAndKeepsIt();
    void findKeyWinsOverPasteSelectionOnTheSameKey();
    void findWalksMatchesAndEndsWithOneMessage();
    void stepsWithoutRunningFindDoNothing();
    void emptyPatternEndsRunningFind();
    void searchStartsAtAnchorOnlyWithCursorOptions_data();
    void searchStartsAtAnchorOnlyWithCursorOptions();
    void findPreviousReversesOneStep();
    void findFollowsEditsWhileItWaits_data();
    void findFollowsEditsWhileItWaits();
    void matchesAreSelectedByCodeUnits();
    void replaceAllIsOneUndoStep();
    void replacementsKeepLaterMatchesAligned_data();
    void replacementsKeepLaterMatchesAligned();
    void promptedReplacementLeavesCursorAfterIt();
    void promptNeverReplacesTextItDidNotShow_data();
    void promptNeverReplacesTextItDidNotShow();
    void emptyReplacePatternEndsRunningReplace();
    void readOnlyReplaceKeyIsConsumed();

private:
    // Returns nullptr when the key opened no plain find dialog. The editor keeps ownership of the
    // dialog.
    TylFindDialog *openFind(const QString &pattern, long options = 0);
    // Returns nullptr when no replace dialog opened or the replacement didn't reach it.
    TylReplaceDialog *openReplace(const QString &pattern, const QString &replacement,
                                  long options = 0);

    // Declared before the editor so that it is destroyed after it, should cleanup() not have reset
    // both already.
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<TylTextEdit> editor;
};

void TestTylTextEditFindReplace::init()
{
    // The settings paths are redirected first, so that the key bindings and the editor that follow
    // already work with the temporary folder.
    settings = std::make_unique<SettingsGuard>();
    bindKey(Std::Find, findKey);
    bindKey(Std::FindNext, findNextKey);
    bindKey(Std::FindPrev, findPrevKey);
    bindKey(Std::Replace, replaceKey);
    editor = std::make_unique<TylTextEdit>();
    editor->resize(400, 300);
    editor->show();
    editor->activateWindow();
    // Waits for the window system to activate the window, since focus and shortcuts depend on it.
    // If this fails, Qt Test skips the test function but still calls cleanup().
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
}

void TestTylTextEditFindReplace::cleanup()
{
    // The editor goes first, together with the dialogs that are its children, while its settings
    // folder still exists. The bindings are reset next and the folder is removed last.
    editor.reset();
    resetAllKeys();
    settings.reset();
}

TylFindDialog *TestTylTextEditFindReplace::openFind(const QString &pattern, long options)
{
    pressKeys(editor.get(), findKey);
    // findChild() also accepts subclasses, so a replace dialog could be returned here; the cast
    // below turns it down.
    auto *dialog = editor->findChild<TylFindDialog *>();
    if (!dialog || qobject_cast<TylReplaceDialog *>(dialog))
        return nullptr;
    // Pattern and options are set outright, replacing whatever the dialog held; with the default
    // argument all options are off.
    dialog->setPattern(pattern);
    dialog->setOptions(options);
    return dialog;
}

TylReplaceDialog *TestTylTextEditFindReplace::openReplace(const QString &pattern,
                                                          const QString &replacement, long options)
{
    pressKeys(editor.get(), replaceKey);
    auto *dialog = editor->findChild<TylReplaceDialog *>();
    if (!dialog)
        return nullptr;
    dialog->setPattern(pattern);
    dialog->setOptions(options);
    // The dialog offers no setter for the replacement: type it as the user would.
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        // The pattern has just been set, so an editable combo box showing it is taken for the
        // pattern field and left alone. The other editable ones receive the replacement.
        if (combo->isEditable() && combo->currentText() != pattern)
            combo->setEditText(replacement);
    }
    // Reads the replacement back from the dialog, because the loop above can't tell whether it
    // typed into the right field.
    return dialog->replacement() == replacement ? dialog : nullptr;
}

void TestTylTextEditFindReplace::emptyDocumentOpensNoDialog()
{
    pressKeys(editor.get(), findKey);
    pressKeys(editor.get(), replaceKey);
    // The direct call covers the path that doesn't go through the key handling.
    editor->replace();
    QVERIFY(!editor->findChild<QDialog *>());
}

// Closing only hides the dialog: the second key press has to show the same object again, with its
// pattern and options kept. The pointer from the first opening is therefore still used after
// close().
void TestTylTextEditFindReplace::findKeyOpensOneDialogAndKeepsIt()
{
    editor->setPlainText(QStringLiteral("some text"));
    TylFindDialog *dialog = openFind(QStringLiteral("text"), TylFind::MatchCase);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->parentWidget(), editor.get());
    dialog->close();
    pressKeys(editor.get(), findKey);
    QCOMPARE(editor->findChildren<TylFindDialog *>().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->pattern(), QStringLiteral("text"));
    // Masks out the other option bits, so only MatchCase has to survive.
    QCOMPARE(dialog->options() & TylFind::MatchCase, long(TylFind::MatchCase));
}

// With both actions on one key, opening the dialog and leaving the text unchanged together show
// that find was chosen and nothing was pasted.
void TestTylTextEditFindReplace::findKeyWinsOverPasteSelectionOnTheSameKey()
{
    bindKey(Std::PasteSelection, findKey);
    editor->setPlainText(QStringLiteral("some text"));
    pressKeys(editor.get(), findKey);
    QVERIFY(editor->findChild<TylFindDialog *>());
    QCOMPARE(editor->toPlainText(), QStringLiteral("some text"));
}

// The matches lie at 0, 8 and 16. The fourth step finds nothing more, reports the count and ends
// the search, which disables both menu entries.
void TestTylTextEditFindReplace::findWalksMatchesAndEndsWithOneMessage()
{
    editor->setPlainText(QStringLiteral("one two one two one"));
    TylFindDialog *dialog = openFind(QStringLiteral("one"));
    Q_EMIT dialog->okClicked();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(editor->textCursor().selectionStart(), 0);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("one"));
    QVERIFY(entryEnabled(editor.get(), TylStandardAction::FindNext));
    QVERIFY(entryEnabled(editor.get(), TylStandardAction::FindPrev));
    pressKeys(editor.get(), findNextKey);
    QCOMPARE(editor->textCursor().selectionStart(), 8);
    pressKeys(editor.get(), findNextKey);
    QCOMPARE(editor->textCursor().selectionStart(), 16);
    {
        // The inner scope destroys this answerer before the next one is created, so the two never
        // wait for a dialog at the same time.
        ModalAnswerer answer(QDialogButtonBox::Ok);
        pressKeys(editor.get(), findNextKey);
        QVERIFY(answer.answered());
        QCOMPARE(answer.text(), QStringLiteral("3 matches found."));
    }
    QVERIFY(!entryEnabled(editor.get(), TylStandardAction::FindNext));
    QVERIFY(!entryEnabled(editor.get(), TylStandardAction::FindPrev));
    // Expects no dialog: the 300 ms wait is longer than the 200 ms time limit, so a message that
    // appears with a short delay is noticed too.
    ModalAnswerer none(QDialogButtonBox::Ok, 200);
    pressKeys(editor.get(), findNextKey);
    QTest::qWait(300);
    QVERIFY(!none.answered());
}

void TestTylTextEditFindReplace::stepsWithoutRunningFindDoNothing()
{
    editor->setPlainText(QStringLiteral("abc abc"));
    QTextCursor cursor = editor->textCursor();
    // Position 2 lies inside the first "abc". A search that ran after all would select a match at
    // 0 or 4, and so show up in both cursor checks.
    cursor.setPosition(2);
    editor->setTextCursor(cursor);
    ModalAnswerer none(QDialogButtonBox::Ok, 200);
    pressKeys(editor.get(), findNextKey);
    pressKeys(editor.get(), findPrevKey);
    QTest::qWait(300);
    QVERIFY(!none.answered());
    QCOMPARE(editor->textCursor().position(), 2);
    QVERIFY(!editor->textCursor().hasSelection());
}

void TestTylTextEditFindReplace::emptyPatternEndsRunningFind()
{
    editor->setPlainText(QStringLiteral("abc abc abc"));
    TylFindDialog *dialog = openFind(QStringLiteral("abc"));
    Q_EMIT dialog->okClicked();
    QCOMPARE(editor->textCursor().selectionStart(), 0);
    // The dialog was hidden by the first okClicked but still exists, so it can be given an empty
    // pattern and confirmed again. Were the old search still running, find-next would move the
    // selection from 0 to 4.
    dialog->setPattern(QString());
    Q_EMIT dialog->okClicked();
    pressKeys(editor.get(), findNextKey);
    QCOMPARE(editor->textCursor().selectionStart(), 0);
    QVERIFY(!entryEnabled(editor.get(), TylStandardAction::FindNext));
}

// Anchor and position are chosen so that starting from the wrong one gives another match. With
// anchor 3 and position 7 a forward search finds 4, but from the position it would find 8.
// Swapped, the results swap as well. Backward from anchor 5 finds 4, whereas position 1 would lead
// to 0 and the end of the text to 8.
void TestTylTextEditFindReplace::searchStartsAtAnchorOnlyWithCursorOptions_data()
{
    QTest::addColumn<long>("options");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    // "x.x.x.x.x": matches at 0, 2, 4, 6 and 8.
    QTest::newRow("no option, cursor elsewhere") << 0L << 3 << 7 << 0;
    QTest::newRow("at cursor, selection left to right")
        << long(TylFind::StartAtCursor) << 3 << 7 << 4;
    QTest::newRow("at cursor, selection right to left")
        << long(TylFind::StartAtCursor) << 7 << 3 << 8;
    QTest::newRow("backward from the anchor") << long(TylFind::SearchBackward) << 5 << 1 << 4;
}

void TestTylTextEditFindReplace::searchStartsAtAnchorOnlyWithCursorOptions()
{
    QFETCH(long, options);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, expected);
    editor->setPlainText(QStringLiteral("x.x.x.x.x"));
    TylFindDialog *dialog = openFind(QStringLiteral("x"), options);
    QTextCursor cursor = editor->textCursor();
    // The first call moves anchor and position together; KeepAnchor then moves the position alone,
    // which gives the selection its direction.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    Q_EMIT dialog->okClicked();
    QCOMPARE(editor->textCursor().selectionStart(), expected);
}

// The matches lie at 0, 3, 6 and 9. After one step back from 6 to 3, find-next goes on to 6 and 9,
// so find-previous must not turn the running search around for good.
void TestTylTextEditFindReplace::findPreviousReversesOneStep()
{
    editor->setPlainText(QStringLiteral("a1 a2 a3 a4"));
    Q_EMIT openFind(QStringLiteral("a"))->okClicked();
    pressKeys(editor.get(), findNextKey);
    pressKeys(editor.get(), findNextKey);
    QCOMPARE(editor->textCursor().selectionStart(), 6);
    pressKeys(editor.get(), findPrevKey);
    QCOMPARE(editor->textCursor().selectionStart(), 3);
    pressKeys(editor.get(), findNextKey);
    QCOMPARE(editor->textCursor().selectionStart(), 6);
    pressKeys(editor.get(), findNextKey);
    QCOMPARE(editor->textCursor().selectionStart(), 9);
}

namespace
{
// The find test uses all but TypeAfterMatch and UndoReplacement. The latter needs a prompt, which
// exists only during a replace.
enum class Edit {
    TypeAtStart,
    TypeInsideMatch,
    TypeOverMatch,
    TypeAfterMatch,
    PasteAtStart,
    UndoReplacement,
    InsertFromCode,
    ReplaceAllFromCode,
};

// Moves by key presses, so the editor sees the same events as from a user. Ctrl+Home also drops
// the selected match, so that typing afterwards inserts text instead of overwriting it.
void moveTo(QWidget *editor, int position)
{
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
}

// What the user (or the application) does to the document while the search waits.
void makeEdit(TylTextEdit *editor, Edit edit, QDialog *prompt)
{
    // The edits assume the text "cat dog cat" with its first "cat" selected. The prompt may be
    // null except for UndoReplacement.
    switch (edit) {
    case Edit::TypeAtStart:
        moveTo(editor, 0);
        QTest::keyClicks(editor, QStringLiteral("XX"));
        break;
    case Edit::TypeInsideMatch:
        moveTo(editor, 1);
        QTest::keyClicks(editor, QStringLiteral("o"));
        break;
    case Edit::TypeOverMatch:
        // The match is selected: typing replaces it.
        QTest::keyClicks(editor, QStringLiteral("dog"));
        break;
    case Edit::TypeAfterMatch:
        moveTo(editor, 4);
        QTest::keyClicks(editor, QStringLiteral("big "));
        break;
    case Edit::PasteAtStart:
        QGuiApplication::clipboard()->setText(QStringLiteral("cat "));
        moveTo(editor, 0);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        break;
    case Edit::UndoReplacement:
        // Leaves "bird dog cat" for a moment; the undo then brings "cat dog cat" back while the
        // search has already moved on to the last match.
        press(prompt, QStringLiteral("Replace"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        break;
    case Edit::InsertFromCode:
        // A new cursor on the document starts at position 0 and is independent of the editor's
        // own, so the text changes without any key event.
        QTextCursor(editor->document()).insertText(QStringLiteral("cat "));
        break;
    case Edit::ReplaceAllFromCode:
        editor->setPlainText(QStringLiteral("a cat"));
        break;
    }
}
}

void TestTylTextEditFindReplace::findFollowsEditsWhileItWaits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("next");
    // "cat dog cat", the first "cat" found: the next find-next goes on from it
    // in the edited text, and never selects what is no longer a match.
    QTest::newRow("typing at the start") << Edit::TypeAtStart << "XXcat dog cat" << 10;
    // "coat" no longer matches, and the last "cat" moves from 8 to 9.
    QTest::newRow("typing inside the match") << Edit::TypeInsideMatch << "coat dog cat" << 9;
    QTest::newRow("typing over the match") << Edit::TypeOverMatch << "dog dog cat" << 8;
    // The pasted word pushes the found match from 0 to 4 and the last one from 8 to 12. The search
    // must go on behind the found match, so neither 0 nor 4 is right.
    QTest::newRow("paste before the match") << Edit::PasteAtStart << "cat cat dog cat" << 12;
    QTest::newRow("inserted from code") << Edit::InsertFromCode << "cat cat dog cat" << 12;
    QTest::newRow("text replaced from code") << Edit::ReplaceAllFromCode << "a cat" << 2;
}

void TestTylTextEditFindReplace::findFollowsEditsWhileItWaits()
{
    QFETCH(Edit, edit);
    editor->setPlainText(QStringLiteral("cat dog cat"));
    Q_EMIT openFind(QStringLiteral("cat"))->okClicked();
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("cat"));
    makeEdit(editor.get(), edit, nullptr);
    // Checked before the search goes on, so an edit that went wrong isn't mistaken for a search
    // error.
    QTEST(editor->toPlainText(), "edited");
    pressKeys(editor.get(), findNextKey);
    QTEST(editor->textCursor().selectionStart(), "next");
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("cat"));
}

void TestTylTextEditFindReplace::matchesAreSelectedByCodeUnits()
{
    // This character takes two UTF-16 units, the unit in which QTextCursor counts. The text is
    // laid out as 0-1, "a" at 2, 3-4 and "b" at 5, so the second match starts at 3; counting
    // characters would give 2.
    const QString smile = QStringLiteral("\U0001F600");
    editor->setPlainText(smile + QStringLiteral("a") + smile + QStringLiteral("b"));
    Q_EMIT openFind(smile)->okClicked();
    QCOMPARE(editor->textCursor().selectedText(), smile);
    pressKeys(editor.get(), findNextKey);
    QCOMPARE(editor->textCursor().selectionStart(), 3);
    QCOMPARE(editor->textCursor().selectedText(), smile);
}

void TestTylTextEditFindReplace::replaceAllIsOneUndoStep()
{
    const QString original = QStringLiteral("a-b a-b a-b a-b a-b end");
    editor->setPlainText(original);
    TylReplaceDialog *dialog = openReplace(QStringLiteral("a-b"), QStringLiteral("XY"));
    ModalAnswerer answer(QDialogButtonBox::Ok);
    Q_EMIT dialog->okClicked();
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("5 replacements done."));
    QCOMPARE(editor->toPlainText(), QStringLiteral("XY XY XY XY XY end"));
    // Each replacement is one unit shorter than its match, so the last one, found at 16, ends up
    // at 12 after four earlier ones. The cursor is expected at its start, not behind it.
    QCOMPARE(editor->textCursor().position(), 12);
    QVERIFY(!editor->textCursor().hasSelection());
    editor->undo();
    QCOMPARE(editor->toPlainText(), original);
    // setPlainText() clears the undo history, so nothing may be left to undo once a single step
    // has taken back all five replacements.
    QVERIFY(!editor->document()->isUndoAvailable());
}

void TestTylTextEditFindReplace::replacementsKeepLaterMatchesAligned_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<long>("options");
    // Each match grows by one unit, and the line break puts the last match in a second block.
    QTest::newRow("longer") << QStringLiteral("the cat and the dog\nthe end")
                            << QStringLiteral("the") << QStringLiteral("THE!") << 0L;
    // Covers two matches that touch each other, as well as one inside a word.
    QTest::newRow("shorter") << QStringLiteral("abcabc xabc abc") << QStringLiteral("abc")
                             << QStringLiteral("z") << 0L;
    QTest::newRow("removed") << QStringLiteral("a, b, c, d") << QStringLiteral(", ") << QString()
                             << 0L;
    // The groups are written back in reverse order, so 2024-05-01 becomes 01.05.2024.
    QTest::newRow("captures") << QStringLiteral("2024-05-01 and 1999-12-31")
                              << QStringLiteral("(\\d+)-(\\d+)-(\\d+)")
                              << QStringLiteral("\\3.\\2.\\1")
                              << long(TylFind::PatternIsRegex | TylReplace::ExpandCaptures);
    // Each "e" is followed by a combining acute accent that isn't part of the pattern.
    QTest::newRow("marks next to the match")
        << QStringLiteral("e\u0301x e\u0301x") << QStringLiteral("e") << QStringLiteral("E") << 0L;
    // Working from the end, a longer replacement doesn't shift the matches that are still to come.
    QTest::newRow("backward") << QStringLiteral("ab ab ab") << QStringLiteral("ab")
                              << QStringLiteral("xyz") << long(TylFind::SearchBackward);
}

// The document must end exactly as the engine's own one-shot replace leaves a copy.
void TestTylTextEditFindReplace::replacementsKeepLaterMatchesAligned()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(long, options);
    editor->setPlainText(text);
    QTextCursor cursor = editor->textCursor();
    // A backward search starts at the cursor's anchor, so the cursor has to be at the end to reach
    // every match. The forward rows don't set StartAtCursor and start at 0 regardless.
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    TylReplaceDialog *dialog = openReplace(pattern, replacement, options);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    Q_EMIT dialog->okClicked();
    QVERIFY(answer.answered());

    QString expected = text;
    int length = 0;
    // Mirrors the editor's starting point: the end of the text for a backward search, otherwise 0.
    // Each call changes the string in place and returns the index for the next one, until a
    // negative index ends the loop.
    int index = (options & TylFind::SearchBackward) ? int(expected.size()) : 0;
    while (index >= 0)
        index = TylReplace::replace(expected, pattern, replacement, index, options, &length);
    QCOMPARE(editor->toPlainText(), expected);
}

void TestTylTextEditFindReplace::promptedReplacementLeavesCursorAfterIt()
{
    editor->setPlainText(QStringLiteral("red green red blue red"));
    TylReplaceDialog *dialog =
        openReplace(QStringLiteral("red"), QStringLiteral("orange"), TylReplace::AskBeforeReplace);
    Q_EMIT dialog->okClicked();
    // The prompt doesn't block: okClicked returns while it is open, so the test can press its
    // buttons directly and needs no answerer yet.
    QDialog *prompt = promptOf(editor.get(), "TylReplaceNextDialog");
    QVERIFY(prompt);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("red"));

    press(prompt, QStringLiteral("Replace"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("orange green red blue red"));
    // The next question selects the next match; before it, the cursor stood after "orange".
    QCOMPARE(editor->textCursor().selectionStart(), 13);

    // Skip leaves the text alone and moves on to the last match, which lay at 19 and has shifted
    // by 3 to 22.
    press(prompt, QStringLiteral("Skip"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("orange green red blue red"));
    QCOMPARE(editor->textCursor().selectionStart(), 22);

    // Needed only now, because this press handles the last match and brings up the modal report.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    press(prompt, QStringLiteral("Replace"));
    QVERIFY(answer.answered());
    QCOMPARE(editor->toPlainText(), QStringLiteral("orange green red blue orange"));
    QCOMPARE(editor->textCursor().position(), 28);
    QVERIFY(!editor->textCursor().hasSelection());
    // Takes back the last replacement only. Prompted replacements are separate undo steps, unlike
    // those of a replace without questions.
    editor->undo();
    QCOMPARE(editor->toPlainText(), QStringLiteral("orange green red blue red"));
}

void TestTylTextEditFindReplace::promptNeverReplacesTextItDidNotShow_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("report");
    // "cat dog cat", "cat" replaced by "bird", the prompt asking about the first
    // "cat": after the edit Replace is pressed until the search ends.
    QTest::newRow("typing at the start") << Edit::TypeAtStart << "XXbird dog bird"
                                         << "2 replacements done.";
    // The word in question has become "coat", so Replace must leave it alone and only the last
    // match counts.
    QTest::newRow("typing inside the match") << Edit::TypeInsideMatch << "coat dog bird"
                                             << "1 replacement done.";
    QTest::newRow("typing over the match") << Edit::TypeOverMatch << "dog dog bird"
                                           << "1 replacement done.";
    QTest::newRow("typing after the match") << Edit::TypeAfterMatch << "bird big dog bird"
                                            << "2 replacements done.";
    // The pasted "cat" lies before the point the search has reached and stays as it is.
    QTest::newRow("paste before the match") << Edit::PasteAtStart << "cat bird dog bird"
                                            << "2 replacements done.";
    // The replacement that was undone still counts: one before the undo and one for the last match
    // make 2, though the text holds a single "bird".
    QTest::newRow("undo of a replacement") << Edit::UndoReplacement << "cat dog bird"
                                           << "2 replacements done.";
    QTest::newRow("inserted from code") << Edit::InsertFromCode << "cat bird dog bird"
                                        << "2 replacements done.";
    QTest::newRow("text replaced from code") << Edit::ReplaceAllFromCode << "a bird"
                                             << "1 replacement done.";
}

void TestTylTextEditFindReplace::promptNeverReplacesTextItDidNotShow()
{
    QFETCH(Edit, edit);
    editor->setPlainText(QStringLiteral("cat dog cat"));
    TylReplaceDialog *dialog =
        openReplace(QStringLiteral("cat"), QStringLiteral("bird"), TylReplace::AskBeforeReplace);
    Q_EMIT dialog->okClicked();
    QDialog *prompt = promptOf(editor.get(), "TylReplaceNextDialog");
    QVERIFY(prompt);
    makeEdit(editor.get(), edit, prompt);
    QString report;
    // Stops at the first report. A press that brings up no message leaves the text empty and leads
    // to another round; the limit of four keeps a search that never ends from hanging the test,
    // which then fails on the empty report.
    for (int presses = 0; presses < 4 && report.isEmpty(); ++presses) {
        ModalAnswerer answer(QDialogButtonBox::Ok);
        press(prompt, QStringLiteral("Replace"));
        report = answer.text();
    }
    QTEST(editor->toPlainText(), "result");
    QTEST(report, "report");
}

void TestTylTextEditFindReplace::emptyReplacePatternEndsRunningReplace()
{
    editor->setPlainText(QStringLiteral("one one"));
    TylReplaceDialog *dialog =
        openReplace(QStringLiteral("one"), QStringLiteral("two"), TylReplace::AskBeforeReplace);
    Q_EMIT dialog->okClicked();
    QVERIFY(promptOf(editor.get(), "TylReplaceNextDialog"));
    dialog->setPattern(QString());
    Q_EMIT dialog->okClicked();
    // Polls for a while instead of checking once, so the prompt may also close from the event
    // loop.
    QTRY_VERIFY(!promptOf(editor.get(), "TylReplaceNextDialog"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("one one"));
}

void TestTylTextEditFindReplace::readOnlyReplaceKeyIsConsumed()
{
    editor->setPlainText(QStringLiteral("text"));
    editor->setReadOnly(true);
    // The helper ignores the event before sending it, so an accepted event was claimed by the
    // editor. A read-only editor still has to claim the key, or Qt could pass it to another
    // shortcut in the window.
    QVERIFY(claimsShortcut(editor.get(), replaceKey));
    pressKeys(editor.get(), replaceKey);
    QVERIFY(!editor->findChild<TylReplaceDialog *>());
    // Searching changes no text, so the find key has to keep working here.
    pressKeys(editor.get(), findKey);
    QVERIFY(editor->findChild<TylFindDialog *>());
}

// Supplies main() with a QApplication. As the Q_OBJECT class is defined in this .cpp, the moc
// output has to be included after it.
QTEST_MAIN(TestTylTextEditFindReplace)
#include "tst_tyltexteditfindreplace.moc"

/*
 * Tests spell checking in TylTextEdit: when the highlighter and its decorator are made and
 * deleted, how the language is set and announced, and how corrections from the checking dialog
 * reach the document. The editor sits in a window beside a line edit, so a test can move focus in
 * and out. Many dialog tests emit the dialog's signals by hand to fix words and positions exactly,
 * while others press its real buttons and wait for the check to proceed. checkSpelling() opens a
 * dialog without a parent, whereas forceSpellChecking() makes it a child of the editor and reports
 * the end through a signal.
 */
#include "modalanswerer.h"
#include "texteditfixture.h"

#include <lexicor/configdialog.h>
#include <lexicor/dialog.h>
#include <lexicor/highlighter.h>
#include <lexicor/spellcheckdecorator.h>
#include <lexicor/speller.h>
#include <tyltextedit.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace
{
/** Counts the blocks it is asked to highlight. */
class CountingHighlighter : public Lexicor::Highlighter
{
public:
    using Lexicor::Highlighter::Highlighter;
    // Grows with each call, so tests compare it with an earlier reading and not with a fixed
    // total.
    int blocksHighlighted = 0;

protected:
    void highlightBlock(const QString &text) override
    {
        // Counted before the base class runs, so blocks in which it marks nothing are included.
        ++blocksHighlighted;
        Lexicor::Highlighter::highlightBlock(text);
    }
};

Lexicor::Dialog *openCheckDialog()
{
    // Searches the top-level windows because the dialog of checkSpelling() has no parent to find
    // it through. A hidden dialog does not count as open, even if it has not been deleted yet.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Lexicor::Dialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

/** Types @p word as the replacement in the checking dialog and presses Replace. */
void correct(Lexicor::Dialog *dialog, const QString &word)
{
    // The text has to be set before the click, since the click is what makes the dialog use it.
    dialog->findChild<QLineEdit *>()->setText(word);
    dialog->findChild<QPushButton *>(QStringLiteral("replaceButton"))->click();
}

Lexicor::Dialog *checkDialogOf(QWidget *editor)
{
    // Takes the child added last, so a second forced check in the same test gets its own dialog
    // even if the earlier one still exists. The result is null when no dialog was made.
    const QList<Lexicor::Dialog *> children = editor->findChildren<Lexicor::Dialog *>();
    return children.isEmpty() ? nullptr : children.last();
}
}

class TestTylTextEditSpellCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void defaultComesFromSettings_data();
    void defaultComesFromSettings();
    void enablingTwiceOnlyEmitsAgain();
    void highlighterWaitsForFocusAndGoesAtOnce();
    void focusingAgainKeepsTheDecorator();
    void readOnlyEditorGetsNoHighlighter();
    void leavingReadOnlyWithFocusMakesHighlighter();
    void misspelledWordsAreMarkedInCheckableBlocks();
    void decoratorHasNoMetaObjectOfItsOwn();
    void languageChangeEmitsOnce();
    void sameLanguageRehighlightsGivenHighlighter();
    void enablingWithFocusAppliesTheLanguage();
    void addedDecoratorIsOwnedUntilCleared();
    void emptyDocumentShowsMessage_data();
    void emptyDocumentShowsMessage();
    void checkDialogWritesCorrections();
    void equalCorrectionLeavesDocumentUntouched();
    void dialogWithoutParentStaysWithTheEditorsWindow();
    void cancelRestoresTextOfLatestStart();
    void forcedCheckReportsAfterEditorReaction();
    void dialogSignalsAreForwarded();
    void checkingDialogCorrectsAndFinishes();
    void checkingDialogCancelRestoresText();
    void configDialogCancelledKeepsLanguage();
    void configDialogAcceptedWithSameLanguageEmitsNothing();
    void closingTheEditorTouchesOnlyADocumentThatStays_data();
    void closingTheEditorTouchesOnlyADocumentThatStays();
    void defaultLanguagesReachHighlighterAndCheck();

private:
    // Sets the text and the en_US language, then starts a forced check. The result can be null, so
    // callers verify it first.
    Lexicor::Dialog *startForcedCheck(const QString &text);

    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<QWidget> window;
    // Both widgets belong to the window and are deleted with it. A test that resets the window
    // itself must not use them afterwards.
    TylTextEdit *editor = nullptr;
    QLineEdit *other = nullptr;
};

void TestTylTextEditSpellCheck::init()
{
    settings = std::make_unique<SettingsGuard>();
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    editor = new TylTextEdit(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(editor);
    layout->addWidget(other);
    window->show();
    window->activateWindow();
    // Focus changes take effect only in an active window, and much of what is tested here depends
    // on focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Focus starts outside the editor, so each test decides when the editor receives it.
    other->setFocus();
}

void TestTylTextEditSpellCheck::cleanup()
{
    // Dialogs opened by checkSpelling() have no parent and would survive the window, where
    // openCheckDialog() could find them in the next test.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Lexicor::Dialog *>(widget))
            delete widget;
    }
    // Deletes the editor along with the window while the settings guard still holds.
    window.reset();
    editor = nullptr;
    settings.reset();
}

Lexicor::Dialog *TestTylTextEditSpellCheck::startForcedCheck(const QString &text)
{
    editor->setPlainText(text);
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    editor->forceSpellChecking();
    return checkDialogOf(editor);
}

void TestTylTextEditSpellCheck::defaultComesFromSettings_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestTylTextEditSpellCheck::defaultComesFromSettings()
{
    QFETCH(bool, stored);
    // The default is read during construction, so it has to be stored before the editor is made.
    // The editor from init() is too old for this.
    SettingsGuard::setCheckerEnabledByDefault(stored);
    const TylTextEdit fresh;
    QCOMPARE(fresh.checkSpellingEnabled(), stored);
    QCOMPARE(fresh.property("checkSpellingEnabled").toBool(), stored);
    // Holds in both rows: even with checking on, an editor that has had no focus has no
    // highlighter.
    QVERIFY(!fresh.highlighter());
}

void TestTylTextEditSpellCheck::enablingTwiceOnlyEmitsAgain()
{
    // With focus already in the editor, enabling makes the highlighter at once.
    editor->setFocus();
    QSignalSpy changed(editor, &TylTextEdit::checkSpellingChanged);
    editor->setCheckSpellingEnabled(true);
    Lexicor::Highlighter *highlighter = editor->highlighter();
    QVERIFY(highlighter);
    // Goes through the property to show that it reaches the same setter. The setter emits even
    // when the value stays the same, hence two signals, but it must not replace the highlighter.
    editor->setProperty("checkSpellingEnabled", true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), true);
    QCOMPARE(editor->highlighter(), highlighter);
}

void TestTylTextEditSpellCheck::highlighterWaitsForFocusAndGoesAtOnce()
{
    editor->setCheckSpellingEnabled(true);
    // Enabling alone makes nothing; the highlighter is put off until the editor gets focus.
    QVERIFY(!editor->highlighter());
    editor->setFocus();
    QVERIFY(editor->highlighter());
    // A QPointer becomes null when its object is deleted. This tells a real deletion from an
    // editor that merely stops returning the highlighter.
    QPointer<Lexicor::Highlighter> highlighter = editor->highlighter();
    editor->setCheckSpellingEnabled(false);
    QVERIFY(!editor->highlighter());
    QVERIFY(!highlighter);
}

void TestTylTextEditSpellCheck::focusingAgainKeepsTheDecorator()
{
    editor->setCheckSpellingEnabled(true);
    editor->setFocus();
    Lexicor::Highlighter *first = editor->highlighter();
    other->setFocus();
    editor->setFocus();
    QCOMPARE(editor->highlighter(), first);
    // A second decorator on the same editor would show up in this count, even if highlighter()
    // still returned the first one.
    QCOMPARE(editor->findChildren<Lexicor::SpellCheckDecorator *>().size(), 1);
}

void TestTylTextEditSpellCheck::readOnlyEditorGetsNoHighlighter()
{
    editor->setCheckSpellingEnabled(true);
    editor->setReadOnly(true);
    editor->setFocus();
    // Rules out missing focus as the reason for the missing highlighter, which leaves only the
    // read-only state.
    QVERIFY(editor->hasFocus());
    QVERIFY(!editor->highlighter());

    // The editor has focus and checking is on, so becoming editable is enough to make the
    // highlighter, without a new focus event.
    editor->setReadOnly(false);
    QVERIFY(editor->highlighter());
    QPointer<Lexicor::Highlighter> highlighter = editor->highlighter();
    editor->setReadOnly(true);
    QVERIFY(!highlighter);
    // Read-only removes the highlighter but keeps the setting, so that checking can resume later.
    QVERIFY(editor->checkSpellingEnabled());
}

void TestTylTextEditSpellCheck::leavingReadOnlyWithFocusMakesHighlighter()
{
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    Lexicor::Highlighter *existing = editor->highlighter();
    // The editor is editable already. The call must keep an existing highlighter, but after
    // clearDecorator() the same call has to make a new one.
    editor->setReadOnly(false);
    QCOMPARE(editor->highlighter(), existing);
    editor->clearDecorator();
    editor->setReadOnly(false);
    QVERIFY(editor->highlighter());
}

void TestTylTextEditSpellCheck::misspelledWordsAreMarkedInCheckableBlocks()
{
    auto *quoting = new QuoteSkippingEdit(window.get());
    // In the first block "wrng" covers positions 8 to 11, so position 9 lies in the misspelled
    // word and position 2 in "This". The second block starts with the quote sign that this editor
    // excludes from checking.
    quoting->setPlainText(QStringLiteral("This is wrng.\n> Also wrng."));
    quoting->show();
    quoting->setFocus();
    quoting->setCheckSpellingEnabled(true);
    quoting->setSpellCheckingLanguage(QStringLiteral("en_US"));
    QVERIFY(quoting->highlighter());
    const QTextBlock first = quoting->document()->firstBlock();
    QVERIFY(isMarked(first, 9));
    QVERIFY(!isMarked(first, 2));
    auto *decorator = quoting->findChild<Lexicor::SpellCheckDecorator *>();
    // Asks the decorator directly, so the rule is tested apart from the marks in the document.
    QVERIFY(!decorator->isBlockSpellCheckable(QStringLiteral("> quoted")));
    QVERIFY(decorator->isBlockSpellCheckable(QStringLiteral("plain")));
}

void TestTylTextEditSpellCheck::decoratorHasNoMetaObjectOfItsOwn()
{
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    const auto *decorator = editor->findChild<Lexicor::SpellCheckDecorator *>();
    QVERIFY(decorator);
    // A subclass without Q_OBJECT reports the meta-object of its base class. Adding the macro to
    // the editor's decorator would give it one of its own and fail here.
    QCOMPARE(decorator->metaObject(), &Lexicor::SpellCheckDecorator::staticMetaObject);
}

void TestTylTextEditSpellCheck::languageChangeEmitsOnce()
{
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    QSignalSpy changed(editor, &TylTextEdit::languageChanged);
    // The editor's language is empty at first, so setting an empty one changes nothing and must
    // not be announced.
    editor->setSpellCheckingLanguage(QString());
    QCOMPARE(changed.count(), 0);
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("en_US"));
    QCOMPARE(editor->spellCheckingLanguage(), QStringLiteral("en_US"));
    QCOMPARE(editor->highlighter()->currentLanguage(), QStringLiteral("en_US"));
    // Setting an equal language through the property is silent too, so the count stays at 1.
    editor->setProperty("spellCheckingLanguage", QStringLiteral("en_US"));
    QCOMPARE(changed.count(), 1);
}

void TestTylTextEditSpellCheck::sameLanguageRehighlightsGivenHighlighter()
{
    editor->setPlainText(QStringLiteral("one\ntwo\nthree"));
    QPointer<CountingHighlighter> highlighter = new CountingHighlighter(editor);
    editor->setHighlighter(highlighter);
    QCOMPARE(editor->highlighter(), highlighter.data());
    // A highlighter passed in is placed under a decorator, which becomes its parent and therefore
    // deletes it.
    QVERIFY(qobject_cast<Lexicor::SpellCheckDecorator *>(highlighter->parent()));
    QSignalSpy changed(editor, &TylTextEdit::languageChanged);
    const int before = highlighter->blocksHighlighted;
    editor->setSpellCheckingLanguage(editor->spellCheckingLanguage());
    // The text has three blocks, so a full pass adds at least 3 calls. The comparison leaves room
    // for further passes. Setting the same language thus forces a new pass but sends no signal.
    QVERIFY(highlighter->blocksHighlighted >= before + 3);
    QCOMPARE(changed.count(), 0);
    // Deleting the decorator takes its child, the highlighter, along.
    editor->clearDecorator();
    QVERIFY(!highlighter);
}

void TestTylTextEditSpellCheck::enablingWithFocusAppliesTheLanguage()
{
    // No highlighter exists yet, so the editor has to keep the language and hand it over when
    // enabling creates one.
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    QCOMPARE(editor->highlighter()->currentLanguage(), QStringLiteral("en_US"));
}

void TestTylTextEditSpellCheck::addedDecoratorIsOwnedUntilCleared()
{
    QPointer<Lexicor::SpellCheckDecorator> decorator = new Lexicor::SpellCheckDecorator(editor);
    // From here on the editor manages the decorator: clearDecorator() must delete it and not just
    // let go of it.
    editor->addTextDecorator(decorator);
    editor->clearDecorator();
    QVERIFY(!decorator);
    QVERIFY(!editor->highlighter());
}

void TestTylTextEditSpellCheck::emptyDocumentShowsMessage_data()
{
    QTest::addColumn<bool>("forced");
    QTest::newRow("forced") << true;
    QTest::newRow("on request") << false;
}

void TestTylTextEditSpellCheck::emptyDocumentShowsMessage()
{
    QFETCH(bool, forced);
    QSignalSpy finished(editor, &TylTextEdit::spellCheckingFinished);
    // Must exist before the check starts, because the message is modal and the call does not
    // return until it has been answered.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    if (forced)
        editor->forceSpellChecking();
    else
        editor->checkSpelling();
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("Nothing to spell check."));
    // A forced check promises its caller an end signal, even when there is nothing to check. A
    // check on request reports nothing.
    QCOMPARE(finished.count(), forced ? 1 : 0);
    QVERIFY(!openCheckDialog());
}

void TestTylTextEditSpellCheck::checkDialogWritesCorrections()
{
    editor->setPlainText(QStringLiteral("A speling mistake and anothr one."));
    QTextCursor cursor = editor->textCursor();
    // Puts the cursor away from the start, so that the changes of position checked below are
    // visible.
    cursor.setPosition(3);
    editor->setTextCursor(cursor);
    editor->checkSpelling();
    Lexicor::Dialog *dialog = openCheckDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->parentWidget());
    QCOMPARE(dialog->buffer(), editor->toPlainText());

    // Position 2 is where "speling" starts. The editor must select the reported word so the user
    // sees it in context.
    Q_EMIT dialog->misspelling(QStringLiteral("speling"), 2);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("speling"));
    Q_EMIT dialog->replace(QStringLiteral("speling"), 2, QStringLiteral("spelling"));
    // Positions refer to the text as corrected so far. "anothr" starts at 22 in the original, and
    // the longer "spelling" has moved it by one to 23.
    Q_EMIT dialog->replace(QStringLiteral("anothr"), 23, QStringLiteral("another"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("A spelling mistake and another one."));
    Q_EMIT dialog->spellCheckDone(QString());
    // When the check is done, the cursor returns to the start and the selection of the last word
    // is dropped.
    QCOMPARE(editor->textCursor().position(), 0);
    QVERIFY(!editor->textCursor().hasSelection());
    dialog->close();
    QTRY_VERIFY(!openCheckDialog());
}

void TestTylTextEditSpellCheck::dialogWithoutParentStaysWithTheEditorsWindow()
{
    window->setGeometry(300, 200, 600, 450);
    editor->setPlainText(QStringLiteral("A speling here."));
    editor->checkSpelling();
    Lexicor::Dialog *dialog = openCheckDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->parentWidget());
    QVERIFY(dialog->windowHandle());
    // Having no parent widget, the dialog is tied to the editor's window through the native window
    // handle. Both windows must have been created for this, hence the check above.
    QCOMPARE(dialog->windowHandle()->transientParent(), window->windowHandle());
    QVERIFY(window->frameGeometry().contains(dialog->frameGeometry().center()));
}

void TestTylTextEditSpellCheck::equalCorrectionLeavesDocumentUntouched()
{
    editor->setPlainText(QStringLiteral("Kept as it is, wrng."));
    // Clears the flag so that only the correction could set it again; setPlainText() has already
    // emptied the undo history.
    editor->document()->setModified(false);
    editor->checkSpelling();
    Lexicor::Dialog *dialog = openCheckDialog();
    QVERIFY(dialog);
    // "wrng" starts at 15 and is replaced by itself. The editor must skip the edit, since even an
    // identical replacement would set the modified flag and add an undo step.
    Q_EMIT dialog->replace(QStringLiteral("wrng"), 15, QStringLiteral("wrng"));
    QVERIFY(!editor->document()->isModified());
    QVERIFY(!editor->document()->isUndoAvailable());
}

void TestTylTextEditSpellCheck::cancelRestoresTextOfLatestStart()
{
    editor->setPlainText(QStringLiteral("Frist version."));
    editor->checkSpelling();
    QPointer<Lexicor::Dialog> first = openCheckDialog();
    QVERIFY(first);
    Q_EMIT first->replace(QStringLiteral("Frist"), 0, QStringLiteral("First"));
    // Starts again while the first dialog is open. The text to restore is now "First version.",
    // with the first correction included.
    editor->checkSpelling();
    QTextCursor cursor = editor->textCursor();
    // Selects positions 5 up to 8, across the start of "version" at 6. The replacement must go by
    // the position given in the signal and not by the editor's selection.
    cursor.setPosition(5);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QVERIFY(first);
    Q_EMIT first->replace(QStringLiteral("version"), 6, QStringLiteral("draft"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("First draft."));

    Q_EMIT first->cancel();
    // Cancelling undoes "draft" but keeps "First", because only changes since the latest start are
    // taken back.
    QCOMPARE(editor->toPlainText(), QStringLiteral("First version."));
    QCOMPARE(editor->textCursor().position(), 0);
    QVERIFY(!editor->textCursor().hasSelection());
}

void TestTylTextEditSpellCheck::forcedCheckReportsAfterEditorReaction()
{
    editor->setPlainText(QStringLiteral("Changed txet."));
    QStringList seen;
    connect(editor, &TylTextEdit::spellCheckingFinished, this,
            [&] { seen << QStringLiteral("finished at %1").arg(editor->textCursor().position()); });
    connect(editor, &TylTextEdit::spellCheckingCanceled, this,
            [&] { seen << QStringLiteral("canceled: ") + editor->toPlainText(); });
    // Starts at the end of the text, so "finished at 0" below proves that the editor moved its
    // cursor before it sent the signal.
    editor->moveCursor(QTextCursor::End);
    editor->forceSpellChecking();
    Lexicor::Dialog *dialog = checkDialogOf(editor);
    QVERIFY(dialog);
    Q_EMIT dialog->spellCheckDone(QString());

    editor->moveCursor(QTextCursor::End);
    editor->forceSpellChecking();
    dialog = checkDialogOf(editor);
    QVERIFY(dialog);
    // "txet" starts at 8. The changed text lets the cancel slot show whether the original was
    // already back when the signal arrived.
    Q_EMIT dialog->replace(QStringLiteral("txet"), 8, QStringLiteral("text"));
    Q_EMIT dialog->cancel();
    QCOMPARE(
        seen,
        (QStringList{QStringLiteral("finished at 0"), QStringLiteral("canceled: Changed txet.")}));
}

void TestTylTextEditSpellCheck::dialogSignalsAreForwarded()
{
    editor->setPlainText(QStringLiteral("Some wrds."));
    editor->checkSpelling();
    Lexicor::Dialog *dialog = openCheckDialog();
    QVERIFY(dialog);
    // The spies watch the editor, not the dialog, so they count only what the editor passes on.
    QSignalSpy status(editor, &TylTextEdit::spellCheckStatus);
    QSignalSpy autoCorrect(editor, &TylTextEdit::spellCheckerAutoCorrect);
    QSignalSpy language(editor, &TylTextEdit::languageChanged);
    QSignalSpy finished(editor, &TylTextEdit::spellCheckingFinished);
    Q_EMIT dialog->spellCheckStatus(QStringLiteral("Checking"));
    Q_EMIT dialog->autoCorrect(QStringLiteral("teh"), QStringLiteral("the"));
    Q_EMIT dialog->languageChanged(QStringLiteral("en_US"));
    Q_EMIT dialog->spellCheckDone(QString());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("Checking"));
    QCOMPARE(autoCorrect.at(0), (QVariantList{QStringLiteral("teh"), QStringLiteral("the")}));
    // The forwarded change stores the language, which announces it once more, nested first.
    QCOMPARE(language.count(), 2);
    QCOMPARE(editor->spellCheckingLanguage(), QStringLiteral("en_US"));
    // This check was not forced, so its end is not announced.
    QCOMPARE(finished.count(), 0);
}

// The same flow through the real dialog's buttons, with the en_US dictionary.
void TestTylTextEditSpellCheck::checkingDialogCorrectsAndFinishes()
{
    QSignalSpy finished(editor, &TylTextEdit::spellCheckingFinished);
    QPointer<Lexicor::Dialog> dialog = startForcedCheck(QStringLiteral("A speling test."));
    QVERIFY(dialog);
    // The check proceeds through the event loop, so the test waits for the selection that shows
    // the dialog has reached the word.
    QTRY_COMPARE(editor->textCursor().selectedText(), QStringLiteral("speling"));
    correct(dialog, QStringLiteral("spelling"));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(editor->toPlainText(), QStringLiteral("A spelling test."));
    QCOMPARE(editor->textCursor().position(), 0);
    QVERIFY(!editor->textCursor().hasSelection());
    // The dialog is deleted some time after the check ends; the QPointer turns null when that has
    // happened.
    QTRY_VERIFY(!dialog);
}

void TestTylTextEditSpellCheck::checkingDialogCancelRestoresText()
{
    QSignalSpy canceled(editor, &TylTextEdit::spellCheckingCanceled);
    QPointer<Lexicor::Dialog> dialog = startForcedCheck(QStringLiteral("Frist and secnd."));
    QVERIFY(dialog);
    QTRY_COMPARE(editor->textCursor().selectedText(), QStringLiteral("Frist"));
    correct(dialog, QStringLiteral("First"));
    // The next misspelled word is selected only after the first correction was taken, so waiting
    // for it makes the text comparison below reliable.
    QTRY_COMPARE(editor->textCursor().selectedText(), QStringLiteral("secnd"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("First and secnd."));
    // Rejecting the real dialog must have the same effect as its cancel signal: the correction
    // already written is taken back too.
    dialog->reject();
    QTRY_COMPARE(canceled.count(), 1);
    QCOMPARE(editor->toPlainText(), QStringLiteral("Frist and secnd."));
    QCOMPARE(editor->textCursor().position(), 0);
}

void TestTylTextEditSpellCheck::configDialogCancelledKeepsLanguage()
{
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    QSignalSpy changed(editor, &TylTextEdit::languageChanged);
    ModalAnswerer answer(ModalAnswerer::RejectDialog);
    editor->showSpellConfigDialog(QStringLiteral("tools-check-spelling"));
    QVERIFY(answer.answered());
    // A null widget is accepted as well; a widget of another type fails.
    QVERIFY(qobject_cast<Lexicor::ConfigDialog *>(answer.widget()) || !answer.widget());
    QCOMPARE(editor->spellCheckingLanguage(), QStringLiteral("en_US"));
    QCOMPARE(changed.count(), 0);
}

void TestTylTextEditSpellCheck::configDialogAcceptedWithSameLanguageEmitsNothing()
{
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    QSignalSpy changed(editor, &TylTextEdit::languageChanged);
    QString offered;
    // Scheduled before the dialog opens, because showSpellConfigDialog() blocks. The timer fires
    // inside the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, this, [&offered] {
        auto *dialog = qobject_cast<Lexicor::ConfigDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->language();
        dialog->accept();
    });
    editor->showSpellConfigDialog();
    // The dialog opens with the editor's language. Accepting it unchanged must neither send a
    // signal nor alter the highlighter.
    QCOMPARE(offered, QStringLiteral("en_US"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(editor->highlighter()->currentLanguage(), QStringLiteral("en_US"));
}

void TestTylTextEditSpellCheck::closingTheEditorTouchesOnlyADocumentThatStays_data()
{
    QTest::addColumn<bool>("ownDocument");
    QTest::newRow("the editor's document") << false;
    QTest::newRow("a document that outlives the editor") << true;
}

// Taking the marks off a document that goes with the editor would lay the
// whole document out again while the window closes.
void TestTylTextEditSpellCheck::closingTheEditorTouchesOnlyADocumentThatStays()
{
    QFETCH(bool, ownDocument);
    // Lives on the stack of this test and stays with it, since setDocument() does not take
    // ownership. The window is reset below before the function ends, so the document outlives the
    // editor.
    QTextDocument kept;
    if (ownDocument)
        editor->setDocument(&kept);
    editor->setPlainText(QStringLiteral("This is wrng.\nAnd so is this wrd."));
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    QVERIFY(isMarked(editor->document()->firstBlock(), 9));
    // Created only now, so that the changes from setting the text and marking the words are not
    // counted.
    QSignalSpy changed(editor->document(), &QTextDocument::contentsChange);
    window.reset();
    // A document that stays must be rid of its marks, which shows as one change. The editor's own
    // document goes with it and must not be touched, so the count is 0.
    QCOMPARE(changed.count(), ownDocument ? 1 : 0);
    if (ownDocument)
        QVERIFY(!isMarked(kept.firstBlock(), 9));
}

// Languages the user checks together by default reach the editor through
// its empty language: its highlighter and its checking dialog use them all,
// and the dialog's entry for them brings the editor back to them.
void TestTylTextEditSpellCheck::defaultLanguagesReachHighlighterAndCheck()
{
    QTemporaryDir german;
    // A minimal Hunspell dictionary: the affix file names the encoding, and the word list starts
    // with its number of words, here 2.
    for (const auto &[name, contents] :
         {std::pair{"de_DE.aff", QByteArray("SET UTF-8\nTRY enisratdhulcgäöüß\n")},
          std::pair{"de_DE.dic", QByteArray("2\nHaus\nStraße\n")}}) {
        QFile file(german.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    const QByteArray path = qgetenv("LEXICOR_DICTIONARY_PATH");
    // Appended to the existing path so that en_US can still be found beside the new dictionary.
    qputenv("LEXICOR_DICTIONARY_PATH", path + ':' + QFile::encodeName(german.path()));
    // Runs even when a failed check leaves the function early. Being declared after the directory,
    // it restores the path before the directory is removed.
    const auto restore = qScopeGuard([&] { qputenv("LEXICOR_DICTIONARY_PATH", path); });
    Lexicor::Speller().setDefaultLanguages({QStringLiteral("en_US"), QStringLiteral("de_DE")});
    // "speling" starts at 2, "Haus" at 17 and the Cyrillic word at 23. The first is wrong in both
    // languages, the second is right in German, and the third is in a script that neither language
    // uses and must stay unmarked.
    editor->setPlainText(QStringLiteral("A speling in the Haus, \u0434\u043e\u043c."));
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    QVERIFY(editor->highlighter());
    // Waits for the mark first. The two checks for missing marks mean something only once the
    // block has been highlighted.
    QTRY_VERIFY(isMarked(editor->document()->firstBlock(), 2));
    QVERIFY(!isMarked(editor->document()->firstBlock(), 17));
    QVERIFY(!isMarked(editor->document()->firstBlock(), 23));

    editor->checkSpelling();
    Lexicor::Dialog *dialog = openCheckDialog();
    QVERIFY(dialog);
    QTRY_COMPARE(editor->textCursor().selectedText(), QStringLiteral("speling"));
    auto *languages = dialog->findChild<QComboBox *>(QStringLiteral("languageBox"));
    const int english = languages->findData(QStringLiteral("en_US"));
    // Emitted by hand because QComboBox sends activated() for a choice by the user, not when the
    // index is set from code.
    Q_EMIT languages->activated(english);
    QCOMPARE(editor->spellCheckingLanguage(), QStringLiteral("en_US"));
    // Index 0 is the entry for the default languages together. Choosing it empties the editor's
    // language, and the highlighter goes back to both, in the order they were stored.
    Q_EMIT languages->activated(0);
    QCOMPARE(editor->spellCheckingLanguage(), QString());
    QCOMPARE(editor->highlighter()->currentLanguages(),
             (QStringList{QStringLiteral("en_US"), QStringLiteral("de_DE")}));
    // "speling" is the only word found wrong, so ignoring it ends the check: the cursor returns to
    // 0 and the dialog is no longer visible.
    dialog->findChild<QPushButton *>(QStringLiteral("ignoreButton"))->click();
    QTRY_COMPARE(editor->textCursor().position(), 0);
    QVERIFY(!openCheckDialog());
}

QTEST_MAIN(TestTylTextEditSpellCheck)
#include "tst_tyltexteditspellcheck.moc"

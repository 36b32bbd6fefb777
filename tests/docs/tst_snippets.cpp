// Runs the examples of the reference documentation (docs/snippets) and
// checks that they do what the pages say.
#include "snippets.h"

#include "modalanswerer.h"

#include <Lexicor/SpellCheckDecorator>
#include <TylFindBar>
#include <TylFindDialog>
#include <TylMessageBox>
#include <TylPluralHandlingSpinBox>
#include <TylRichTextWidget>
#include <TylTextEdit>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

// Qt Test runs the private slots in the order they are declared, with initTestCase() ahead of the
// tests. The tests share no member state: they make their own widgets, pass them to a function of
// Snippets or get them from one, and check the result through the widget's public interface or its
// child objects.
class TestSnippets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void findLoopReportsWholeWordsOnly();
    void replaceInDocumentIsOneUndoStep();
    void findDialogSelectsEachMatch();
    void notesEditorChecksSpellingAndExtendsItsMenu();
    void editorPageOpensTheFindBar();
    void titleSurvivesSavingAndLoading();
    void formattingToolBarHoldsTheChosenActions();
    void daysSpinBoxFollowsPlurals();
    // Qt Test pairs this slot with unsavedChangesQuestion() by the _data suffix and runs the test
    // once per row, so the two names must change together.
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void spellCheckingAndSpeller();
};

void TestSnippets::initTestCase()
{
    // The editor reads the spell checker's settings; none of the user's.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSnippets::findLoopReportsWholeWordsOnly()
{
    // The four words start at 0, 4, 11 and 16. The "cat" inside "concat" follows a letter, and the
    // one in "cat_" is followed by an underscore, which counts as part of the word, so 0 and 16
    // remain.
    QCOMPARE(
        Snippets::wholeWordPositions(QStringLiteral("cat concat cat_ cat"), QStringLiteral("cat")),
        QList<int>({0, 16}));
}

void TestSnippets::replaceInDocumentIsOneUndoStep()
{
    // The pattern matches "cat", "hat" and "bat", and \1 keeps the first letter of each. The text
    // spans two paragraphs, so the count of 3 shows that the replacement goes on past the first
    // one.
    QTextDocument document(QStringLiteral("cat hat\nbat"));
    QCOMPARE(
        Snippets::replaceInDocument(&document, QStringLiteral("(\\w)at"), QStringLiteral("\\1og")),
        3);
    QCOMPARE(document.toPlainText(), QStringLiteral("cog hog\nbog"));
    // A single undo() has to bring back all three words. Replacements recorded as separate steps
    // would leave some of them changed here.
    document.undo();
    QCOMPARE(document.toPlainText(), QStringLiteral("cat hat\nbat"));
}

void TestSnippets::findDialogSelectsEachMatch()
{
    // The words start at 0, 4, 8 and 12 and differ only in case. The search begins at the start of
    // the text, so landing on 4 and then 12 shows that it respects case: it passes "One" at 0 and
    // "ONE" at 8.
    QTextEdit view;
    view.setPlainText(QStringLiteral("One one ONE one"));
    Snippets::openFindDialog(&view);
    auto *dialog = view.findChild<TylFindDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QTest::keyClicks(dialog->findChild<QComboBox *>()->lineEdit(), QStringLiteral("one"));
    QPushButton *find = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    find->click();
    QCOMPARE(view.textCursor().selectionStart(), 4);
    find->click();
    QCOMPARE(view.textCursor().selectionStart(), 12);
    QCOMPARE(view.textCursor().selectedText(), QStringLiteral("one"));
    dialog->close();
    // The closed dialog must also disappear from the view's children. The check is retried while
    // events are processed, because the deletion need not be finished when close() returns.
    QTRY_VERIFY(!view.findChild<TylFindDialog *>());
}

void TestSnippets::notesEditorChecksSpellingAndExtendsItsMenu()
{
    // Made without a parent, the editor belongs to the test, and the unique_ptr deletes it even
    // when a check returns early.
    std::unique_ptr<TylTextEdit> editor(Snippets::makeNotesEditor(nullptr));
    QVERIFY(editor->checkSpellingEnabled());
    QCOMPARE(editor->spellCheckingLanguage(), QStringLiteral("en_US"));
    QVERIFY(editor->tabChangesFocus());
    editor->show();
    editor->activateWindow();
    editor->setFocus();
    // The highlighter need not exist as soon as the editor has been shown and given the focus, so
    // the test waits for it.
    QTRY_VERIFY(editor->highlighter());

    // The answerer has to exist before the event is sent: its answer and the menu's entries are
    // read as soon as sendEvent() returns.
    ModalAnswerer answer(ModalAnswerer::MenuEntry, QStringLiteral("Insert Date"));
    const QPoint pos = editor->viewport()->rect().center();
    // The event goes to the viewport, so its position is in viewport coordinates, with the
    // matching global position beside it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, editor->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(editor->viewport(), &event);
    QVERIFY(answer.answered());
    QVERIFY(!answer.menuEntries().contains(QStringLiteral("Allow Tabulations")));
    // Nothing was typed into the editor, so the date put in by the menu entry is its whole text.
    QCOMPARE(editor->toPlainText(), QDate::currentDate().toString(Qt::ISODate));
}

void TestSnippets::editorPageOpensTheFindBar()
{
    std::unique_ptr<QWidget> page(Snippets::makeEditorPage(nullptr));
    auto *editor = page->findChild<TylTextEdit *>();
    auto *findBar = page->findChild<TylFindBar *>();
    QCOMPARE(findBar->editor(), editor);
    editor->setPlainText(QStringLiteral("a bar, a car, a star"));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    editor->setFocus();
    QVERIFY(findBar->isHidden());
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(findBar->isVisible());
    // The keys go to whichever widget has the focus, not to a field looked up by the test. The
    // count below is reached only if opening the bar moved the focus into its find field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ar"));
    // "ar" occurs in "bar", "car" and "star". The count may arrive after the last key, hence the
    // retry.
    QTRY_COMPARE(findBar->matchCount(), 3);
    QVERIFY(!findBar->isReplaceVisible());
    // The bar is still open with the focus in it. The editor takes the focus back so that the
    // replace key is tried from the text, where it must add the replace row to the open bar.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(findBar->isReplaceVisible());
}

void TestSnippets::titleSurvivesSavingAndLoading()
{
    TylRichTextEdit editor;
    Snippets::writeTitle(&editor, QStringLiteral("Minutes"));
    QCOMPARE(editor.textMode(), TylRichTextEdit::RichTextMode);
    // This goes in at the cursor as writeTitle() left it. The checks below expect it in a second
    // paragraph with heading level 0, so writeTitle() must end the title's block and its heading
    // format.
    editor.insertPlainText(QStringLiteral("Nothing to report."));

    TylRichTextEdit loaded;
    // The round trip passes through a single string. The loading editor is not told the mode and
    // has to recognize the HTML by itself, or the heading level would be lost.
    loaded.setTextOrHtml(editor.textOrHtml());
    QCOMPARE(loaded.textMode(), TylRichTextEdit::RichTextMode);
    const QTextBlock title = loaded.document()->firstBlock();
    QCOMPARE(title.text(), QStringLiteral("Minutes"));
    QCOMPARE(title.blockFormat().headingLevel(), 1);
    QCOMPARE(title.next().text(), QStringLiteral("Nothing to report."));
    QCOMPARE(title.next().blockFormat().headingLevel(), 0);
}

void TestSnippets::formattingToolBarHoldsTheChosenActions()
{
    TylRichTextWidget editor(nullptr);
    // Declared after the editor, the tool bar is destroyed before it, while the editor whose
    // actions it shows still exists.
    std::unique_ptr<QToolBar> toolBar(Snippets::makeFormattingToolBar(&editor));
    QStringList names;
    for (const QAction *action : toolBar->actions())
        names.append(action->objectName());
    // The comparison covers the order as well as the choice of actions, and the index checks below
    // rely on that order.
    QCOMPARE(names,
             QStringList({"format_text_bold", "format_text_italic", "format_list_style",
                          "format_list_indent_more", "format_list_indent_less", "manage_link"}));
    QVERIFY(toolBar->actions().first()->isEnabled());
    // The first paragraph can become a list item, but not leave a list.
    QVERIFY(toolBar->actions().at(3)->isEnabled());
    // Index 3 is format_list_indent_more and index 4 is format_list_indent_less.
    QVERIFY(!toolBar->actions().at(4)->isEnabled());
}

void TestSnippets::daysSpinBoxFollowsPlurals()
{
    std::unique_ptr<TylPluralHandlingSpinBox> days(Snippets::makeDaysSpinBox(nullptr));
    QCOMPARE(days->text(), QStringLiteral("1 day"));
    // Going from 1 to 2 crosses from the singular to the plural, so the unit has to change along
    // with the number.
    days->stepUp();
    QCOMPARE(days->text(), QStringLiteral("2 days"));
}

void TestSnippets::unsavedChangesQuestion_data()
{
    // The enumerators are cast to int in the rows because a value must have exactly the type its
    // column was declared with.
    QTest::addColumn<int>("documents");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("one, saved") << 1 << "Save" << int(TylMessageBox::PrimaryAction)
                                << "One document has unsaved changes.";
    QTest::newRow("two, discarded") << 2 << "Discard" << int(TylMessageBox::SecondaryAction)
                                    << "2 documents have unsaved changes.";
    QTest::newRow("cancelled") << 2 << "Cancel" << int(TylMessageBox::Cancel)
                               << "2 documents have unsaved changes.";
}

void TestSnippets::unsavedChangesQuestion()
{
    QFETCH(int, documents);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, text);
    // The question blocks until it is answered, so the button to press is set up before
    // askToSaveChanges() is called.
    ModalAnswerer answerer(button);
    QCOMPARE(Snippets::askToSaveChanges(nullptr, documents), answer);
    // Shows that a question really appeared, and that the result did not come back without one.
    QVERIFY(answerer.answered());
    QCOMPARE(answerer.text(), text);
}

void TestSnippets::spellCheckingAndSpeller()
{
    // The misspelled words are expected in the order of the text, without the correctly spelled
    // ones between them.
    QCOMPARE(Snippets::misspelledWords(QStringLiteral("this is some txet to chekc"),
                                       QStringLiteral("en_US")),
             QStringList({"txet", "chekc"}));
    QTextEdit edit;
    Snippets::addSpellChecking(&edit);
    // Finding the decorator among the children of the edit shows that it is attached there and
    // will be deleted with it.
    QVERIFY(edit.findChild<Lexicor::SpellCheckDecorator *>());
}

QTEST_MAIN(TestSnippets)
#include "tst_snippets.moc"

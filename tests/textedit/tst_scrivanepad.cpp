/*
 * Drives a PadWindow through its menu entries and the signals of the dialogs they open, then
 * checks the editor's text, the window title, the modified state and the saved file. init() gives
 * each test a fresh settings folder, a sample file and a visible window, and cleanup() takes them
 * down in reverse. Where an action asks a blocking question, a ModalAnswerer is created first and
 * answers while trigger() or the emitted signal is still running. The plural suffix test works on
 * the settings dialog by itself.
 */
#include "modalanswerer.h"
#include "texteditfixture.h"

#include "padeditor.h"
#include "padsettingsdialog.h"
#include "padwindow.h"

#include <lexicor/dialog.h>
#include <tylfinddialog.h>
#include <tylpluralhandlingspinbox.h>
#include <tylreplacedialog.h>

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The demo application's window, driven through its menus.
class TestScrivanePad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensSampleWithoutChanges();
    void editMenuFindsAndReplaces();
    void toolsMenuRunsTheCheckingDialog();
    void newAsksBeforeDiscardingChanges();
    void saveWritesPlainText();
    void autosaveIntervalUsesPluralSuffix();

private:
    QAction *menuEntry(const QString &menu, const QString &entry) const;

    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<PadWindow> window;
};

void TestScrivanePad::init()
{
    // QSettings::setPath() does not affect QSettings objects that already exist, so the guard has
    // to come before the window.
    settings = std::make_unique<SettingsGuard>();
    dir = std::make_unique<QTemporaryDir>();
    QFile sample(dir->filePath(QStringLiteral("sample.txt")));
    QVERIFY(sample.open(QIODevice::WriteOnly));
    sample.write("the cat saw the dog\nthe end, recieve\n");
    // Closing flushes the buffered text to disk before the window reads the file.
    sample.close();
    window = std::make_unique<PadWindow>();
    QVERIFY(window->openFile(sample.fileName()));
    window->show();
}

void TestScrivanePad::cleanup()
{
    window->editor()->document()->setModified(false);
    // The window goes first, while the folder with its open file and the settings folder still
    // exist.
    window.reset();
    dir.reset();
    settings.reset();
}

// Mnemonic markers are dropped, but the rest must match exactly, including the single character
// "…". The result is null when nothing matches, and callers use it at once, so the names have to
// follow the menus.
QAction *TestScrivanePad::menuEntry(const QString &menu, const QString &entry) const
{
    for (QAction *top : window->menuBar()->actions()) {
        if (top->text().remove(QLatin1Char('&')) != menu)
            continue;
        for (QAction *action : top->menu()->actions()) {
            if (action->text().remove(QLatin1Char('&')) == entry)
                return action;
        }
    }
    return nullptr;
}

void TestScrivanePad::opensSampleWithoutChanges()
{
    QCOMPARE(window->editor()->toPlainText(),
             QStringLiteral("the cat saw the dog\nthe end, recieve\n"));
    QVERIFY(!window->isWindowModified());
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("sample.txt")));
    QVERIFY(window->editor()->checkSpellingEnabled());
}

void TestScrivanePad::editMenuFindsAndReplaces()
{
    menuEntry(QStringLiteral("Edit"), QStringLiteral("Find…"))->trigger();
    auto *find = window->editor()->findChild<TylFindDialog *>();
    QVERIFY(find && find->isVisible());
    find->setPattern(QStringLiteral("dog"));
    // Emitting the signal stands in for a click on the dialog's button.
    Q_EMIT find->okClicked();
    QCOMPARE(window->editor()->textCursor().selectedText(), QStringLiteral("dog"));

    menuEntry(QStringLiteral("Edit"), QStringLiteral("Replace…"))->trigger();
    auto *replace = window->editor()->findChild<TylReplaceDialog *>();
    QVERIFY(replace && replace->isVisible());
    replace->setPattern(QStringLiteral("the"));
    // With no option set, one run replaces all three occurrences of "the", as the expected text
    // below shows.
    replace->setOptions(0);
    for (QComboBox *combo : replace->findChildren<QComboBox *>()) {
        // The replacement field is found by elimination: the pattern field already shows "the", so
        // the other editable combo box receives "a".
        if (combo->isEditable() && combo->currentText() != QStringLiteral("the"))
            combo->setEditText(QStringLiteral("a"));
    }
    // The replace run ends in a modal box, so the answerer must exist before the signal is
    // emitted.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    Q_EMIT replace->okClicked();
    QVERIFY(answer.answered());
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("a cat saw a dog\na end, recieve\n"));
    QVERIFY(window->isWindowModified());
}

void TestScrivanePad::toolsMenuRunsTheCheckingDialog()
{
    menuEntry(QStringLiteral("Tools"), QStringLiteral("Check Spelling…"))->trigger();
    Lexicor::Dialog *dialog = nullptr;
    // The dialog stays open after trigger() returns, and it is looked up among the top-level
    // windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<Lexicor::Dialog *>(widget); found && found->isVisible())
            dialog = found;
    }
    QVERIFY(dialog);
    // The checker may need further events to reach the word, so this keeps the event loop running
    // until "recieve" is selected.
    QTRY_COMPARE(window->editor()->textCursor().selectedText(), QStringLiteral("recieve"));
    delete dialog;

    QAction *autoCheck = menuEntry(QStringLiteral("Tools"), QStringLiteral("Auto Spell Check"));
    QVERIFY(autoCheck->isChecked());
    autoCheck->trigger();
    QVERIFY(!window->editor()->checkSpellingEnabled());
    QVERIFY(!autoCheck->isChecked());
}

void TestScrivanePad::newAsksBeforeDiscardingChanges()
{
    window->editor()->insertPlainText(QStringLiteral("changed "));
    {
        // Rejecting the question must keep the text. The scope ends this answerer before the next
        // one is created.
        ModalAnswerer answer(ModalAnswerer::RejectDialog);
        menuEntry(QStringLiteral("File"), QStringLiteral("New"))->trigger();
        QVERIFY(answer.answered());
    }
    QVERIFY(window->editor()->toPlainText().startsWith(QStringLiteral("changed ")));
    ModalAnswerer answer(QStringLiteral("Discard"));
    menuEntry(QStringLiteral("File"), QStringLiteral("New"))->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(window->editor()->toPlainText(), QString());
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("Untitled")));
}

void TestScrivanePad::saveWritesPlainText()
{
    window->editor()->moveCursor(QTextCursor::End);
    // The tags are inserted as literal characters and must reach the file unchanged, with no
    // newline added after them.
    window->editor()->insertPlainText(QStringLiteral("<b>more</b>"));
    menuEntry(QStringLiteral("File"), QStringLiteral("Save"))->trigger();
    QVERIFY(!window->isWindowModified());
    QFile saved(dir->filePath(QStringLiteral("sample.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("the cat saw the dog\nthe end, recieve\n<b>more</b>"));
}

void TestScrivanePad::autosaveIntervalUsesPluralSuffix()
{
    PadSettingsDialog dialog;
    auto *box = dialog.findChild<TylPluralHandlingSpinBox *>();
    // 1 and 5 cover the singular and plural suffix, while 0 shows a word in place of a number.
    dialog.setAutosaveMinutes(1);
    QCOMPARE(box->text(), QStringLiteral("1 minute"));
    dialog.setAutosaveMinutes(5);
    QCOMPARE(box->text(), QStringLiteral("5 minutes"));
    dialog.setAutosaveMinutes(0);
    QCOMPARE(box->text(), QStringLiteral("Never"));
}

QTEST_MAIN(TestScrivanePad)
#include "tst_scrivanepad.moc"

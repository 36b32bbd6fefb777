/*
 * Drives a real window by sending keys to the widget that has the focus and reading back the
 * selection, the bar's status text and the dialogs. Before each test init() opens the same
 * two-line file in a new window, with fresh settings and a fresh folder, so neither searches nor
 * history carry over. The tests follow how the bar and the find dialog divide the keys between
 * them and share the last search and the history. The expected numbers are offsets into that
 * file's text, so changing the text means recounting them.
 */
#include "padfixture.h"

#include "padeditor.h"
#include "padwindow.h"

#include <tylfindbar.h>
#include <tylfinddialog.h>
#include <tylreplacedialog.h>
#include <tylstandardshortcut.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Scrivane Pad's find bar, driven through the window's keys.
class TestPadFindBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keysOpenTheBarOrTheDialogs_data();
    void keysOpenTheBarOrTheDialogs();
    void escapeGivesTheFocusBackWithTheMatch();
    void f3IsTheBarsOnlyInItsField();
    void findNextRepeatsTheBarsSearch();
    void historyIsSharedWithTheFindDialog();

private:
    TylFindBar *bar() const { return window->findBar(); }
    QLineEdit *field() const;
    QString status() const { return bar()->findChild<QLabel *>()->text(); }
    QPair<int, QString> selection() const;
    void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    TylFindDialog *openDialog();
    void confirm(TylFindDialog *dialog, const QString &pattern);

    // The window uses both the settings and the folder, so it is declared last and would be
    // destroyed first.
    std::unique_ptr<PadSettingsGuard> settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<PadWindow> window;
};

void TestPadFindBar::initTestCase()
{
    // The application's library paths are replaced by an empty folder, so plugins installed on the
    // machine cannot be found from here on. The folder is static so that it lasts beyond this
    // function.
    static QTemporaryDir noPlugins;
    QCoreApplication::setLibraryPaths({noPlugins.path()});
}

void TestPadFindBar::init()
{
    // The settings folder is redirected before the window is made, so that the window cannot pick
    // up the user's own settings.
    settings = std::make_unique<PadSettingsGuard>();
    dir = std::make_unique<QTemporaryDir>();
    const QString file = dir->filePath(QStringLiteral("sample.txt"));
    // "the" at 0, 12 and 20; "e" at 2, 14, 22, 24, 33 and 35.
    QVERIFY(writeBytes(file, "the cat saw the dog\nthe end, recieve\n"));
    window = std::make_unique<PadWindow>();
    QVERIFY(window->openFile(file));
    window->show();
    QApplication::setActiveWindow(window.get());
    // Widgets get the keyboard focus only in an active window, and press() insists on the focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->editor()->setFocus();
}

// Takes down what init() made in the opposite order, so the window is gone before its file's
// folder and its settings folder are removed.
void TestPadFindBar::cleanup()
{
    window->editor()->document()->setModified(false);
    window.reset();
    dir.reset();
    settings.reset();
}

QLineEdit *TestPadFindBar::field() const
{
    // The accessible name tells the find field from any other combo box in the bar.
    for (auto *box : bar()->findChildren<QComboBox *>()) {
        if (box->accessibleName() == QLatin1String("Find"))
            return box->lineEdit();
    }
    return nullptr;
}

QPair<int, QString> TestPadFindBar::selection() const
{
    const QTextCursor cursor = window->editor()->textCursor();
    return qMakePair(cursor.selectionStart(), cursor.selectedText());
}

// Keys go to the widget with the focus, as a user's do, through the window's shortcuts.
void TestPadFindBar::press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // When the widget lacks the focus, the failure names its class and press() returns without
    // sending the key. The calling test function is not ended by this.
    QVERIFY2(widget->hasFocus(), widget->metaObject()->className());
    QTest::keyClick(widget, key, modifiers);
}

TylFindDialog *TestPadFindBar::openDialog()
{
    // The shortcut is sent to whatever has the focus, so this works from the editor as well as
    // from the bar's field. A dialog that exists but is hidden counts as not opened.
    press(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto *dialog = window->findChild<TylFindDialog *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Enter in the pattern line confirms it; the dialog took the activation,
// and the keys go on to the window.
void TestPadFindBar::confirm(TylFindDialog *dialog, const QString &pattern)
{
    dialog->setPattern(pattern);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    // The window is made active again and the editor focused, so that a press() on the editor
    // afterwards finds it with the focus.
    QApplication::setActiveWindow(window.get());
    window->editor()->setFocus();
}

void TestPadFindBar::keysOpenTheBarOrTheDialogs_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("opened");
    // The platform's keys: the replace key is Ctrl+H on some, Ctrl+R on others.
    const QKeyCombination find = TylStandardShortcut::find().constFirst()[0];
    const QKeyCombination replace = TylStandardShortcut::replace().constFirst()[0];
    const auto shifted = [](QKeyCombination key) {
        return QKeyCombination(key.keyboardModifiers() | Qt::ShiftModifier, key.key());
    };
    QTest::newRow("find key: the bar") << find << "bar";
    QTest::newRow("replace key: the bar with its replace row") << replace << "replace bar";
    QTest::newRow("find key with Shift: the find dialog") << shifted(find) << "find dialog";
    QTest::newRow("replace key with Shift: the replace dialog")
        << shifted(replace) << "replace dialog";
}

void TestPadFindBar::keysOpenTheBarOrTheDialogs()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, opened);
    press(window->editor(), key.key(), key.keyboardModifiers());
    const auto *replace = window->findChild<TylReplaceDialog *>();
    const TylFindDialog *find = nullptr;
    // The replace dialog is itself a TylFindDialog, so this search returns it too. It is left out
    // here, or an open replace dialog would pass for the find dialog.
    for (const auto *dialog : window->findChildren<TylFindDialog *>()) {
        if (dialog != replace)
            find = dialog;
    }
    // All four checks run for each row, so a key that opens the right thing and something else as
    // well fails. The suffix "bar" covers both "bar" and "replace bar".
    QCOMPARE(bar()->isVisible(), opened.endsWith(QLatin1String("bar")));
    QCOMPARE(bar()->isReplaceVisible(), opened == QLatin1String("replace bar"));
    // A dialog that was never created counts as not visible.
    QCOMPARE(find && find->isVisible(), opened == QLatin1String("find dialog"));
    QCOMPARE(replace && replace->isVisible(), opened == QLatin1String("replace dialog"));
    if (bar()->isVisible())
        QTRY_VERIFY(field()->hasFocus());
}

void TestPadFindBar::escapeGivesTheFocusBackWithTheMatch()
{
    press(window->editor(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(field(), QStringLiteral("dog"));
    // The count is awaited before Escape is pressed, as it may not be ready after the last key.
    QTRY_COMPARE(status(), QStringLiteral("1 of 1"));
    press(field(), Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), window->editor());
    // "dog" starts at 16. Closing the bar must leave the match selected in the editor.
    QCOMPARE(selection(), qMakePair(16, QStringLiteral("dog")));
}

// The dialog searched last, for "e": F3 in the editor goes on with it, F3 in
// the bar's field with the bar's "the".
void TestPadFindBar::f3IsTheBarsOnlyInItsField()
{
    press(window->editor(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(field(), QStringLiteral("the"));
    QTRY_COMPARE(status(), QStringLiteral("1 of 3"));
    TylFindDialog *dialog = openDialog();
    QVERIFY(dialog);
    confirm(dialog, QStringLiteral("e"));
    // This "e" is the last letter of the "the" at 0 that the bar had selected, so the dialog's
    // search does not start behind that match.
    QCOMPARE(selection(), qMakePair(2, QStringLiteral("e")));
    field()->setFocus();
    press(field(), Qt::Key_F3);
    // The bar still holds "the" and goes on from the "e" at 2 to the next one, at 12.
    QCOMPARE(selection(), qMakePair(12, QStringLiteral("the")));
    window->editor()->setFocus();
    press(window->editor(), Qt::Key_F3);
    // The "e" at 14 lies inside the "the" just selected at 12, so the new match may overlap the
    // old selection.
    QCOMPARE(selection(), qMakePair(14, QStringLiteral("e")));
    field()->setFocus();
    press(field(), Qt::Key_F3, Qt::ShiftModifier);
    // Backwards from the "e" at 14, the bar finds the "the" around it, at 12.
    QCOMPARE(selection(), qMakePair(12, QStringLiteral("the")));
    window->editor()->setFocus();
    press(window->editor(), Qt::Key_F3, Qt::ShiftModifier);
    // No "e" stands between 2 and 12, so the step back from 12 ends at 2.
    QCOMPARE(selection(), qMakePair(2, QStringLiteral("e")));
}

// After the bar, Find Next outside it is the bar's search again, wrapping
// with the bar's note instead of a question.
void TestPadFindBar::findNextRepeatsTheBarsSearch()
{
    QAction *findNext =
        entryOf(window.get(), {QStringLiteral("Edit"), QStringLiteral("Find Next")});
    QVERIFY(!findNext->isEnabled());
    press(window->editor(), Qt::Key_F, Qt::ControlModifier);
    // Opening the bar is enough to enable the entry, before anything has been typed.
    QVERIFY(findNext->isEnabled());
    QTest::keyClicks(field(), QStringLiteral("the"));
    press(field(), Qt::Key_Escape);
    QCOMPARE(selection(), qMakePair(0, QStringLiteral("the")));
    press(window->editor(), Qt::Key_F3);
    // F3 brings the closed bar back to show its status, but the focus stays in the editor, as
    // checked below.
    QVERIFY(bar()->isVisible());
    QCOMPARE(selection(), qMakePair(12, QStringLiteral("the")));
    QCOMPARE(QApplication::focusWidget(), window->editor());
    // Two more steps lead from 12 to 20 and then, past the last match, around to 0.
    press(window->editor(), Qt::Key_F3);
    press(window->editor(), Qt::Key_F3);
    QCOMPARE(selection(), qMakePair(0, QStringLiteral("the")));
    QVERIFY2(status().contains(QLatin1String("Continued from the top")), qPrintable(status()));
    press(window->editor(), Qt::Key_F3, Qt::ShiftModifier);
    // Going back from the first match wraps the other way, to the last one at 20.
    QCOMPARE(selection(), qMakePair(20, QStringLiteral("the")));
}

void TestPadFindBar::historyIsSharedWithTheFindDialog()
{
    const auto searchInBar = [this](const QString &pattern) {
        press(window->editor(), Qt::Key_F, Qt::ControlModifier);
        // Typing replaces the selected text; otherwise the pattern would be added to what the
        // field still holds from an earlier search.
        field()->selectAll();
        QTest::keyClicks(field(), pattern);
        // Enter makes the pattern a search for the history, and Escape then returns the focus to
        // the editor, where the next press() expects it.
        press(field(), Qt::Key_Return);
        press(field(), Qt::Key_Escape);
    };
    searchInBar(QStringLiteral("cat"));
    TylFindDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->findHistory(), QStringList{QStringLiteral("cat")});
    confirm(dialog, QStringLiteral("dog"));
    press(window->editor(), Qt::Key_F, Qt::ControlModifier);
    // The dialog's search shows up in the bar's history, with the newest entry first.
    QCOMPARE(bar()->history(), (QStringList{QStringLiteral("dog"), QStringLiteral("cat")}));
    press(field(), Qt::Key_Escape);
    searchInBar(QStringLiteral("end"));
    // The dialog is reused, so its history and pattern have to be brought up to date when it opens
    // again.
    QCOMPARE(openDialog(), dialog);
    QCOMPARE(dialog->findHistory(),
             (QStringList{QStringLiteral("end"), QStringLiteral("dog"), QStringLiteral("cat")}));
    // The pattern offered is the bar's latest search, not the "dog" last confirmed in this dialog.
    QCOMPARE(dialog->pattern(), QStringLiteral("end"));
}

QTEST_MAIN(TestPadFindBar)
#include "tst_padfindbar.moc"

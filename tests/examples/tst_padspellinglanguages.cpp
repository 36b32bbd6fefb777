/*
 * Drives the language list of the settings dialog as a user would and checks what that does to
 * spell checking in the editor. init() gives each test a settings guard and a window of its own,
 * and cleanup() takes them down in reverse. configure() opens the dialog from the menu and hands
 * it to a callback, usually toggleAndAccept(). The outcome is then read from the status bar, the
 * highlighter's languages and the words marked in the first block. Two tests build a dialog of
 * their own instead, to look at the list alone.
 */
#include "markedwords.h"
#include "padfixture.h"

#include "padeditor.h"
#include "padsettingsdialog.h"
#include "padwindow.h"

#include <lexicor/highlighter.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <functional>

namespace
{
// Checks or unchecks the languages named as a user does, with Space on each
// row, then presses OK.
void toggleAndAccept(PadSettingsDialog *dialog, const QStringList &names)
{
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("spellingLanguageList"));
    for (const QString &name : names) {
        const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
        // A name without a row is skipped silently; a wrong name shows only in the caller's later
        // comparison.
        if (items.isEmpty())
            continue;
        list->setCurrentItem(items.first());
        // Space acts on the current row, hence the line before, and flips its state: naming a
        // language that is already checked unchecks it.
        QTest::keyClick(list, Qt::Key_Space);
    }
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}
}

// Picking the languages spelling is checked in from the installed
// dictionaries (the tests' own English, German, Greek and Russian).
class TestPadSpellingLanguages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dialogListsTheInstalledDictionaries();
    void checkedLanguagesKeepTheirOrder();
    void chosenLanguagesMarkOnlyRealMisspellings();
    void chosenLanguagesAreRemembered();
    void noLanguageCheckedFallsBackToTheDefault();

private:
    // Opens the settings from the File menu and runs @p user on the dialog.
    void configure(const std::function<void(PadSettingsDialog *)> &user);
    // Empty when there is no such label, so a comparison fails with a readable difference.
    QString spellStatus() const;

    // Declared before the window, so that member order too destroys the window first and the guard
    // after it.
    std::unique_ptr<PadSettingsGuard> settings;
    std::unique_ptr<PadWindow> window;
};

void TestPadSpellingLanguages::init()
{
    // The tests expect en_US as the default, so the locale is pinned before the window is built,
    // whatever the machine uses.
    qputenv("LANGUAGE", "en_US");
    qputenv("LANG", "en_US.UTF-8");
    settings = std::make_unique<PadSettingsGuard>();
    window = std::make_unique<PadWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->editor()->setFocus();
}

void TestPadSpellingLanguages::cleanup()
{
    window->editor()->document()->setModified(false);
    window.reset();
    settings.reset();
}

void TestPadSpellingLanguages::configure(const std::function<void(PadSettingsDialog *)> &user)
{
    bool shown = false;
    // trigger() returns only when the dialog is closed, so the callback is queued first and runs
    // inside the dialog's event loop. It has to close the dialog, by OK or reject(), or the test
    // hangs.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<PadSettingsDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        user(dialog);
    });
    entryOf(window.get(), {QStringLiteral("File"), QStringLiteral("Configure Scrivane Pad…")})
        ->trigger();
    QVERIFY(shown);
}

QString TestPadSpellingLanguages::spellStatus() const
{
    const auto *label = window->statusBar()->findChild<QLabel *>(QStringLiteral("spellLabel"));
    return label ? label->text() : QString();
}

void TestPadSpellingLanguages::dialogListsTheInstalledDictionaries()
{
    PadSettingsDialog dialog;
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("spellingLanguageList"));
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
        // Name and tool tip are joined so that one comparison covers both and the order of the
        // rows.
        rows.append(item->text() + QLatin1Char('=') + item->toolTip());
    }
    QCOMPARE(rows,
             (QStringList{"English (United States)=en_US", "German (Germany)=de_DE",
                          "Greek (Greece)=el_GR", "Russian (Russia)=ru_RU"}));
    // The unknown code and the repeated one are dropped, and the order given is kept although
    // English stands above Russian in the list.
    dialog.setSpellingLanguages({"ru_RU", "xx_XX", "en_US", "ru_RU"});
    QCOMPARE(dialog.spellingLanguages(), (QStringList{"ru_RU", "en_US"}));
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
}

void TestPadSpellingLanguages::checkedLanguagesKeepTheirOrder()
{
    PadSettingsDialog dialog;
    dialog.setSpellingLanguages({"de_DE"});
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("spellingLanguageList"));
    // Rows 3, 0 and 1 are Russian, English and German. German starts checked, so Space on its row
    // takes it out again.
    for (const int row : {3, 0, 1}) {
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }
    // German was unchecked after Russian and English were checked.
    QCOMPARE(dialog.spellingLanguages(), (QStringList{"ru_RU", "en_US"}));
}

void TestPadSpellingLanguages::chosenLanguagesMarkOnlyRealMisspellings()
{
    PadEditor *editor = window->editor();
    editor->setPlainText(QStringLiteral("the Haus and Привет, λάθος a recieve Fehlr"));
    QTRY_COMPARE(markedWords(editor->document()->firstBlock()),
                 (QStringList{"Haus", "recieve", "Fehlr"}));
    QCOMPARE(spellStatus(), QStringLiteral("Spell checking as you type (en_US)"));

    configure([](PadSettingsDialog *dialog) {
        toggleAndAccept(dialog, {QStringLiteral("German (Germany)")});
    });
    QCOMPARE(spellStatus(), QStringLiteral("Spell checking as you type (en_US + de_DE)"));
    QCOMPARE(editor->highlighter()->currentLanguages(), (QStringList{"en_US", "de_DE"}));
    // "Haus" is a German word and loses its mark; the other two are wrong in both languages.
    QTRY_COMPARE(markedWords(editor->document()->firstBlock()), (QStringList{"recieve", "Fehlr"}));
}

void TestPadSpellingLanguages::chosenLanguagesAreRemembered()
{
    // English starts checked as the default, so this adds Russian and then removes English.
    configure([](PadSettingsDialog *dialog) {
        toggleAndAccept(
            dialog,
            {QStringLiteral("Russian (Russia)"), QStringLiteral("English (United States)")});
    });
    QCOMPARE(spellStatus(), QStringLiteral("Spell checking as you type (ru_RU)"));
    window.reset();
    // The first window is gone by now, so the choice has to outlive it.
    window = std::make_unique<PadWindow>();
    QCOMPARE(spellStatus(), QStringLiteral("Spell checking as you type (ru_RU)"));
    QStringList shown;
    configure([&shown](PadSettingsDialog *dialog) {
        shown = dialog->spellingLanguages();
        dialog->reject();
    });
    QCOMPARE(shown, QStringList{"ru_RU"});
}

void TestPadSpellingLanguages::noLanguageCheckedFallsBackToTheDefault()
{
    configure([](PadSettingsDialog *dialog) {
        toggleAndAccept(dialog, {QStringLiteral("Greek (Greece)")});
    });
    QCOMPARE(spellStatus(), QStringLiteral("Spell checking as you type (en_US + el_GR)"));
    // Both were checked, so this leaves the list empty.
    configure([](PadSettingsDialog *dialog) {
        toggleAndAccept(
            dialog, {QStringLiteral("English (United States)"), QStringLiteral("Greek (Greece)")});
    });
    QCOMPARE(spellStatus(), QStringLiteral("Spell checking as you type (en_US)"));
}

QTEST_MAIN(TestPadSpellingLanguages)
#include "tst_padspellinglanguages.moc"

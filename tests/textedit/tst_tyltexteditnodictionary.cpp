/*
 * Covers TylTextEdit when the speller finds no backend. The menu must then drop its spelling
 * entries together with their separator, yet enabling checking must still make a highlighter and a
 * forced check must still open its dialog. init() enforces the missing dictionary, so these tests
 * need an environment set up without one.
 */
#include "texteditfixture.h"

#include <lexicor/dialog.h>
#include <lexicor/speller.h>
#include <tylstandardaction.h>
#include <tyltextedit.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <memory>

// Runs with no dictionary to be found: the spell checker has no engine.
class TestTylTextEditNoDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void menuLeavesOutSpellingEntries();
    void highlighterAndDialogAreStillMade();

private:
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<TylTextEdit> editor;
};

void TestTylTextEditNoDictionary::init()
{
    // Qt Test skips the test function when init() fails, so with a dictionary present the tests
    // fail here and not with misleading results.
    QVERIFY2(Lexicor::Speller().availableBackends().isEmpty(), "a dictionary was found");
    settings = std::make_unique<SettingsGuard>();
    editor = std::make_unique<TylTextEdit>(QStringLiteral("Some txt."));
}

void TestTylTextEditNoDictionary::cleanup()
{
    editor.reset();
    settings.reset();
}

void TestTylTextEditNoDictionary::menuLeavesOutSpellingEntries()
{
    editor->setCheckSpellingEnabled(true);
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    QStringList names;
    for (const QAction *action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QVERIFY(!names.contains(QStringLiteral("Check Spelling…")));
    QVERIFY(!names.contains(QStringLiteral("Auto Spell Check")));
    QVERIFY(!names.contains(QStringLiteral("Spell Checking Language")));
    const int tabs = names.indexOf(QStringLiteral("Allow Tabulations"));
    // Fails for a missing entry, where indexOf() gives -1, and makes sure there is an entry before
    // it to look at.
    QVERIFY(tabs > 0);
    QCOMPARE(names.at(tabs - 1), QStringLiteral("-"));
    // Just one separator may stand before the tabulation entry. Two in a row would mean that the
    // empty spelling group had left its own behind.
    QVERIFY(names.at(tabs - 2) != QStringLiteral("-"));
}

void TestTylTextEditNoDictionary::highlighterAndDialogAreStillMade()
{
    editor->show();
    editor->activateWindow();
    // The editor makes its highlighter only when it has focus, and a widget gets focus only in an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    QVERIFY(editor->highlighter());

    editor->forceSpellChecking();
    const QList<Lexicor::Dialog *> dialogs = editor->findChildren<Lexicor::Dialog *>();
    // A forced check makes its dialog a child of the editor, which is how it is found here.
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.first()->isVisible());
    QCOMPARE(dialogs.first()->buffer(), QStringLiteral("Some txt."));
}

QTEST_MAIN(TestTylTextEditNoDictionary)
#include "tst_tyltexteditnodictionary.moc"

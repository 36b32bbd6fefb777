/*
 * Checks the context menu that TylTextEdit builds in mousePopupMenu(): which entries it has, their
 * order, whether they are enabled or checked, and what triggering them does to the editor. The
 * helpers turn a menu into a list of plain names. The expected list starts from what QTextEdit
 * offers for the same text and read-only state, and the editor's own entries are added to it. Each
 * test works on a fresh editor and builds its menu after putting the editor in the state under
 * test, so what it reads belongs to that state.
 */
#include "modalanswerer.h"
#include "texteditfixture.h"

#include <lexicor/speller.h>
#include <tylstandardaction.h>
#include <tyltextedit.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextToSpeech>

#include <memory>

namespace
{
// Gives each kind of entry a distinct form, so one string comparison covers kind, text and order.
// A separator becomes "-", a submenu gets the prefix "menu:", and mnemonic ampersands are dropped,
// so "&Find" and "Find" compare equal.
QString entryName(const QAction *action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    if (action->menu())
        return QStringLiteral("menu:") + action->menu()->title().remove(QLatin1Char('&'));
    return action->text().remove(QLatin1Char('&'));
}

QStringList entryNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << entryName(action);
    return names;
}

QString standardName(TylStandardAction::StandardAction id)
{
    // Serves as parent for the temporary action. The returned name is a value built before this
    // object is destroyed, so the caller does not depend on the action.
    QObject owner;
    return entryName(TylStandardAction::_tyl_createInternal(id, &owner));
}

// Returns the first entry with the given name, in the form entryName() produces, so a submenu has
// to be asked for with its "menu:" prefix. The result is null when there is no such entry.
QAction *entryNamed(const QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (entryName(action) == name)
            return action;
    }
    return nullptr;
}

/** The toolkit's own menu for an editor in the same state. */
QStringList toolkitEntries(const TylTextEdit &editor)
{
    // Only the text and the read-only flag are carried over. Names are compared here, not enabled
    // states, so selection and undo history need not match.
    QTextEdit plain;
    plain.setPlainText(editor.toPlainText());
    plain.setReadOnly(editor.isReadOnly());
    // The caller owns the menu Qt returns. Being declared after the plain editor, it is deleted
    // before that editor goes.
    std::unique_ptr<QMenu> menu(plain.createStandardContextMenu());
    return entryNames(menu.get());
}

// These labels are spelled out because they are not looked up through TylStandardAction. The
// ellipsis is the single character, not three dots, and the submenu's name carries the prefix that
// entryName() adds.
const QString checkSpelling = QStringLiteral("Check Spelling…");
const QString autoSpellCheck = QStringLiteral("Auto Spell Check");
const QString allowTabs = QStringLiteral("Allow Tabulations");
const QString speakText = QStringLiteral("Speak Text");
const QString languageMenu = QStringLiteral("menu:Spell Checking Language");
}

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, so no
// test sees an editor that another has changed.
class TestTylTextEditMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void editableMenuHasAllEntriesInOrder();
    void readOnlyMenuHasFindAndSpeechOnly();
    void emptyDocumentDisablesEntries();
    void findNextNeedsRunningFind();
    void spellCheckingOffOmitsLanguageSubmenu();
    void languageEntryOfDefaultOrChosenLanguageIsChecked();
    void choosingLanguageEntrySetsLanguage();
    void autoSpellCheckEntryTogglesChecking();
    void allowTabulationsFollowsTabChangesFocus();
    void switchesRemoveEntries();
    void receiversOfAnnouncementAddEntries();
    void clearEntryIsOneUndoStep();
    void speakTextReusesOneEngine();

private:
    // Declared before the editor so that the guard also outlives it when the members are destroyed
    // in reverse order.
    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<TylTextEdit> editor;
};

void TestTylTextEditMenu::init()
{
    // The guard has to exist before the editor, because the editor takes its spell checking
    // default from the settings when it is constructed.
    settings = std::make_unique<SettingsGuard>();
    editor = std::make_unique<TylTextEdit>(QStringLiteral("Some text to work on."));
}

void TestTylTextEditMenu::cleanup()
{
    // The editor goes first, while the guard is still in place.
    editor.reset();
    settings.reset();
}

void TestTylTextEditMenu::editableMenuHasAllEntriesInOrder()
{
    // The expected list includes the spelling entries, and these are left out of the menu when the
    // speller has no backend.
    QVERIFY2(!Lexicor::Speller().availableBackends().isEmpty(), "needs the en_US dictionary");
    editor->setCheckSpellingEnabled(true);
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    QVERIFY(menu);

    QStringList expected = toolkitEntries(*editor);
    // Guards the insertion below. In Qt's editable menu, indexes 0 to 6 are Undo, Redo, a
    // separator, Cut, Copy, Paste and Delete, and index 7 is the next separator. Inserting at 7
    // therefore puts Clear right behind Delete and moves that separator to 8.
    QVERIFY(expected.size() >= 8);
    expected.insert(7, standardName(TylStandardAction::Clear));
    expected << QStringLiteral("-") << checkSpelling << languageMenu << autoSpellCheck
             << QStringLiteral("-") << allowTabs << QStringLiteral("-")
             << standardName(TylStandardAction::Find) << standardName(TylStandardAction::FindNext)
             << standardName(TylStandardAction::FindPrev)
             << standardName(TylStandardAction::Replace) << QStringLiteral("-") << speakText;
    QCOMPARE(entryNames(menu.get()), expected);
    QVERIFY(entryNamed(menu.get(), autoSpellCheck)->isChecked());
    QVERIFY(entryNamed(menu.get(), allowTabs)->isCheckable());
    QVERIFY(entryNamed(menu.get(), checkSpelling)->isEnabled());
    QVERIFY(entryNamed(menu.get(), speakText)->isEnabled());
}

void TestTylTextEditMenu::readOnlyMenuHasFindAndSpeechOnly()
{
    editor->setReadOnly(true);
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    QStringList expected = toolkitEntries(*editor);
    // Clear, Replace, the spelling group and the tabulation entry are missing from this list
    // because they serve editing. Comparing the whole list also proves their absence.
    expected << QStringLiteral("-") << standardName(TylStandardAction::Find)
             << standardName(TylStandardAction::FindNext)
             << standardName(TylStandardAction::FindPrev) << QStringLiteral("-") << speakText;
    QCOMPARE(entryNames(menu.get()), expected);
}

void TestTylTextEditMenu::emptyDocumentDisablesEntries()
{
    editor->clear();
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    const QStringList disabled = {standardName(TylStandardAction::Clear),
                                  checkSpelling,
                                  standardName(TylStandardAction::Find),
                                  standardName(TylStandardAction::FindNext),
                                  standardName(TylStandardAction::FindPrev),
                                  standardName(TylStandardAction::Replace),
                                  speakText};
    for (const QString &name : disabled) {
        const QAction *entry = entryNamed(menu.get(), name);
        // With no backend the menu has no spelling entry at all, so its absence is accepted in
        // that one case. Under other conditions a missing entry fails the check below, which
        // reports the name.
        if (!entry && name == checkSpelling && Lexicor::Speller().availableBackends().isEmpty())
            continue;
        QVERIFY2(entry, qPrintable(name));
        QVERIFY2(!entry->isEnabled(), qPrintable(name));
    }
    // The tabulation entry changes how the Tab key behaves and does not depend on there being
    // text.
    QVERIFY(entryNamed(menu.get(), allowTabs)->isEnabled());
}

void TestTylTextEditMenu::findNextNeedsRunningFind()
{
    // The editor has text but no search has been started, so there is nothing to continue in
    // either direction. Find and Replace need only the text.
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    QVERIFY(entryNamed(menu.get(), standardName(TylStandardAction::Find))->isEnabled());
    QVERIFY(!entryNamed(menu.get(), standardName(TylStandardAction::FindNext))->isEnabled());
    QVERIFY(!entryNamed(menu.get(), standardName(TylStandardAction::FindPrev))->isEnabled());
    QVERIFY(entryNamed(menu.get(), standardName(TylStandardAction::Replace))->isEnabled());
}

void TestTylTextEditMenu::spellCheckingOffOmitsLanguageSubmenu()
{
    // States the precondition: with the guarded settings a new editor starts with checking off.
    // The entry that turns it on must still be offered, while the language choice is held back.
    QVERIFY(!editor->checkSpellingEnabled());
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    const QStringList names = entryNames(menu.get());
    QVERIFY(names.contains(checkSpelling));
    QVERIFY(!names.contains(languageMenu));
    QVERIFY(!entryNamed(menu.get(), autoSpellCheck)->isChecked());
}

void TestTylTextEditMenu::languageEntryOfDefaultOrChosenLanguageIsChecked()
{
    editor->setCheckSpellingEnabled(true);
    const Lexicor::Speller speller;
    const QMap<QString, QString> dictionaries = speller.availableDictionaries();
    QVERIFY(!dictionaries.isEmpty());
    // Builds a new menu on each call, so the check marks reflect the language set just before.
    // Each language entry carries its code as action data, and the list holds the codes of the
    // checked ones.
    auto checkedCodes = [this]() -> QStringList {
        std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
        QStringList codes;
        const QAction *submenu = entryNamed(menu.get(), languageMenu);
        for (const QAction *entry : submenu->menu()->actions()) {
            if (entry->isChecked())
                codes << entry->data().toString();
        }
        return codes;
    };
    // No language has been set on the editor yet, so the speller's default is the one marked.
    QCOMPARE(checkedCodes(), QStringList{speller.defaultLanguage()});
    {
        std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
        const QMenu *submenu = entryNamed(menu.get(), languageMenu)->menu();
        // There is one entry per dictionary. The map is keyed by the displayed name and sorted by
        // it, so its first key must be the first entry; the map's values are the language codes.
        QCOMPARE(submenu->actions().size(), dictionaries.size());
        QCOMPARE(entryName(submenu->actions().first()), dictionaries.firstKey());
    }
    // A code without a dictionary matches no entry. The mark must not fall back to the default
    // language, so the list is empty.
    editor->setSpellCheckingLanguage(QStringLiteral("xx_XX"));
    QCOMPARE(checkedCodes(), QStringList());
    editor->setSpellCheckingLanguage(dictionaries.first());
    QCOMPARE(checkedCodes(), QStringList{dictionaries.first()});
}

void TestTylTextEditMenu::choosingLanguageEntrySetsLanguage()
{
    editor->setCheckSpellingEnabled(true);
    QSignalSpy changed(editor.get(), &TylTextEdit::languageChanged);
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    QAction *entry = entryNamed(menu.get(), languageMenu)->menu()->actions().value(0);
    QVERIFY(entry);
    // The editor starts without a language of its own, so the first trigger is a real change and
    // is signalled. Triggering the same entry again sets an equal language and must leave the
    // count at 1.
    entry->trigger();
    QCOMPARE(editor->spellCheckingLanguage(), entry->data().toString());
    QCOMPARE(changed.count(), 1);
    entry->trigger();
    QCOMPARE(changed.count(), 1);
}

void TestTylTextEditMenu::autoSpellCheckEntryTogglesChecking()
{
    QSignalSpy changed(editor.get(), &TylTextEdit::checkSpellingChanged);
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    entryNamed(menu.get(), autoSpellCheck)->trigger();
    QVERIFY(editor->checkSpellingEnabled());
    QCOMPARE(changed.count(), 1);
    // The first index picks the emission, the second its argument: the new state is passed along
    // with the signal.
    QCOMPARE(changed.at(0).at(0).toBool(), true);
}

void TestTylTextEditMenu::allowTabulationsFollowsTabChangesFocus()
{
    // The entry means the opposite of the property. With tabChangesFocus false it is checked, and
    // triggering it unchecks it and sets the property to true; the second round runs the other
    // way.
    for (bool tabChangesFocus : {false, true}) {
        editor->setTabChangesFocus(tabChangesFocus);
        std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
        QAction *entry = entryNamed(menu.get(), allowTabs);
        QCOMPARE(entry->isChecked(), !tabChangesFocus);
        entry->trigger();
        QCOMPARE(editor->tabChangesFocus(), !tabChangesFocus);
    }
}

void TestTylTextEditMenu::switchesRemoveEntries()
{
    // Both switches are set before the menu is built, since the names are taken from that one
    // menu.
    editor->showTabAction(false);
    editor->enableFindReplace(false);
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    const QStringList names = entryNames(menu.get());
    QVERIFY(!names.contains(allowTabs));
    QVERIFY(!names.contains(standardName(TylStandardAction::Find)));
    QVERIFY(!names.contains(standardName(TylStandardAction::Replace)));
    // The spelling entries' separator is followed by the one before "Speak Text".
    QCOMPARE(names.mid(names.size() - 3),
             (QStringList{QStringLiteral("-"), QStringLiteral("-"), speakText}));
}

void TestTylTextEditMenu::receiversOfAnnouncementAddEntries()
{
    QSignalSpy announced(editor.get(), &TylTextEdit::aboutToShowContextMenu);
    // Building the menu directly must stay silent. The announcement belongs to the handling of a
    // context menu event, tested below.
    std::unique_ptr<QMenu> direct(editor->mousePopupMenu());
    QCOMPARE(announced.count(), 0);

    // The connection ends when cleanup() destroys the editor, so the extra entry does not reach
    // later tests.
    connect(editor.get(), &TylTextEdit::aboutToShowContextMenu, this,
            [](QMenu *menu) { menu->addAction(QStringLiteral("Extra")); });
    // Has to be in place before the event is sent, because sendEvent() returns only after the
    // editor has finished handling it.
    ModalAnswerer answer(ModalAnswerer::MenuEntry, QString());
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    // In a scroll area such as QTextEdit, mouse events arrive at the viewport, so the event is
    // sent there and not to the editor itself.
    QCoreApplication::sendEvent(editor->viewport(), &event);
    QVERIFY(answer.answered());
    QCOMPARE(announced.count(), 1);
    // The receiver's entry comes last, so the signal is emitted after the editor has added its own
    // entries.
    QCOMPARE(answer.menuEntries().last(), QStringLiteral("Extra"));
    QVERIFY(answer.menuEntries().contains(speakText));
}

void TestTylTextEditMenu::clearEntryIsOneUndoStep()
{
    // setPlainText() resets the undo history, so the single undo() below can only take back the
    // Clear entry. QTextEdit::clear() would drop the history as well and leave nothing to undo.
    editor->setPlainText(QStringLiteral("first\nsecond\nthird"));
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    entryNamed(menu.get(), standardName(TylStandardAction::Clear))->trigger();
    QCOMPARE(editor->toPlainText(), QString());
    editor->undo();
    QCOMPARE(editor->toPlainText(), QStringLiteral("first\nsecond\nthird"));
}

void TestTylTextEditMenu::speakTextReusesOneEngine()
{
    QTextCursor cursor = editor->textCursor();
    // Selects positions 5 up to 9 of "Some text to work on.", which is the word "text".
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // The speech engine is created on first use, not together with the editor.
    QVERIFY(editor->findChildren<QTextToSpeech *>().isEmpty());
    std::unique_ptr<QMenu> menu(editor->mousePopupMenu());
    entryNamed(menu.get(), speakText)->trigger();
    const QList<QTextToSpeech *> engines = editor->findChildren<QTextToSpeech *>();
    QCOMPARE(engines.size(), 1);
    QMetaObject::invokeMethod(editor.get(), "slotSpeakText");
    // Compares the pointers and not just the count, so replacing the engine by a new one would
    // fail too.
    QCOMPARE(editor->findChildren<QTextToSpeech *>(), engines);
    // Ends the speech so that it does not run on after the test.
    engines.first()->stop();
}

QTEST_MAIN(TestTylTextEditMenu)
#include "tst_tyltexteditmenu.moc"

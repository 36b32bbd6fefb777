/*
 * Builds the editor's context menu afresh for each request, shows it, and acts on the entry
 * picked. The standard menu of QTextEdit is extended by helpers that read the editor's state:
 * read-only, empty, spell checking on, a search running. Entries reach their action in two ways:
 * through connections of their own, or through handleMenuEntry(), which compares the triggered
 * action with pointers stored while building. Those pointers are shared state that describes the
 * menu built last.
 */
#include "tyltextedit.h"
#include "tyltextedit_p.h"

#include "scrivanei18n_p.h"

#include <lexicor/speller.h>

#include <tylstandardaction.h>

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextDocument>
#include <QTextToSpeech>

#include <memory>

QMenu *TylTextEditPrivate::buildMenu()
{
    // The earlier menu may be deleted by now, so its entries are forgotten first. An entry left
    // out this time stays null and then matches no action in handleMenuEntry().
    autoCheckEntry = nullptr;
    checkEntry = nullptr;
    tabEntry = nullptr;
    languageSubmenu = nullptr;
    QMenu *menu = editor->createStandardContextMenu();
    if (!menu)
        return nullptr;
    QObject::connect(menu, &QMenu::triggered, editor,
                     [this](QAction *action) { handleMenuEntry(action); });
    const bool empty = editor->document()->isEmpty();
    if (!editor->isReadOnly()) {
        addClearEntry(menu, empty);
        menu->addSeparator();
        addSpellingEntries(menu, empty);
        if (tabEntryShown) {
            tabEntry = menu->addAction(i18n("Allow Tabulations").toString());
            tabEntry->setCheckable(true);
            // The entry is the inverse of the property: it is checked when Tab inserts a
            // tabulation rather than moving the focus.
            tabEntry->setChecked(!editor->tabChangesFocus());
        }
    }
    if (findReplaceOn)
        addFindEntries(menu, empty);
    menu->addSeparator();
    QAction *speak =
        menu->addAction(QIcon::fromTheme(QStringLiteral("preferences-desktop-text-to-speech")),
                        i18n("Speak Text").toString());
    speak->setEnabled(!empty);
    QObject::connect(speak, &QAction::triggered, editor, &TylTextEdit::slotSpeakText);
    return menu;
}

void TylTextEditPrivate::addClearEntry(QMenu *menu, bool empty)
{
    const QList<QAction *> entries = menu->actions();
    // Clear goes before the entry at index 7, so at least eight must exist. With nine entries,
    // Clear takes index 7 and the last two move to 8 and 9; with seven, no Clear is added.
    if (entries.size() < 8)
        return;
    QAction *clear = TylStandardAction::_tyl_createInternal(TylStandardAction::Clear, menu);
    QObject::connect(clear, &QAction::triggered, editor, [this] { clearDocument(); });
    clear->setEnabled(!empty);
    menu->insertAction(entries.at(7), clear);
}

void TylTextEditPrivate::addSpellingEntries(QMenu *menu, bool empty)
{
    // Created for the first menu that needs it and reused by later ones. addLanguageSubmenu()
    // relies on it being set here.
    if (!menuSpeller)
        menuSpeller = new Lexicor::Speller(QString());
    if (menuSpeller->availableBackends().isEmpty())
        return;
    checkEntry = menu->addAction(QIcon::fromTheme(QStringLiteral("tools-check-spelling")),
                                 i18nc("@action:inmenu", "Check Spelling…").toString());
    checkEntry->setEnabled(!empty);
    // While automatic checking is off the submenu is absent and languageSubmenu stays null.
    if (editor->checkSpellingEnabled())
        addLanguageSubmenu(menu);
    autoCheckEntry = menu->addAction(i18n("Auto Spell Check").toString());
    autoCheckEntry->setCheckable(true);
    autoCheckEntry->setChecked(editor->checkSpellingEnabled());
    menu->addSeparator();
}

void TylTextEditPrivate::addLanguageSubmenu(QMenu *menu)
{
    languageSubmenu = new QMenu(i18n("Spell Checking Language").toString(), menu);
    auto *group = new QActionGroup(languageSubmenu);
    group->setExclusive(true);
    // An empty currentLanguage stands for the speller's default, so that dictionary is the one
    // ticked.
    const QString chosen =
        currentLanguage.isEmpty() ? menuSpeller->defaultLanguage() : currentLanguage;
    const QMap<QString, QString> dictionaries = menuSpeller->availableDictionaries();
    for (auto it = dictionaries.cbegin(); it != dictionaries.cend(); ++it) {
        // The key of the map is the text shown, while the value travels as the entry's data and is
        // what gets compared and set as language.
        QAction *entry = languageSubmenu->addAction(it.key());
        entry->setCheckable(true);
        entry->setData(it.value());
        entry->setChecked(it.value() == chosen);
        group->addAction(entry);
        QObject::connect(
            entry, &QAction::triggered, entry,
            [this, entry] { editor->setSpellCheckingLanguage(entry->data().toString()); },
            Qt::DirectConnection);
    }
    menu->addMenu(languageSubmenu);
}

void TylTextEditPrivate::addFindEntries(QMenu *menu, bool empty)
{
    using namespace TylStandardAction;
    QAction *find = _tyl_createInternal(Find, menu);
    QAction *findNext = _tyl_createInternal(FindNext, menu);
    QAction *findPrev = _tyl_createInternal(FindPrev, menu);
    QObject::connect(find, &QAction::triggered, editor, &TylTextEdit::slotFind);
    QObject::connect(findNext, &QAction::triggered, editor, &TylTextEdit::slotFindNext);
    QObject::connect(findPrev, &QAction::triggered, editor, &TylTextEdit::slotFindPrevious);
    find->setEnabled(!empty);
    // Stepping on needs a search in progress, whereas Find itself just needs text.
    findNext->setEnabled(!empty && activeFind);
    findPrev->setEnabled(!empty && activeFind);
    menu->addSeparator();
    menu->addAction(find);
    menu->addAction(findNext);
    menu->addAction(findPrev);
    if (editor->isReadOnly())
        return;
    QAction *replace = _tyl_createInternal(Replace, menu);
    QObject::connect(replace, &QAction::triggered, editor, &TylTextEdit::slotReplace);
    replace->setEnabled(!empty);
    menu->addAction(replace);
}

void TylTextEditPrivate::handleMenuEntry(QAction *action)
{
    if (!action)
        return;
    // The language, speech, clear and find entries match none of these pointers and are served by
    // their own connections.
    if (action == checkEntry)
        runSpellCheck(false);
    else if (action == autoCheckEntry)
        editor->setCheckSpellingEnabled(!editor->checkSpellingEnabled());
    else if (action == tabEntry)
        editor->setTabChangesFocus(!editor->tabChangesFocus());
}

void TylTextEditPrivate::clearDocument()
{
    // Removing the text through a cursor keeps it undoable, which QTextDocument::clear() would
    // not; the edit block makes it one undo step.
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

void TylTextEditPrivate::speakText()
{
    const QTextCursor cursor = editor->textCursor();
    const QString text = cursor.hasSelection() ? cursor.selectedText() : editor->toPlainText();
    // The speech engine is made on first use and, as a child of the editor, is deleted with it.
    if (!speech)
        speech = new QTextToSpeech(editor);
    speech->say(text);
}

QMenu *TylTextEdit::mousePopupMenu()
{
    return d->buildMenu();
}

void TylTextEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // exec() blocks until the menu closes, so the menu can be owned here and deleted on return.
    const std::unique_ptr<QMenu> menu(mousePopupMenu());
    if (!menu)
        return;
    // Emitted before exec() so that connected slots can still change the menu.
    Q_EMIT aboutToShowContextMenu(menu.get());
    menu->exec(e->globalPos());
}

void TylTextEdit::slotSpeakText()
{
    d->speakText();
}

// The window's menus, tool bar and status bar, and keeping their entries
// enabled as the document allows.

#include "padwindow.h"

#include "padcodec.h"
#include "padeditor.h"
#include "padfinder.h"
#include "padi18n.h"
#include "padrecentfiles.h"
#include "padspeech.h"

#include <tylfindbar.h>
#include <tylstandardshortcut.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace
{
// Single keys that have no Shift yet, with Shift.
QList<QKeySequence> withShift(const QList<QKeySequence> &keys)
{
    QList<QKeySequence> shifted;
    for (const QKeySequence &key : keys) {
        // Only a sequence of one key is changed: Ctrl+F becomes Ctrl+Shift+F. An empty sequence
        // (count 0) or one of several keys (count 2 or more) is left out, and so is a key that
        // already has Shift, which would come out unchanged and clash with the plain entry.
        const QKeyCombination combination = key[0];
        if (key.count() == 1 && !(combination.keyboardModifiers() & Qt::ShiftModifier))
            shifted.append(QKeySequence(QKeyCombination(
                combination.keyboardModifiers() | Qt::ShiftModifier, combination.key())));
    }
    // The list may be empty, and the entry that gets it then simply has no shortcut.
    return shifted;
}
}

// The menu owns the new action, so the returned pointer is good for as long as the menu lives. An
// empty icon name gives an entry without an icon, an empty key list one without a shortcut.
QAction *PadWindow::addAction(QMenu *menu, const QString &text, const QString &icon,
                              const QList<QKeySequence> &keys)
{
    QAction *action = menu->addAction(QIcon::fromTheme(icon), text);
    action->setShortcuts(keys);
    return action;
}

void PadWindow::createFileMenu()
{
    namespace Keys = TylStandardShortcut;
    // The tool bar, the recent files and the document format must exist before this runs: the end
    // of the method fills the submenus from them and adds to the tool bar.
    QMenu *file = menuBar()->addMenu(i18n("&File"));
    QAction *newAction =
        addAction(file, i18n("&New"), QStringLiteral("document-new"), Keys::openNew());
    QAction *openAction =
        addAction(file, i18n("&Open…"), QStringLiteral("document-open"), Keys::open());
    QMenu *recent = file->addMenu(QIcon::fromTheme(QStringLiteral("document-open-recent")),
                                  i18n("Open &Recent"));
    QMenu *reopen = file->addMenu(i18n("Reopen with E&ncoding"));
    m_reopenMenu = reopen;
    file->addSeparator();
    QAction *saveAction =
        addAction(file, i18n("&Save"), QStringLiteral("document-save"), Keys::save());
    QAction *saveAsAction =
        addAction(file, i18n("Save &As…"), QStringLiteral("document-save-as"), Keys::saveAs());
    QMenu *saveWith = file->addMenu(i18n("Save with &Encoding"));
    file->addSeparator();
    QAction *settingsAction =
        addAction(file, i18n("Con&figure Scrivane Pad…"), QStringLiteral("configure"));
    file->addSeparator();
    QAction *closeAction =
        addAction(file, i18n("&Close"), QStringLiteral("document-close"), Keys::close());
    QAction *quitAction =
        addAction(file, i18n("&Quit"), QStringLiteral("application-exit"), Keys::quit());
    connect(newAction, &QAction::triggered, this, &PadWindow::newDocument);
    connect(openAction, &QAction::triggered, this, &PadWindow::openDocument);
    // The three submenus are filled anew each time they are about to open, so they show the files
    // and the encoding of that moment rather than those at start.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecentMenu(recent); });
    connect(reopen, &QMenu::aboutToShow, this, [this, reopen] { fillEncodingMenu(reopen, false); });
    connect(saveAction, &QAction::triggered, this, &PadWindow::save);
    connect(saveAsAction, &QAction::triggered, this, &PadWindow::saveAs);
    connect(saveWith, &QMenu::aboutToShow, this,
            [this, saveWith] { fillEncodingMenu(saveWith, true); });
    connect(settingsAction, &QAction::triggered, this, &PadWindow::configure);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    // Every window asks about its own unsaved changes; one answered with Cancel stops the rest.
    connect(quitAction, &QAction::triggered, qApp, &QApplication::closeAllWindows);
    // Filled once here too, so that no submenu waits for its first opening to get entries. The
    // note about missing files can therefore already appear while the window is being built.
    fillRecentMenu(recent);
    fillEncodingMenu(reopen, false);
    fillEncodingMenu(saveWith, true);
    // The tool bar gets the same QAction objects as the menu, so enabling or disabling one of them
    // changes both places.
    m_toolBar->addActions({newAction, openAction, saveAction});
}

// Files that are no longer there leave the list, with a note.
void PadWindow::fillRecentMenu(QMenu *menu)
{
    // Missing files must go before fillMenu() below, or the menu would still offer them.
    const QStringList missing = m_recentFiles->removeMissing();
    if (!missing.isEmpty()) {
        // The count is substituted first and the names second, as %1 and %2. The singular text has
        // no %1: with only a.txt missing it ends in "recent files: a.txt". The note stays for 8000
        // ms.
        statusBar()->showMessage(
            tyli18ndp(PAD_DOMAIN, "A file that is no longer there left the recent files: %2",
                      "%1 files that are no longer there left the recent files: %2")
                .subs(int(missing.size()))
                .subs(missing.join(QStringLiteral(", ")))
                .toString(),
            8000);
    }
    m_recentFiles->fillMenu(menu);
}

// Reopening offers the encodings; saving offers each Unicode encoding with
// and without a byte order mark as well. The present one is checked.
void PadWindow::fillEncodingMenu(QMenu *menu, bool forSaving)
{
    // Clearing deletes the entries this menu owns, so no pointer to one of them may be kept from
    // one filling to the next.
    menu->clear();
    // An action group is exclusive by default, so at most one entry is checked at a time.
    auto *group = new QActionGroup(menu);
    const QStringList encodings = PadCodec::encodings();
    for (const QString &encoding : encodings) {
        // An encoding that has a byte order mark gives two entries when saving, first without and
        // then with the mark. One that has none gives a single entry, and so does every encoding
        // when reopening.
        QList<PadDocumentFormat> formats{PadDocumentFormat(encoding, false)};
        if (forSaving && !PadCodec::byteOrderMark(encoding).isEmpty())
            formats.append(PadDocumentFormat(encoding, true));
        for (const PadDocumentFormat &format : formats) {
            QAction *action =
                menu->addAction(forSaving ? format.displayName() : PadCodec::displayName(encoding));
            action->setCheckable(true);
            // The mark is compared only when saving. Reopening has one entry for each encoding,
            // made with the mark off, so comparing it there would leave a document with a mark
            // without a checked entry.
            action->setChecked(
                encoding == m_format.encoding()
                && (!forSaving || format.hasByteOrderMark() == m_format.hasByteOrderMark()));
            group->addAction(action);
            if (forSaving) {
                // The format is captured by value because the loop variable is gone when the user
                // chooses. Checking an entry from code does not emit triggered, so filling the
                // menu never saves or reopens, while choosing the entry already checked does emit
                // it and runs the operation again.
                connect(action, &QAction::triggered, this,
                        [this, format] { saveWithFormat(format); });
            } else {
                connect(action, &QAction::triggered, this,
                        [this, encoding] { reopenWithEncoding(encoding); });
            }
        }
    }
}

// The editor claims the editing keys itself while it has the focus; the menu
// shows them and reaches the same operations from anywhere else. Find is the
// window's: the editor leaves its keys to these entries. The find and
// replace keys open the bar under the editor, as in today's editors; the
// dialogs have the same keys with Shift.
void PadWindow::createEditMenu()
{
    namespace Keys = TylStandardShortcut;
    // The editor, finder, find bar and tool bar must exist already, since the entries are
    // connected to them below.
    QMenu *edit = menuBar()->addMenu(i18n("&Edit"));
    QAction *undo = addAction(edit, i18n("&Undo"), QStringLiteral("edit-undo"), Keys::undo());
    QAction *redo = addAction(edit, i18n("Re&do"), QStringLiteral("edit-redo"), Keys::redo());
    edit->addSeparator();
    QAction *cut = addAction(edit, i18n("Cu&t"), QStringLiteral("edit-cut"), Keys::cut());
    QAction *copy = addAction(edit, i18n("&Copy"), QStringLiteral("edit-copy"), Keys::copy());
    m_pasteAction = addAction(edit, i18n("&Paste"), QStringLiteral("edit-paste"), Keys::paste());
    m_pastePlainAction = addAction(edit, i18n("Paste as Plain &Text"), QStringLiteral("edit-paste"),
                                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)});
    m_selectAllAction =
        addAction(edit, i18n("Select &All"), QStringLiteral("edit-select-all"), Keys::selectAll());
    edit->addSeparator();
    QAction *find = addAction(edit, i18n("&Find…"), QStringLiteral("edit-find"), Keys::find());
    QAction *findWithDialog =
        addAction(edit, i18n("Find &with Dialog…"), QString(), withShift(Keys::find()));
    QAction *findNext =
        addAction(edit, i18n("Find &Next"), QStringLiteral("go-down-search"), Keys::findNext());
    QAction *findPrevious =
        addAction(edit, i18n("Find Pre&vious"), QStringLiteral("go-up-search"), Keys::findPrev());
    QAction *replace =
        addAction(edit, i18n("&Replace…"), QStringLiteral("edit-find-replace"), Keys::replace());
    QAction *replaceWithDialog =
        addAction(edit, i18n("Replace w&ith Dialog…"), QString(), withShift(Keys::replace()));
    // The order matters: updateEditActions() picks these by index (0 find, 1 next, 2 previous, 3
    // replace), and extendContextMenu() inserts them in this order. The dialog entries are kept
    // apart, so they stay out of the context menu.
    m_findActions = {find, findNext, findPrevious, replace};
    m_moreFindActions = {findWithDialog, replaceWithDialog};
    // The signals connected below report changes only, so the entries have to start in the state
    // of an editor with no history and no selection.
    for (QAction *action : {undo, redo, cut, copy})
        action->setEnabled(false);
    connect(m_editor, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::redoAvailable, redo, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::copyAvailable, cut, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::copyAvailable, copy, &QAction::setEnabled);
    connect(undo, &QAction::triggered, m_editor, &QTextEdit::undo);
    connect(redo, &QAction::triggered, m_editor, &QTextEdit::redo);
    connect(cut, &QAction::triggered, m_editor, &QTextEdit::cut);
    connect(copy, &QAction::triggered, m_editor, &QTextEdit::copy);
    connect(m_pasteAction, &QAction::triggered, m_editor, &QTextEdit::paste);
    // The clipboard is read when the entry is chosen, not when it was enabled. Inserting its text
    // replaces a selection and takes on the format at the cursor.
    connect(m_pastePlainAction, &QAction::triggered, m_editor,
            [this] { m_editor->insertPlainText(QGuiApplication::clipboard()->text()); });
    connect(m_selectAllAction, &QAction::triggered, m_editor, &QTextEdit::selectAll);
    connect(find, &QAction::triggered, m_findBar, &TylFindBar::openFind);
    connect(findWithDialog, &QAction::triggered, m_finder, &PadFinder::find);
    connect(findNext, &QAction::triggered, m_finder, &PadFinder::findNext);
    connect(findPrevious, &QAction::triggered, m_finder, &PadFinder::findPrevious);
    connect(replace, &QAction::triggered, m_findBar, &TylFindBar::openReplace);
    connect(replaceWithDialog, &QAction::triggered, m_editor, &TylTextEdit::replace);
    // The connection is to the document object, not to the editor. If the editor were given
    // another QTextDocument, it would have to be made again.
    connect(m_editor->document(), &QTextDocument::contentsChanged, this,
            &PadWindow::updateEditActions);
    // Whether there is something to search for can change without an edit, so the finder's signal
    // leads to the same update.
    connect(m_finder, &PadFinder::canFindNextChanged, this, &PadWindow::updateEditActions);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &PadWindow::updatePasteActions);
    // Whether rich text is accepted decides whether HTML alone can be pasted.
    connect(m_editor, &TylRichTextEdit::textModeChanged, this, &PadWindow::updatePasteActions);
    // Tool bar entries stand in the order they are added, so the order in which the menus are
    // created decides the order of these groups.
    m_toolBar->addSeparator();
    m_toolBar->addActions({undo, redo});
    m_toolBar->addSeparator();
    m_toolBar->addActions({find, replace});
}

// Find Next and Find Previous wait for something to search for.
void PadWindow::updateEditActions()
{
    // Needs the actions from createEditMenu(), as the indexes below are not checked against an
    // empty list.
    const bool hasText = !m_editor->document()->isEmpty();
    m_selectAllAction->setEnabled(hasText);
    m_findActions.at(0)->setEnabled(hasText);
    // Both directions ask canFindNext(), as one search serves them both, and neither looks at
    // hasText.
    m_findActions.at(1)->setEnabled(m_finder->canFindNext());
    m_findActions.at(2)->setEnabled(m_finder->canFindNext());
    m_findActions.at(3)->setEnabled(hasText);
    for (QAction *action : std::as_const(m_moreFindActions))
        action->setEnabled(hasText);
}

// Reading the clipboard can block on a slow owner (X11), so the paste
// actions follow its changes rather than every edit.
void PadWindow::updatePasteActions()
{
    m_pasteAction->setEnabled(m_editor->canPaste());
    // Plain pasting has its own condition: an image alone on the clipboard has no text, so this
    // entry is off whatever canPaste() says.
    m_pastePlainAction->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
}

// The editor leaves find and replace to the window: its menu gets the
// window's entries, before its last part (reading aloud).
void PadWindow::extendContextMenu(QMenu *menu)
{
    // This is a copy of the list taken before anything is inserted, so the positions below still
    // refer to the editor's own entries. A menu with fewer than two is left as it is.
    const QList<QAction *> entries = menu->actions();
    if (entries.size() < 2)
        return;
    QAction *speak = entries.last();
    // The entries go before the last but one. From A, B, separator, speak comes A, B, new
    // separator, the four find entries, separator, speak. The Edit menu still owns the find
    // entries, so they outlive this menu.
    menu->insertActions(entries.at(entries.size() - 2), m_findActions);
    menu->insertSeparator(m_findActions.first());
    // This adds to what the entry already does and replaces nothing. Each menu should pass through
    // here once, as a second call would connect the entry twice.
    connect(speak, &QAction::triggered, m_speech, &PadSpeech::watch);
}

void PadWindow::createToolsMenu()
{
    QMenu *tools = menuBar()->addMenu(i18n("&Tools"));
    QAction *check =
        addAction(tools, i18n("&Check Spelling…"), QStringLiteral("tools-check-spelling"));
    m_autoSpellAction = addAction(tools, i18n("&Auto Spell Check"), QString());
    m_autoSpellAction->setCheckable(true);
    // The state is read once here, and the connection below goes only from the entry to the
    // editor. Calling setChecked() on it later does not emit triggered, so the entry can be
    // brought up to date without calling the editor back.
    m_autoSpellAction->setChecked(m_editor->checkSpellingEnabled());
    QAction *language =
        addAction(tools, i18n("Spell Checking &Language…"), QStringLiteral("set-language"));
    tools->addSeparator();
    QAction *speak = addAction(tools, i18n("&Speak Text"), QStringLiteral("text-speak"));
    QAction *stop = addAction(tools, i18n("St&op Speaking"), QStringLiteral("media-playback-stop"));
    // Nothing is being spoken yet; from here on speakingChanged switches the entry on and off.
    stop->setEnabled(false);
    connect(check, &QAction::triggered, m_editor, &TylTextEdit::checkSpelling);
    connect(m_autoSpellAction, &QAction::triggered, m_editor,
            &TylTextEdit::setCheckSpellingEnabled);
    connect(language, &QAction::triggered, m_editor,
            [this] { m_editor->showSpellConfigDialog(QStringLiteral("tools-check-spelling")); });
    connect(speak, &QAction::triggered, m_speech, &PadSpeech::speak);
    connect(stop, &QAction::triggered, m_speech, &PadSpeech::stop);
    connect(m_speech, &PadSpeech::speakingChanged, stop, &QAction::setEnabled);
    m_toolBar->addAction(check);
}

void PadWindow::createHelpMenu()
{
    // Menus stand in the bar in the order they are added, so this has to run after the other menus
    // for Help to come last.
    QMenu *help = menuBar()->addMenu(i18n("&Help"));
    QAction *about = addAction(help, i18n("&About Scrivane Pad"), QStringLiteral("help-about"));
    connect(about, &QAction::triggered, this, &PadWindow::showAbout);
}

// The menus add their most used entries as they are made.
void PadWindow::createToolBar()
{
    // Has to run before the File, Edit and Tools menus are created, because they add to m_toolBar
    // without checking it.
    m_toolBar = addToolBar(i18n("Main Toolbar"));
    // QMainWindow's saveState() and restoreState() recognise a tool bar by its object name, so
    // changing it would lose a stored position.
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void PadWindow::createStatusBar()
{
    m_spellLabel->setObjectName(QStringLiteral("spellLabel"));
    m_encodingLabel->setObjectName(QStringLiteral("encodingLabel"));
    m_lineEndLabel->setObjectName(QStringLiteral("lineEndLabel"));
    // The stretch of 1 gives this label the spare width. A temporary message, such as the one
    // about missing recent files, hides it while shown; the permanent widgets on the right stay
    // visible.
    statusBar()->addWidget(m_spellLabel, 1);
    statusBar()->addPermanentWidget(m_encodingLabel);
    statusBar()->addPermanentWidget(m_lineEndLabel);
    statusBar()->addPermanentWidget(m_positionLabel);
}

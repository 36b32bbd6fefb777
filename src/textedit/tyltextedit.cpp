/*
 * Sets up the editor with its private object and handles the editing keys, word deletion, paging
 * and the read-only look. A key is looked up in one table twice: event() claims it at
 * ShortcutOverride, so that Qt delivers it as a key press instead of triggering a shortcut, and
 * keyPressEvent() then runs the entry. Keys without an entry go on to QTextEdit. The spell-check
 * highlighter is made late, on focus or when a focused editor is made editable, and
 * wantsHighlighter() refuses a second one while a decorator exists.
 */
#include "tyltextedit.h"
#include "tyltextedit_p.h"

#include "tylfind.h"
#include "tylfinddialog.h"
#include "tylreplace.h"
#include "tylreplacedialog.h"

#include <lexicor/spellcheckdecorator.h>
#include <lexicor/speller.h>

#include <tylcursor.h>
#include <tylstandardshortcut.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTextToSpeech>

namespace
{
// The bindings are fetched at each call, so a changed one applies from the next key press. A
// binding of several chords cannot match, because one key press makes a sequence of one.
bool matches(TylTextEditPrivate::ShortcutList shortcut, int combination)
{
    return shortcut().contains(QKeySequence(QKeyCombination::fromCombined(combination)));
}

// Joins key and modifiers the way Qt combines them: Ctrl+C is 0x43 | 0x04000000, which gives
// 0x04000043.
int keyCombination(const QKeyEvent *event)
{
    return event->key() | int(event->modifiers());
}

// Read once for each new private object, so existing editors do not follow a later change of the
// setting. Without a stored value, checking starts switched off.
bool readCheckerEnabledByDefault()
{
    const QSettings settings(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    return settings.value(QStringLiteral("checkerEnabledByDefault"), false).toBool();
}
}

// Must do no more than store the editor pointer: the public constructors create this object before
// the QTextEdit base is built.
TylTextEditPrivate::TylTextEditPrivate(TylTextEdit *editor)
    : editor(editor)
    , paletteWasCustom(false)
    , spellCheckOn(readCheckerEnabledByDefault())
    , findReplaceOn(true)
    , tabEntryShown(true)
    , autoCorrectShown(false)
{ }

// Runs while the QTextEdit base still exists, as the object is held by a member of the derived
// class. A child of the editor that is deleted here leaves the editor's child list, so the base
// does not delete it again.
TylTextEditPrivate::~TylTextEditPrivate()
{
    deleteDecoratorWithEditor();
    delete findDialog;
    delete activeFind;
    delete activeReplace;
    delete replaceDialog;
    delete menuSpeller;
    delete speech;
}

bool TylTextEditPrivate::isEditingShortcut(const QKeyEvent *event) const
{
    // Select All has no entry in the table, so applyEditingShortcut() turns it down and QTextEdit
    // carries it out. It is claimed here so that a window shortcut does not take it first.
    return findEditingShortcut(keyCombination(event)) || event->matches(QKeySequence::SelectAll);
}

bool TylTextEditPrivate::applyEditingShortcut(const QKeyEvent *event)
{
    const EditingShortcut *shortcut = findEditingShortcut(keyCombination(event));
    if (!shortcut)
        return false;
    // A key the editor claims is taken even where read-only mode makes it do nothing.
    if (!shortcut->needsEditable || !editor->isReadOnly())
        shortcut->run(this);
    return true;
}

// The first entry whose keys match decides, so a key bound to paste-selection and to a
// find operation finds.
const TylTextEditPrivate::EditingShortcut *
TylTextEditPrivate::findEditingShortcut(int combination) const
{
    namespace Std = TylStandardShortcut;
    using D = TylTextEditPrivate;
    // An entry holds the keys, whether it belongs to find and replace, whether it needs an
    // editable text, and what to run. The keys are functions rather than values, so the table can
    // be static while the bindings change.
    static const EditingShortcut table[] = {
        {Std::copy, false, false, [](D *d) { d->editor->copy(); }},
        {Std::paste, false, false, [](D *d) { d->editor->paste(); }},
        {Std::cut, false, false, [](D *d) { d->editor->cut(); }},
        {Std::undo, false, true, [](D *d) { d->editor->undo(); }},
        {Std::redo, false, true, [](D *d) { d->editor->redo(); }},
        {Std::deleteWordBack, false, true, [](D *d) { d->editor->deleteWordBack(); }},
        {Std::deleteWordForward, false, true, [](D *d) { d->editor->deleteWordForward(); }},
        {Std::backwardWord, false, false, [](D *d) { d->moveCursor(QTextCursor::WordLeft); }},
        {Std::forwardWord, false, false, [](D *d) { d->moveCursor(QTextCursor::WordRight); }},
        {Std::next, false, false, [](D *d) { d->movePage(true); }},
        {Std::prior, false, false, [](D *d) { d->movePage(false); }},
        {Std::begin, false, false, [](D *d) { d->moveCursor(QTextCursor::Start); }},
        {Std::end, false, false, [](D *d) { d->moveCursor(QTextCursor::End); }},
        {Std::beginningOfLine, false, false, [](D *d) { d->moveCursor(QTextCursor::StartOfLine); }},
        {Std::endOfLine, false, false, [](D *d) { d->moveCursor(QTextCursor::EndOfLine); }},
        {Std::find, true, false, [](D *d) { d->editor->slotFind(); }},
        {Std::findNext, true, false, [](D *d) { d->editor->slotFindNext(); }},
        {Std::findPrev, true, false, [](D *d) { d->editor->slotFindPrevious(); }},
        {Std::replace, true, true, [](D *d) { d->editor->slotReplace(); }},
        {Std::pasteSelection, false, false, [](D *d) { d->pasteSelection(); }},
    };
    for (const EditingShortcut &shortcut : table) {
        // With find and replace switched off their entries are passed over: a later entry with the
        // same key may match, and otherwise the key is not claimed.
        if ((findReplaceOn || !shortcut.findReplace) && matches(shortcut.keys, combination))
            return &shortcut;
    }
    return nullptr;
}

void TylTextEditPrivate::moveCursor(QTextCursor::MoveOperation operation)
{
    QTextCursor cursor = editor->textCursor();
    // MoveAnchor takes the anchor along, so an existing selection is dropped.
    cursor.movePosition(operation, QTextCursor::MoveAnchor);
    editor->setTextCursor(cursor);
}

// Moves line by line until the lines passed cover the viewport's height, so
// that the cursor lands one page away even with lines of different heights.
void TylTextEditPrivate::movePage(bool down)
{
    const auto forward = down ? QTextCursor::Down : QTextCursor::Up;
    const auto back = down ? QTextCursor::Up : QTextCursor::Down;
    const QRect viewportRect = editor->viewport()->rect();
    // QRect's bottom() is top() + height() - 1, hence the + 1: rows 0 to 99 make a height of 100.
    const qreal pageHeight = viewportRect.bottom() - viewportRect.top() + 1;
    QTextCursor cursor = editor->textCursor();
    int last = editor->cursorRect(cursor).bottom();
    qreal distance = 0;
    for (;;) {
        const int y = editor->cursorRect(cursor).bottom();
        if (!cursor.movePosition(forward, QTextCursor::MoveAnchor))
            break;
        distance += qAbs(y - last);
        last = y;
        if (distance >= pageHeight) {
            cursor.movePosition(back, QTextCursor::MoveAnchor);
            // Scrolled only after measuring: cursorRect() is relative to the viewport, so
            // scrolling during the loop would distort the distances.
            editor->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                                                            : QAbstractSlider::SliderPageStepSub);
            break;
        }
    }
    editor->setTextCursor(cursor);
}

// Dropping the selection makes the deletion start at the cursor. At the start of "foo bar",
// NextWord removes "foo" and the space after it; at the end, PreviousWord removes "bar". Where the
// cursor cannot move, nothing is deleted.
void TylTextEditPrivate::deleteWord(QTextCursor::MoveOperation operation)
{
    QTextCursor cursor = editor->textCursor();
    cursor.clearSelection();
    cursor.movePosition(operation, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TylTextEditPrivate::pasteSelection()
{
    const QString text = QApplication::clipboard()->text(QClipboard::Selection);
    if (!text.isEmpty())
        editor->insertPlainText(text);
}

bool TylTextEditPrivate::wantsHighlighter() const
{
    return spellCheckOn && !spellDecorator;
}

void TylTextEditPrivate::becomeReadOnly()
{
    // A repeated call must stop here, or it would take the palette set below for the application's
    // own.
    if (editor->isReadOnly())
        return;
    deleteDecorator();
    // Noted before setPalette(), which sets this attribute itself.
    paletteWasCustom = editor->testAttribute(Qt::WA_SetPalette);
    QPalette palette = editor->palette();
    const QColor color = palette.brush(QPalette::Disabled, QPalette::Window).color();
    palette.setBrush(QPalette::All, QPalette::Base, color);
    palette.setBrush(QPalette::All, QPalette::Window, color);
    editor->setPalette(palette);
    // Qualified on purpose: the editor's own setReadOnly() leads back here and, with the flag not
    // yet set, would recurse without end.
    editor->QTextEdit::setReadOnly(true);
}

void TylTextEditPrivate::becomeEditable()
{
    // Stands before the early return, so that a focused editor that is already editable also gets
    // a missing highlighter.
    if (editor->hasFocus() && wantsHighlighter())
        editor->createHighlighter();
    if (!editor->isReadOnly())
        return;
    if (paletteWasCustom && editor->testAttribute(Qt::WA_SetPalette)) {
        QPalette palette = editor->palette();
        const QColor color = palette.brush(QPalette::Active, QPalette::Base).color();
        palette.setBrush(QPalette::All, QPalette::Base, color);
        palette.setBrush(QPalette::All, QPalette::Window, color);
        editor->setPalette(palette);
    } else {
        // A default palette removes the editor's own, so its colours are inherited again.
        editor->setPalette(QPalette());
    }
    editor->QTextEdit::setReadOnly(false);
}

TylTextEdit::TylTextEdit(const QString &text, QWidget *parent)
    : TylTextEdit(*new TylTextEditPrivate(this), text, parent)
{ }

TylTextEdit::TylTextEdit(QWidget *parent)
    : TylTextEdit(*new TylTextEditPrivate(this), parent)
{ }

TylTextEdit::TylTextEdit(TylTextEditPrivate &dd, const QString &text, QWidget *parent)
    : QTextEdit(text, parent)
    , d(&dd)
{
    setupEditor();
}

TylTextEdit::TylTextEdit(TylTextEditPrivate &dd, QWidget *parent)
    : QTextEdit(parent)
    , d(&dd)
{
    setupEditor();
}

// Defined here because the unique_ptr needs the complete TylTextEditPrivate to delete it.
TylTextEdit::~TylTextEdit() = default;

void TylTextEdit::setupEditor()
{
    TylCursor::setAutoHideCursor(this, true, false);
    // The slot emits languageChanged() itself, so it has to stay silent when the language is
    // already set, or this connection would recurse.
    connect(this, &TylTextEdit::languageChanged, this, &TylTextEdit::setSpellCheckingLanguage);
}

void TylTextEdit::setReadOnly(bool readOnly)
{
    if (readOnly)
        d->becomeReadOnly();
    else
        d->becomeEditable();
}

void TylTextEdit::deleteWordBack()
{
    d->deleteWord(QTextCursor::PreviousWord);
}

void TylTextEdit::deleteWordForward()
{
    d->deleteWord(QTextCursor::NextWord);
}

void TylTextEdit::enableFindReplace(bool enabled)
{
    // Read at each key lookup, so it takes effect from the next key.
    d->findReplaceOn = enabled;
}

void TylTextEdit::showTabAction(bool show)
{
    d->tabEntryShown = show;
}

void TylTextEdit::showAutoCorrectButton(bool show)
{
    d->autoCorrectShown = show;
}

bool TylTextEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *keyEvent = static_cast<QKeyEvent *>(e);
        if (d->isEditingShortcut(keyEvent)) {
            keyEvent->accept();
            return true;
        }
    }
    return QTextEdit::event(e);
}

void TylTextEdit::keyPressEvent(QKeyEvent *e)
{
    if (d->applyEditingShortcut(e)) {
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void TylTextEdit::focusInEvent(QFocusEvent *e)
{
    // A read-only editor gets no highlighter on focus; becomeEditable() makes it if the editor has
    // the focus when the mode is switched back.
    if (d->wantsHighlighter() && !isReadOnly())
        createHighlighter();
    QTextEdit::focusInEvent(e);
}

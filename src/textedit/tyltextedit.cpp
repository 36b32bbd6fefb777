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
using ShortcutList = const QList<QKeySequence> &(*)();

bool matches(ShortcutList shortcut, int combination)
{
    return shortcut().contains(QKeySequence(QKeyCombination::fromCombined(combination)));
}

int keyCombination(const QKeyEvent *event)
{
    return event->key() | int(event->modifiers());
}

bool readCheckerEnabledByDefault()
{
    const QSettings settings(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    return settings.value(QStringLiteral("checkerEnabledByDefault"), false).toBool();
}
}

TylTextEditPrivate::TylTextEditPrivate(TylTextEdit *editor)
    : editor(editor)
    , paletteWasCustom(false)
    , spellCheckOn(readCheckerEnabledByDefault())
    , findReplaceOn(true)
    , tabEntryShown(true)
    , autoCorrectShown(false)
{ }

TylTextEditPrivate::~TylTextEditPrivate()
{
    delete spellDecorator;
    delete findDialog;
    delete activeFind;
    delete activeReplace;
    delete replaceDialog;
    delete menuSpeller;
    delete speech;
}

bool TylTextEditPrivate::isEditingShortcut(const QKeyEvent *event) const
{
    static const ShortcutList editing[] = {
        TylStandardShortcut::copy,
        TylStandardShortcut::paste,
        TylStandardShortcut::cut,
        TylStandardShortcut::undo,
        TylStandardShortcut::redo,
        TylStandardShortcut::deleteWordBack,
        TylStandardShortcut::deleteWordForward,
        TylStandardShortcut::backwardWord,
        TylStandardShortcut::forwardWord,
        TylStandardShortcut::next,
        TylStandardShortcut::prior,
        TylStandardShortcut::begin,
        TylStandardShortcut::end,
        TylStandardShortcut::beginningOfLine,
        TylStandardShortcut::endOfLine,
        TylStandardShortcut::pasteSelection,
    };
    static const ShortcutList findReplace[] = {
        TylStandardShortcut::find,
        TylStandardShortcut::findNext,
        TylStandardShortcut::findPrev,
        TylStandardShortcut::replace,
    };
    const int combination = keyCombination(event);
    for (ShortcutList shortcut : editing) {
        if (matches(shortcut, combination))
            return true;
    }
    if (findReplaceOn) {
        for (ShortcutList shortcut : findReplace) {
            if (matches(shortcut, combination))
                return true;
        }
    }
    return event->matches(QKeySequence::SelectAll);
}

bool TylTextEditPrivate::applyEditingShortcut(const QKeyEvent *event)
{
    namespace Std = TylStandardShortcut;
    const int key = keyCombination(event);
    const bool editable = !editor->isReadOnly();
    if (matches(Std::copy, key)) {
        editor->copy();
    } else if (matches(Std::paste, key)) {
        editor->paste();
    } else if (matches(Std::cut, key)) {
        editor->cut();
    } else if (matches(Std::undo, key)) {
        if (editable)
            editor->undo();
    } else if (matches(Std::redo, key)) {
        if (editable)
            editor->redo();
    } else if (matches(Std::deleteWordBack, key)) {
        if (editable)
            editor->deleteWordBack();
    } else if (matches(Std::deleteWordForward, key)) {
        if (editable)
            editor->deleteWordForward();
    } else if (matches(Std::backwardWord, key)) {
        moveCursor(QTextCursor::WordLeft);
    } else if (matches(Std::forwardWord, key)) {
        moveCursor(QTextCursor::WordRight);
    } else if (matches(Std::next, key)) {
        movePage(true);
    } else if (matches(Std::prior, key)) {
        movePage(false);
    } else if (matches(Std::begin, key)) {
        moveCursor(QTextCursor::Start);
    } else if (matches(Std::end, key)) {
        moveCursor(QTextCursor::End);
    } else if (matches(Std::beginningOfLine, key)) {
        moveCursor(QTextCursor::StartOfLine);
    } else if (matches(Std::endOfLine, key)) {
        moveCursor(QTextCursor::EndOfLine);
    } else if (findReplaceOn && matches(Std::find, key)) {
        editor->slotFind();
    } else if (findReplaceOn && matches(Std::findNext, key)) {
        editor->slotFindNext();
    } else if (findReplaceOn && matches(Std::findPrev, key)) {
        editor->slotFindPrevious();
    } else if (findReplaceOn && matches(Std::replace, key)) {
        if (editable)
            editor->slotReplace();
    } else if (matches(Std::pasteSelection, key)) {
        pasteSelection();
    } else {
        return false;
    }
    return true;
}

void TylTextEditPrivate::moveCursor(QTextCursor::MoveOperation operation)
{
    QTextCursor cursor = editor->textCursor();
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
            editor->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                                                            : QAbstractSlider::SliderPageStepSub);
            break;
        }
    }
    editor->setTextCursor(cursor);
}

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
    if (editor->isReadOnly())
        return;
    deleteDecorator();
    paletteWasCustom = editor->testAttribute(Qt::WA_SetPalette);
    QPalette palette = editor->palette();
    const QColor color = palette.brush(QPalette::Disabled, QPalette::Window).color();
    palette.setBrush(QPalette::All, QPalette::Base, color);
    palette.setBrush(QPalette::All, QPalette::Window, color);
    editor->setPalette(palette);
    editor->QTextEdit::setReadOnly(true);
}

void TylTextEditPrivate::becomeEditable()
{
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

TylTextEdit::~TylTextEdit() = default;

void TylTextEdit::setupEditor()
{
    TylCursor::setAutoHideCursor(this, true, false);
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
    if (d->wantsHighlighter() && !isReadOnly())
        createHighlighter();
    QTextEdit::focusInEvent(e);
}

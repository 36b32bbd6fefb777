#include "tyltextedit.h"
#include "tyltextedit_p.h"

#include "tylfind.h"
#include "tylfinddialog.h"
#include "tylreplace.h"
#include "tylreplacedialog.h"

#include <QTextDocument>

namespace
{
// Positions come from the engine's copy of the text; if the user edited the
// document while a prompt was open they may lie past its end.
int clampToDocument(const QTextDocument *document, int position)
{
    return qBound(0, position, document->characterCount() - 1);
}

// Ending may run inside the engine's own signal: cut it off from the editor
// first, then let the event loop delete it.
template<typename Engine> void retireEngine(Engine *&engine, QObject *editor)
{
    QObject::disconnect(engine, nullptr, editor, nullptr);
    engine->deleteLater();
    engine = nullptr;
}

// Selects by code units, as the engine counts: moving by characters would
// step over whole grapheme clusters (surrogate pairs, combining marks) and
// take in text that is not part of the match.
QTextCursor spanCursor(QTextCursor cursor, int index, int length)
{
    const QTextDocument *document = cursor.document();
    cursor.setPosition(clampToDocument(document, index));
    cursor.setPosition(clampToDocument(document, index + length), QTextCursor::KeepAnchor);
    return cursor;
}
}

int TylTextEditPrivate::searchStart(long options) const
{
    if (options & (TylFind::StartAtCursor | TylFind::SearchBackward))
        return editor->textCursor().anchor();
    return 0;
}

void TylTextEditPrivate::selectFoundText(int index, int length)
{
    editor->setTextCursor(spanCursor(editor->textCursor(), index, length));
    editor->ensureCursorVisible();
}

void TylTextEditPrivate::applyReplacement(const QString &text, int replacementIndex,
                                          int replacedLength, int matchedLength)
{
    const bool prompted = activeReplace->options() & TylReplace::AskBeforeReplace;
    QTextCursor cursor = spanCursor(editor->textCursor(), replacementIndex, matchedLength);
    // One undo step per prompted replacement: undoing must never leave the
    // match removed and its replacement not yet inserted. An unattended step
    // has one edit block around all of its replacements.
    if (prompted)
        cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(text.mid(replacementIndex, replacedLength));
    if (prompted) {
        cursor.endEditBlock();
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
    }
    lastReplacementAt = replacementIndex;
}

void TylTextEditPrivate::openFindDialog()
{
    if (editor->document()->isEmpty())
        return;
    if (findDialog) {
        findDialog->activateWindow();
    } else {
        findDialog = new TylFindDialog(editor, 0, QStringList(), false, false);
        QObject::connect(findDialog, &TylFindDialog::okClicked, editor, &TylTextEdit::slotDoFind);
    }
    findDialog->show();
}

void TylTextEditPrivate::openReplaceDialog()
{
    if (editor->document()->isEmpty())
        return;
    if (replaceDialog) {
        replaceDialog->activateWindow();
    } else {
        replaceDialog = new TylReplaceDialog(editor, 0, QStringList(), QStringList(), false);
        QObject::connect(replaceDialog, &TylFindDialog::okClicked, editor,
                         &TylTextEdit::slotDoReplace);
    }
    replaceDialog->show();
}

void TylTextEditPrivate::startFind()
{
    if (!findDialog)
        return;
    const QString pattern = findDialog->pattern();
    delete activeFind;
    activeFind = nullptr;
    if (pattern.isEmpty())
        return;
    activeFind = new TylFind(pattern, findDialog->options(), editor);
    findStart = searchStart(activeFind->options());
    QObject::connect(
        activeFind, &TylFind::textFound, editor,
        [this](const QString &, int index, int length) { selectFoundText(index, length); });
    QObject::connect(activeFind, &TylFind::findNext, editor, &TylTextEdit::slotFindNext);
    findDialog->close();
    activeFind->closeFindNextDialog();
    editor->slotFindNext();
}

void TylTextEditPrivate::findStep()
{
    if (!activeFind)
        return;
    if (editor->document()->isEmpty()) {
        endFind();
        return;
    }
    if (activeFind->needData())
        activeFind->setData(editor->toPlainText(), findStart);
    if (activeFind->find() != TylFind::NotFound)
        return;
    activeFind->displayFinalDialog();
    endFind();
}

void TylTextEditPrivate::findPrevious()
{
    if (!activeFind)
        return;
    const long options = activeFind->options();
    activeFind->setOptions(options ^ TylFind::SearchBackward);
    editor->slotFindNext();
    if (activeFind)
        activeFind->setOptions(options);
}

void TylTextEditPrivate::endFind()
{
    retireEngine(activeFind, editor);
}

void TylTextEditPrivate::endReplace()
{
    retireEngine(activeReplace, editor);
}

void TylTextEditPrivate::startReplace()
{
    if (!replaceDialog)
        return;
    const QString pattern = replaceDialog->pattern();
    delete activeReplace;
    activeReplace = nullptr;
    if (pattern.isEmpty()) {
        editor->ensureCursorVisible();
        return;
    }
    activeReplace =
        new TylReplace(pattern, replaceDialog->replacement(), replaceDialog->options(), editor);
    replaceStart = searchStart(activeReplace->options());
    QObject::connect(
        activeReplace, &TylFind::textFound, editor,
        [this](const QString &, int index, int length) { selectFoundText(index, length); });
    QObject::connect(activeReplace, &TylFind::findNext, editor, &TylTextEdit::slotReplaceNext);
    QObject::connect(activeReplace, &TylReplace::textReplaced, editor,
                     [this](const QString &text, int index, int replacedLength, int matchedLength) {
                         applyReplacement(text, index, replacedLength, matchedLength);
                     });
    replaceDialog->close();
    editor->slotReplaceNext();
}

// An unattended step makes all its replacements in one edit block with the
// viewport frozen: one undo step, one relayout and one repaint however many
// matches there are.
void TylTextEditPrivate::replaceStep()
{
    if (!activeReplace)
        return;
    lastReplacementAt = -1;
    const bool unattended = !(activeReplace->options() & TylReplace::AskBeforeReplace);
    QTextCursor editBlock = editor->textCursor();
    if (unattended) {
        editBlock.beginEditBlock();
        editor->viewport()->setUpdatesEnabled(false);
    }
    if (activeReplace->needData())
        activeReplace->setData(editor->toPlainText(), replaceStart);
    const int result = activeReplace->replace();
    if (unattended) {
        editBlock.endEditBlock();
        if (lastReplacementAt >= 0) {
            QTextCursor cursor = editor->textCursor();
            cursor.setPosition(lastReplacementAt);
            editor->setTextCursor(cursor);
            editor->ensureCursorVisible();
        }
        editor->viewport()->setUpdatesEnabled(true);
        editor->viewport()->update();
    }
    if (result != TylFind::NotFound)
        return;
    activeReplace->displayFinalDialog();
    endReplace();
    editor->ensureCursorVisible();
}

void TylTextEdit::slotFind()
{
    d->openFindDialog();
}

void TylTextEdit::slotDoFind()
{
    d->startFind();
}

void TylTextEdit::slotFindNext()
{
    d->findStep();
}

void TylTextEdit::slotFindPrevious()
{
    d->findPrevious();
}

void TylTextEdit::slotReplace()
{
    d->openReplaceDialog();
}

void TylTextEdit::replace()
{
    d->openReplaceDialog();
}

void TylTextEdit::slotDoReplace()
{
    d->startReplace();
}

void TylTextEdit::slotReplaceNext()
{
    d->replaceStep();
}

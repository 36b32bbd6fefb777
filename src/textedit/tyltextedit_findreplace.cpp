#include "tyltextedit.h"
#include "tyltextedit_p.h"

#include "tylfind.h"
#include "tylfind_p.h"
#include "tylfinddialog.h"
#include "tylreplace.h"
#include "tylreplace_p.h"
#include "tylreplacedialog.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QTextDocument>

#include <climits>
#include <memory>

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

// The document's characters as its plain text gives them, from @p from to @p to.
QString plainTextOf(const QTextDocument *document, int from, int to)
{
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.setPosition(clampToDocument(document, from));
    cursor.setPosition(clampToDocument(document, to), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // frame start
        case 0xfdd1: // frame end
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return text;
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

void TylTextEditPrivate::applyReplacement(int replacementIndex, int matchedLength,
                                          const QString &replacement)
{
    const QScopedValueRollback<bool> own(TylFindPrivate::get(activeReplace)->ignoreEdits, true);
    const bool prompted = activeReplace->options() & TylReplace::AskBeforeReplace;
    QTextCursor cursor = spanCursor(editor->textCursor(), replacementIndex, matchedLength);
    // One undo step per prompted replacement: undoing must never leave the
    // match removed and its replacement not yet inserted. An unattended step
    // has one edit block around all of its replacements.
    if (prompted)
        cursor.beginEditBlock();
    if (replacement.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(replacement);
    if (prompted) {
        cursor.endEditBlock();
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
    }
    lastReplacementAt = replacementIndex;
}

// While a search waits, the user (typing, Undo, Paste, a spelling correction)
// or the application may change the document. The engine hears of every
// change the editor did not make itself, so it never replaces text other than
// the match it showed.
void TylTextEditPrivate::followDocument(TylFind *engine)
{
    TylFindPrivate *search = TylFindPrivate::get(engine);
    auto followed = std::make_shared<QPointer<QTextDocument>>();
    auto follow = [this, engine, search, followed] {
        if (*followed)
            QObject::disconnect(*followed, nullptr, engine, nullptr);
        QTextDocument *document = editor->document();
        *followed = document;
        QObject::connect(document, &QTextDocument::contentsChange, engine,
                         [this, search, document](int position, int removed, int added) {
                             noteEdit(search, document, position, removed, added);
                         });
    };
    follow();
    search->beforeAction = [this, search, followed, follow] {
        if (*followed == editor->document())
            return;
        // Another document altogether: none of the old text is left.
        follow();
        noteEdit(search, editor->document(), 0, INT_MAX, INT_MAX);
    };
}

void TylTextEditPrivate::noteEdit(TylFindPrivate *search, const QTextDocument *document,
                                  int position, int removed, int added)
{
    if (search->ignoreEdits || search->searchText.isNull())
        return;
    const int hint = editor->document() == document ? editor->textCursor().position() : -1;
    const qint64 end = qint64(position) + added;
    search->noteEdit(position, removed,
                     plainTextOf(document, position, int(std::min<qint64>(end, INT_MAX))), hint);
    // Counts that do not add up (the document's end is counted in some
    // reports) are settled by taking the whole text.
    if (search->searchText.size() != document->characterCount() - 1)
        search->noteEdit(0, INT_MAX, document->toPlainText(), hint);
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
    followDocument(activeFind);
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
    // The engine's own channel carries each replacement without the whole
    // text, so that a replace-all need not rebuild the text at every match.
    TylReplacePrivate::get(activeReplace)->mirror = [this](int index, int matchedLength,
                                                           const QString &replacement) {
        applyReplacement(index, matchedLength, replacement);
    };
    followDocument(activeReplace);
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
    // The edit block's change is announced when it closes, after the engine's step.
    const QScopedValueRollback<bool> own(TylFindPrivate::get(activeReplace)->ignoreEdits, true);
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

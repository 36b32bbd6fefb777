/*
 * Runs both kinds of spell checking for the editor: marking words while typing, through a
 * decorator that carries a highlighter, and a dialog that walks through the text. The public
 * methods mostly forward to the private object, which holds the switch, the language and the
 * current decorator. The language is applied to the highlighter when there is one and handed to
 * the checker when a dialog opens. The dialog works on a plain text copy and reports words by
 * offset, and its signals are turned into edits and selections in the document.
 */
#include "tyltextedit.h"
#include "tyltextedit_p.h"

#include "scrivanei18n_p.h"

#include "tyltextdecorator.h"

#include <lexicor/backgroundchecker.h>
#include <lexicor/configdialog.h>
#include <lexicor/dialog.h>
#include <lexicor/highlighter.h>

#include <tylmessagebox.h>

#include <QTextDocument>
#include <QWindow>

void TylTextEditPrivate::switchSpellChecking(bool check)
{
    // Emitted even if nothing changes, and before the new state is stored, so a slot that asks
    // checkSpellingEnabled() still gets the old value.
    Q_EMIT editor->checkSpellingChanged(check);
    if (check == spellCheckOn)
        return;
    spellCheckOn = check;
    if (!check) {
        deleteDecorator();
        return;
    }
    // Without focus the switch is recorded but this call makes no highlighter.
    if (!editor->hasFocus())
        return;
    // The highlighter has to exist before the language is set, since changeLanguage() applies it
    // to the current one. The stored language is unchanged, so no languageChanged follows.
    editor->createHighlighter();
    if (!currentLanguage.isEmpty())
        editor->setSpellCheckingLanguage(currentLanguage);
}

void TylTextEditPrivate::deleteDecorator()
{
    // A highlighter installed by setHighlighter() is a child of the decorator and is deleted along
    // with it.
    delete spellDecorator;
    spellDecorator = nullptr;
}

// The editor's children go after its document: a decorator left to them
// finds its highlighter on no document, and the closing editor is not laid
// out again for the highlighter to leave.
void TylTextEditPrivate::deleteDecoratorWithEditor()
{
    // A decorator whose parent is the editor is deleted with the editor's other children; this
    // covers one that has another parent or none.
    if (spellDecorator && spellDecorator->parent() != editor)
        delete spellDecorator;
}

// A decorator that is replaced stops acting on the editor but stays, so that
// a pointer the application kept remains valid until the editor goes.
void TylTextEditPrivate::retireDecorator(Lexicor::SpellCheckDecorator *next,
                                         Lexicor::Highlighter *nextHighlighter)
{
    Lexicor::SpellCheckDecorator *previous = spellDecorator;
    if (!previous || previous == next)
        return;
    editor->removeEventFilter(previous);
    editor->viewport()->removeEventFilter(previous);
    // The old highlighter is taken off the document unless the next decorator uses the same one,
    // as when setHighlighter() is called again with the highlighter already installed. Detaching
    // it then would leave the new decorator without marks.
    Lexicor::Highlighter *highlighter = previous->highlighter();
    if (!highlighter)
        previous->setHighlighter(nullptr); // makes none of its own later
    else if (highlighter != nextHighlighter)
        highlighter->setDocument(nullptr);
}

void TylTextEditPrivate::rehighlight()
{
    if (Lexicor::Highlighter *highlighter = editor->highlighter())
        highlighter->rehighlight();
}

// The language is stored before languageChanged is emitted: the editor's
// own connection calls back in, and finding the value stored ends it there.
void TylTextEditPrivate::changeLanguage(const QString &language)
{
    // Done even if the language is the stored one, because a newly created highlighter does not
    // know it yet.
    if (Lexicor::Highlighter *highlighter = editor->highlighter()) {
        highlighter->setCurrentLanguage(language);
        highlighter->rehighlight();
    }
    if (language == currentLanguage)
        return;
    currentLanguage = language;
    Q_EMIT editor->languageChanged(language);
}

void TylTextEditPrivate::runSpellCheck(bool forced)
{
    if (editor->document()->isEmpty()) {
        TylMessageBox::information(editor, i18n("Nothing to spell check.").toString(), QString(),
                                   QString(), TylMessageBox::Notify);
        // A forced check promises its caller an end signal, so an empty document reports it at
        // once although no dialog opens.
        if (forced)
            Q_EMIT editor->spellCheckingFinished();
        return;
    }
    auto *checker = new Lexicor::BackgroundChecker;
    if (!currentLanguage.isEmpty())
        checker->changeLanguage(currentLanguage);
    // A forced check makes the editor the dialog's parent; otherwise the dialog has none and is
    // tied to the window by belongToEditorWindow().
    auto *dialog = new Lexicor::Dialog(checker, forced ? editor : nullptr);
    if (!forced)
        belongToEditorWindow(dialog);
    // The checker is deleted with its dialog, which in turn deletes itself on closing.
    checker->setParent(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    dialog->activeAutoCorrect(autoCorrectShown);

    using Lexicor::Dialog;
    QObject::connect(dialog, &Dialog::replace, editor,
                     [this](const QString &oldWord, int start, const QString &newWord) {
                         applyCorrection(oldWord, start, newWord);
                     });
    QObject::connect(dialog, &Dialog::misspelling, editor, [this](const QString &word, int start) {
        editor->highlightWord(word.length(), start);
    });
    QObject::connect(dialog, &Dialog::autoCorrect, editor, &TylTextEdit::spellCheckerAutoCorrect);
    QObject::connect(dialog, &Dialog::spellCheckDone, editor, [this] { endCheck(); });
    QObject::connect(dialog, &Dialog::cancel, editor, [this] { restoreAfterCancel(); });
    QObject::connect(dialog, &Dialog::spellCheckStatus, editor, &TylTextEdit::spellCheckStatus);
    QObject::connect(dialog, &Dialog::languageChanged, editor, &TylTextEdit::languageChanged);
    // The dialog offers languages checked together only when the checker
    // started with them, which it does on the default ones that an empty
    // language stands for.
    QObject::connect(dialog, &Dialog::languagesChanged, editor,
                     [this] { editor->setSpellCheckingLanguage(QString()); });
    if (forced) {
        QObject::connect(dialog, &Dialog::spellCheckDone, editor,
                         &TylTextEdit::spellCheckingFinished);
        QObject::connect(dialog, &Dialog::cancel, editor, &TylTextEdit::spellCheckingCanceled);
    }

    // The snapshot is taken before the dialog can change anything and keeps the formatting, which
    // the plain text buffer lacks. Offsets into that buffer are later used unchanged as document
    // positions.
    textBeforeCheck = QTextDocumentFragment(editor->document());
    dialog->setBuffer(editor->toPlainText());
    dialog->show();
}

// A dialog without a parent still opens over the editor's window and stays
// with it, as a transient window of it.
void TylTextEditPrivate::belongToEditorWindow(QWidget *dialog)
{
    // There is no native window before the editor's top-level widget has been created as one; the
    // dialog then stays independent.
    QWindow *window = editor->window()->windowHandle();
    if (!window)
        return;
    // Forces the native window into being, since windowHandle() would otherwise be null before the
    // dialog is shown.
    dialog->createWinId();
    dialog->windowHandle()->setTransientParent(window);
}

void TylTextEditPrivate::applyCorrection(const QString &oldWord, int start, const QString &newWord)
{
    if (oldWord == newWord)
        return;
    // A separate cursor leaves the user's own out of the edit. For "teh" at 4 the selection runs
    // from 4 to 7, and insertText() replaces it, whatever the length of the new word.
    QTextCursor cursor(editor->document());
    cursor.setPosition(start);
    cursor.setPosition(start + oldWord.length(), QTextCursor::KeepAnchor);
    cursor.insertText(newWord);
}

void TylTextEditPrivate::endCheck()
{
    // A new cursor sits at position 0 without a selection, which drops the one highlightWord()
    // left on the last word.
    editor->setTextCursor(QTextCursor(editor->document()));
    rehighlight();
}

void TylTextEditPrivate::restoreAfterCancel()
{
    // Corrections already applied are discarded with the whole text. Clearing the document also
    // empties its undo history, so the check cannot be undone or redone afterwards.
    editor->document()->clear();
    QTextCursor cursor(editor->document());
    cursor.insertFragment(textBeforeCheck);
    endCheck();
}

void TylTextEdit::setCheckSpellingEnabled(bool check)
{
    d->switchSpellChecking(check);
}

bool TylTextEdit::checkSpellingEnabled() const
{
    return d->spellCheckOn;
}

bool TylTextEdit::shouldBlockBeSpellChecked(const QString &block) const
{
    Q_UNUSED(block)
    return true;
}

void TylTextEdit::createHighlighter()
{
    setHighlighter(new Lexicor::Highlighter(this, QColor()));
}

void TylTextEdit::setHighlighter(Lexicor::Highlighter *highlighter)
{
    auto *decorator = new TylTextDecorator(this);
    // The new decorator may come with a highlighter of its own, which is deleted unless it is the
    // very one passed in.
    Lexicor::Highlighter *own = decorator->highlighter();
    if (own != highlighter)
        delete own;
    // Must run while spellDecorator still names the old decorator. Setting the parent afterwards
    // moves ownership, so the highlighter survives the old decorator and goes with the new one.
    d->retireDecorator(decorator, highlighter);
    decorator->setHighlighter(highlighter);
    highlighter->setParent(decorator);
    d->spellDecorator = decorator;
}

Lexicor::Highlighter *TylTextEdit::highlighter() const
{
    return d->spellDecorator ? d->spellDecorator->highlighter() : nullptr;
}

void TylTextEdit::addTextDecorator(Lexicor::SpellCheckDecorator *decorator)
{
    // Null is accepted: the current decorator is retired and the editor is left with none.
    d->retireDecorator(decorator, decorator ? decorator->highlighter() : nullptr);
    d->spellDecorator = decorator;
}

void TylTextEdit::clearDecorator()
{
    d->deleteDecorator();
}

void TylTextEdit::setSpellCheckingLanguage(const QString &language)
{
    d->changeLanguage(language);
}

const QString &TylTextEdit::spellCheckingLanguage() const
{
    return d->currentLanguage;
}

void TylTextEdit::checkSpelling()
{
    d->runSpellCheck(false);
}

void TylTextEdit::forceSpellChecking()
{
    d->runSpellCheck(true);
}

void TylTextEdit::highlightWord(int length, int pos)
{
    QTextCursor cursor(document());
    // The first call sets the anchor and the second moves the end, so position 10 and length 3
    // select 10 to 13.
    cursor.setPosition(pos);
    cursor.setPosition(pos + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TylTextEdit::showSpellConfigDialog(const QString &windowIcon)
{
    Lexicor::ConfigDialog dialog(this);
    if (!d->currentLanguage.isEmpty())
        dialog.setLanguage(d->currentLanguage);
    if (!windowIcon.isEmpty())
        dialog.setWindowIcon(QIcon::fromTheme(windowIcon, dialog.windowIcon()));
    // The language is taken over when the dialog is accepted; cancelling leaves it as it was.
    if (dialog.exec())
        setSpellCheckingLanguage(dialog.language());
}

void TylTextEdit::showSpellConfigDialog()
{
    showSpellConfigDialog(QString());
}

#ifndef TYLTEXTEDIT_H
#define TYLTEXTEDIT_H

#include "scrivane6_export.h"

#include <QTextEdit>

#include <memory>

class QMenu;
class TylTextEditPrivate;

namespace Lexicor
{
class Highlighter;
class SpellCheckDecorator;
}

/**
 * A plain or rich text editor with the user's editing shortcuts, word-wise
 * deletion, a distinct read-only look, as-you-type and interactive spell
 * checking, find and replace over its document, a richer context menu and
 * reading the text aloud.
 *
 * The editing keys (copy, paste, undo, word moves and deletion, page up and
 * down, find and replace...) are those of TylStandardShortcut, read at each
 * key press, so that the user's bindings apply. The editor claims them before
 * the window's shortcuts do while it has the focus.
 *
 * The find key opens the editor's own TylFindDialog and the replace key its
 * TylReplaceDialog; the matches are selected in the document and each
 * replacement is made in it, all unattended replacements of one step as one
 * undo step. Spell checking as you type is switched with
 * setCheckSpellingEnabled(); its default is the spell checker's setting
 * "checkerEnabledByDefault". The highlighter is made when the editor first
 * has the focus while it is editable.
 *
 * @snippet editor.cpp spell-checked-editor
 */
class SCRIVANE6_EXPORT TylTextEdit : public QTextEdit
{
    Q_OBJECT
    Q_MOC_INCLUDE(<QMenu>)
    Q_MOC_INCLUDE("lexicor/spellcheckdecorator.h")
    /** Whether misspelled words are marked as the user types. */
    Q_PROPERTY(bool checkSpellingEnabled READ checkSpellingEnabled WRITE setCheckSpellingEnabled)
    /** The language words are checked in (a code such as "en_US"); empty for the default. */
    Q_PROPERTY(
        QString spellCheckingLanguage READ spellCheckingLanguage WRITE setSpellCheckingLanguage)
public:
    /** An editor showing @p text, read as HTML as QTextEdit does. */
    explicit TylTextEdit(const QString &text, QWidget *parent = nullptr);
    /** An empty editor. */
    explicit TylTextEdit(QWidget *parent = nullptr);
    /** Deletes the dialogs, the running find and replace, and the spell checking. */
    ~TylTextEdit() override;

    /**
     * Switches read-only mode; a read-only editor shows the background of a
     * disabled window and marks no misspelled words. QTextEdit's own
     * setReadOnly() and the readOnly property switch the mode alone.
     */
    virtual void setReadOnly(bool readOnly);
    /**
     * Switches as-you-type spell checking; always emits checkSpellingChanged().
     * Switched on, the highlighter appears at once in a focused editor, else
     * at its next focus; switched off, the marks go at once.
     */
    virtual void setCheckSpellingEnabled(bool check);
    /** Whether as-you-type checking is wanted; its marks show only in an editable editor. */
    virtual bool checkSpellingEnabled() const;
    /** Whether as-you-type checking marks the words of @p block; true for every block here. */
    virtual bool shouldBlockBeSpellChecked(const QString &block) const;
    /** Makes a new highlighter for this editor and installs it with setHighlighter(). */
    virtual void createHighlighter();
    /**
     * A new context menu owned by the caller, or null when there is none: the
     * toolkit's entries with Clear, the spelling entries, "Allow Tabulations",
     * find and replace and "Speak Text". A derived editor adds its own.
     */
    virtual QMenu *mousePopupMenu();
    /** Deletes from the cursor back to the start of the word, whatever is selected. */
    virtual void deleteWordBack();
    /** Deletes from the cursor forward to the start of the next word, whatever is selected. */
    virtual void deleteWordForward();

    /** Whether find and replace are offered through the keys and the context menu. */
    void enableFindReplace(bool enabled);
    /** Whether the context menu offers "Allow Tabulations". */
    void showTabAction(bool show);
    /** Whether the next spell-check dialog offers its auto-correct button. */
    void showAutoCorrectButton(bool show);

    /** Selects @p length characters from @p pos and scrolls them into view. */
    void highlightWord(int length, int pos);
    /** The highlighter marking misspelled words; null while there is none. */
    Lexicor::Highlighter *highlighter() const;
    /** Installs @p highlighter (taking it over) through a new decorator. */
    void setHighlighter(Lexicor::Highlighter *highlighter);
    /**
     * Starts an interactive check in a dialog that is a child of the editor,
     * and reports its end through spellCheckingFinished() or
     * spellCheckingCanceled(). An empty document only shows a message, then
     * emits spellCheckingFinished().
     */
    void forceSpellChecking();
    /** The checking language; empty for the spell checker's default. */
    const QString &spellCheckingLanguage() const;

Q_SIGNALS:
    /** setCheckSpellingEnabled() was called, with the value it was given. */
    void checkSpellingChanged(bool);
    /** The spell-check dialog's status text, passed on. */
    void spellCheckStatus(const QString &);
    /** The checking language became @p language (also when chosen in the spell-check dialog). */
    void languageChanged(const QString &language);
    /** The context menu @p menu is about to be shown; add entries to it here. */
    void aboutToShowContextMenu(QMenu *menu);
    /** The user chose, in the spell-check dialog, to correct @p currentWord automatically. */
    void spellCheckerAutoCorrect(const QString &currentWord, const QString &autoCorrectWord);
    /** A check started by forceSpellChecking() ended, or found nothing to check. */
    void spellCheckingFinished();
    /** A check started by forceSpellChecking() was cancelled; the text is as it was before. */
    void spellCheckingCanceled();

public Q_SLOTS:
    /**
     * Checks in @p language from now on and marks the document again; emits
     * languageChanged() when the language changes.
     */
    void setSpellCheckingLanguage(const QString &language);
    /**
     * Opens the non-modal spell-check dialog over the whole text. Corrections
     * go into the document; cancelling puts back the text as it was.
     */
    void checkSpelling();
    /**
     * Asks for the checking language in a modal dialog whose window icon is
     * the theme icon @p windowIcon, and applies the choice.
     */
    void showSpellConfigDialog(const QString &windowIcon);
    /** As above, without a window icon. */
    void showSpellConfigDialog();
    /** Opens the replace dialog (nothing happens in an empty document). */
    void replace();
    /** Makes @p decorator the current one; the editor owns it from now on. */
    void addTextDecorator(Lexicor::SpellCheckDecorator *decorator);
    /** Deletes the current decorator and with it the highlighting. */
    void clearDecorator();

protected Q_SLOTS:
    /** Starts a replace with what the replace dialog holds; the dialog closes. */
    void slotDoReplace();
    /** Runs the next step of the running replace. */
    void slotReplaceNext();
    /** Starts a find with what the find dialog holds; the dialog closes. */
    void slotDoFind();
    /** Opens the find dialog (nothing happens in an empty document). */
    void slotFind();
    /** Selects the next match of the running find, or reports the end of the search. */
    void slotFindNext();
    /** As slotFindNext(), in the other direction for one step. */
    void slotFindPrevious();
    /** Opens the replace dialog, as replace() does. */
    void slotReplace();
    /** Reads the selection, or the whole text, aloud. */
    void slotSpeakText();

protected:
    /** For derived editors: takes over the private object @p dd. */
    SCRIVANE6_NO_EXPORT TylTextEdit(TylTextEditPrivate &dd, const QString &text, QWidget *parent);
    /** For derived editors: takes over the private object @p dd. */
    SCRIVANE6_NO_EXPORT TylTextEdit(TylTextEditPrivate &dd, QWidget *parent);

    /** Claims the editing keys before the window's shortcuts see them. */
    bool event(QEvent *e) override;
    /** Runs the editing keys; read-only, those that change the text do nothing. */
    void keyPressEvent(QKeyEvent *e) override;
    /** Makes the highlighter when spell checking is on and there is none. */
    void focusInEvent(QFocusEvent *e) override;
    /** Shows mousePopupMenu(), after aboutToShowContextMenu(). */
    void contextMenuEvent(QContextMenuEvent *e) override;

    std::unique_ptr<TylTextEditPrivate> const d;

private:
    Q_DECLARE_PRIVATE_D(d, TylTextEdit)
    void setupEditor();
};

#endif

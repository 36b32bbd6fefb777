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
 */
class SCRIVANE6_EXPORT TylTextEdit : public QTextEdit
{
    Q_OBJECT
    Q_MOC_INCLUDE(<QMenu>)
    Q_MOC_INCLUDE("lexicor/spellcheckdecorator.h")
    Q_PROPERTY(bool checkSpellingEnabled READ checkSpellingEnabled WRITE setCheckSpellingEnabled)
    Q_PROPERTY(
        QString spellCheckingLanguage READ spellCheckingLanguage WRITE setSpellCheckingLanguage)
public:
    explicit TylTextEdit(const QString &text, QWidget *parent = nullptr);
    explicit TylTextEdit(QWidget *parent = nullptr);
    ~TylTextEdit() override;

    /** Switches read-only mode; a read-only editor shows the background of a disabled window. */
    virtual void setReadOnly(bool readOnly);
    /** Switches as-you-type spell checking; always emits checkSpellingChanged(). */
    virtual void setCheckSpellingEnabled(bool check);
    virtual bool checkSpellingEnabled() const;
    /** Whether as-you-type checking marks the words of @p block; true for every block here. */
    virtual bool shouldBlockBeSpellChecked(const QString &block) const;
    /** Makes a new highlighter for this editor and installs it with setHighlighter(). */
    virtual void createHighlighter();
    /** A new context menu owned by the caller, or null when there is none. */
    virtual QMenu *mousePopupMenu();
    virtual void deleteWordBack();
    virtual void deleteWordForward();

    /** Whether find and replace are offered through the keys and the context menu. */
    void enableFindReplace(bool enabled);
    /** Whether the context menu offers "Allow Tabulations". */
    void showTabAction(bool show);
    /** Whether the next spell-check dialog offers its auto-correct button. */
    void showAutoCorrectButton(bool show);

    /** Selects @p length characters from @p pos and scrolls them into view. */
    void highlightWord(int length, int pos);
    Lexicor::Highlighter *highlighter() const;
    /** Installs @p highlighter (taking it over) through a new decorator. */
    void setHighlighter(Lexicor::Highlighter *highlighter);
    /** Starts an interactive check that reports its end through spellCheckingFinished() or
     * spellCheckingCanceled(). */
    void forceSpellChecking();
    /** The checking language; empty for the spell checker's default. */
    const QString &spellCheckingLanguage() const;

Q_SIGNALS:
    void checkSpellingChanged(bool);
    void spellCheckStatus(const QString &);
    void languageChanged(const QString &language);
    void aboutToShowContextMenu(QMenu *menu);
    void spellCheckerAutoCorrect(const QString &currentWord, const QString &autoCorrectWord);
    void spellCheckingFinished();
    void spellCheckingCanceled();

public Q_SLOTS:
    void setSpellCheckingLanguage(const QString &language);
    void checkSpelling();
    void showSpellConfigDialog(const QString &windowIcon);
    void showSpellConfigDialog();
    void replace();
    /** Makes @p decorator the current one; the editor owns it from now on. */
    void addTextDecorator(Lexicor::SpellCheckDecorator *decorator);
    void clearDecorator();

protected Q_SLOTS:
    void slotDoReplace();
    void slotReplaceNext();
    void slotDoFind();
    void slotFind();
    void slotFindNext();
    void slotFindPrevious();
    void slotReplace();
    void slotSpeakText();

protected:
    SCRIVANE6_NO_EXPORT TylTextEdit(TylTextEditPrivate &dd, const QString &text, QWidget *parent);
    SCRIVANE6_NO_EXPORT TylTextEdit(TylTextEditPrivate &dd, QWidget *parent);

    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

    std::unique_ptr<TylTextEditPrivate> const d;

private:
    Q_DECLARE_PRIVATE_D(d, TylTextEdit)
    void setupEditor();
};

#endif

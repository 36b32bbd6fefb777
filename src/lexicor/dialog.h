#ifndef LEXICOR_DIALOG_H
#define LEXICOR_DIALOG_H

#include "lexicor_export.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Lexicor
{
class BackgroundChecker;
class DialogPrivate;

/**
 * The non-modal interactive spell-check dialog over a text buffer. It shows
 * each misspelled word with its suggestions and lets the user replace it
 * (once or everywhere), ignore it, add it to the dictionary or change the
 * language. A checker on several languages is offered as one entry that
 * names them all, before the single languages. The dialog edits its own copy of the buffer; the
 * application mirrors each change from replace() into its document.
 */
class LEXICOR_EXPORT Dialog : public QDialog
{
    Q_OBJECT
public:
    /** A dialog driving @p checker, which the caller keeps alive as long as the dialog. */
    Dialog(BackgroundChecker *checker, QWidget *parent);
    ~Dialog() override;

    /** The buffer with the replacements made so far. */
    QString buffer() const;
    /** Makes @p buffer the text to check; checking starts from its beginning. */
    void setBuffer(const QString &buffer);
    /** Whether to offer the "Autocorrect" button, which emits autoCorrect(). */
    void activeAutoCorrect(bool active);
    /** Whether to say "Spell check complete." in a message box at the end. */
    void showSpellCheckCompletionMessage(bool b = true);

public Q_SLOTS:
    /** Shows the dialog, as QDialog::show() does. */
    void show();
    /** Cancels the check: emits cancel() and closes. */
    void reject() override;

Q_SIGNALS:
    /** The user replaced @p oldWord, at @p start in the buffer, by @p newWord. */
    void replace(const QString &oldWord, int start, const QString &newWord);
    /** @p word, at @p start in the buffer, is the misspelled word now shown. */
    void misspelling(const QString &word, int start);
    /** The user wants @p currentWord corrected to @p replaceWord from now on. */
    void autoCorrect(const QString &currentWord, const QString &replaceWord);
    /** The check ended or was stopped; @p newBuffer holds every replacement. */
    void spellCheckDone(const QString &newBuffer);
    /** The check was cancelled: the application puts its text back as it was. */
    void cancel();
    /** A status line for the application, such as "Spell check complete.". */
    void spellCheckStatus(const QString &text);
    /** The user chose to check in @p language alone. */
    void languageChanged(const QString &language);
    /**
     * The user chose to check in all of @p languages together: the set the
     * checker started with, offered as one entry before the single languages.
     */
    void languagesChanged(const QStringList &languages);

protected:
    /**
     * However the dialog is shown (show(), setVisible(), exec()), checking of
     * the buffer starts when the event loop next runs, once per buffer.
     */
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<DialogPrivate> const d;
};
}

#endif

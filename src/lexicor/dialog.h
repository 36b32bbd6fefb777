#ifndef LEXICOR_DIALOG_H
#define LEXICOR_DIALOG_H

#include "lexicor_export.h"

#include <QDialog>

#include <memory>

namespace Lexicor
{
class BackgroundChecker;
class DialogPrivate;

/** The non-modal interactive spell-check dialog over a text buffer. */
class LEXICOR_EXPORT Dialog : public QDialog
{
    Q_OBJECT
public:
    Dialog(BackgroundChecker *checker, QWidget *parent);
    ~Dialog() override;

    QString buffer() const;
    void setBuffer(const QString &buffer);
    void activeAutoCorrect(bool active);
    void showSpellCheckCompletionMessage(bool b = true);

public Q_SLOTS:
    /** Shows the dialog, as QDialog::show() does. */
    void show();
    /** Cancels the check: emits cancel() and closes. */
    void reject() override;

Q_SIGNALS:
    void replace(const QString &oldWord, int start, const QString &newWord);
    void misspelling(const QString &word, int start);
    void autoCorrect(const QString &currentWord, const QString &replaceWord);
    void spellCheckDone(const QString &newBuffer);
    void cancel();
    void spellCheckStatus(const QString &text);
    void languageChanged(const QString &language);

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

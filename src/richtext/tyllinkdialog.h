// Not part of the Scrivane API: the dialog behind the rich text widget's link action.
#ifndef TYLLINKDIALOG_H
#define TYLLINKDIALOG_H

#include <QDialog>

#include <memory>

class TylLinkDialogPrivate;

/**
 * A modal dialog for a hyperlink's text and URL. OK (the only way to accept)
 * is possible only with a link text that is not blank; the URL is taken as typed.
 */
class TylLinkDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TylLinkDialog(QWidget *parent = nullptr);
    ~TylLinkDialog() override;

    /** Fills the link text; a non-blank one moves the focus on to the URL. */
    void setInitialText(const QString &text);
    void setInitialUrl(const QString &url);
    /** The link text without surrounding white space. */
    QString enteredText() const;
    /** The URL exactly as typed. */
    QString enteredUrl() const;

private Q_SLOTS:
    void slotTextChanged(const QString &text);

private:
    std::unique_ptr<TylLinkDialogPrivate> const d;
};

#endif

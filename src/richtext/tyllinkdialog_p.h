// Not part of the Scrivane API: private implementation of TylLinkDialog.
#ifndef TYLLINKDIALOG_P_H
#define TYLLINKDIALOG_P_H

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TylLinkDialogPrivate
{
public:
    QLabel *textLabel = nullptr;
    QLineEdit *textEdit = nullptr;
    QLabel *urlLabel = nullptr;
    QLineEdit *urlEdit = nullptr;
    QDialogButtonBox *buttons = nullptr;
};

#endif

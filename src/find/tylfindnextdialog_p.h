// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLFINDNEXTDIALOG_P_H
#define TYLFINDNEXTDIALOG_P_H

#include <QDialog>

class QPushButton;

/** The non-modal prompt of a running search that asks for the next match. */
class TylFindNextDialog : public QDialog
{
    Q_OBJECT
public:
    TylFindNextDialog(const QString &pattern, QWidget *parent);

    QPushButton *confirmButton = nullptr;
};

#endif

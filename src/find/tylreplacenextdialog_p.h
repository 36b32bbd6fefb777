// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLREPLACENEXTDIALOG_P_H
#define TYLREPLACENEXTDIALOG_P_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;

/** The non-modal prompt of a running replace that asks about each match. */
class TylReplaceNextDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TylReplaceNextDialog(QWidget *parent);

    void showQuestion(const QString &matched, const QString &replacement);

    QLabel *questionLabel = nullptr;
    QPushButton *allBtn = nullptr;
    QPushButton *skipBtn = nullptr;
    QPushButton *replaceBtn = nullptr;

private:
    QPushButton *addActionButton(QDialogButtonBox *box, const QString &text,
                                 const QString &objectName);
};

#endif

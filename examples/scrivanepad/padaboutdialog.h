#ifndef PADABOUTDIALOG_H
#define PADABOUTDIALOG_H

#include <QDialog>

/** What Scrivane Pad is, the version of the Scrivane library it runs on and the libraries it uses.
 */
class PadAboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PadAboutDialog(QWidget *parent = nullptr);
};

#endif

/*
 * Builds a non-modal prompt that shows the pattern and offers a find button and a Close button.
 * Close rejects the dialog through the button box, while the find button is left for the dialog's
 * user to connect.
 */
#include "tylfindnextdialog_p.h"

#include "scrivanei18n_p.h"

#include "tylguiitem.h"
#include "tylstandardguiitem.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TylFindNextDialog::TylFindNextDialog(const QString &pattern, QWidget *parent)
    : QDialog(parent)
{
    setModal(false);
    setWindowTitle(i18n("Find Next").toString());

    auto *layout = new QVBoxLayout(this);
    // The label is rich text: a pattern such as "<b>" must show as typed.
    layout->addWidget(new QLabel(i18n("<qt>Find next occurrence of '<b>%1</b>'?</qt>")
                                     .subs(pattern.toHtmlEscaped())
                                     .toString(),
                                 this));

    auto *buttonBox = new QDialogButtonBox(this);
    confirmButton = new QPushButton;
    TylGuiItem::assign(confirmButton, TylStandardGuiItem::find());
    confirmButton->setDefault(true);
    // With ActionRole a click emits neither accepted() nor rejected(), so the prompt stays open
    // for further matches. The box also takes ownership of the button, which was created without a
    // parent.
    buttonBox->addButton(confirmButton, QDialogButtonBox::ActionRole);
    buttonBox->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

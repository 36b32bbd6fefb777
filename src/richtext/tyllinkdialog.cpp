/*
 * Shows a small form of two labelled lines above OK and Cancel. OK starts disabled, and each
 * change of the link text, whether typed or preset, passes through slotTextChanged(), which allows
 * OK only while the text is not blank. A caller presets the fields before showing the dialog and
 * reads them back after it was accepted. The widgets belong to the dialog as their parent, so the
 * private object holds plain pointers and deletes nothing.
 */
#include "tyllinkdialog.h"
#include "tyllinkdialog_p.h"

#include "scrivanei18n_p.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QLineEdit *clearableLine(QWidget *parent)
{
    auto *line = new QLineEdit(parent);
    line->setClearButtonEnabled(true);
    return line;
}
}

TylLinkDialog::TylLinkDialog(QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<TylLinkDialogPrivate>())
{
    setWindowTitle(i18n("Manage Link").toString());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    d->textLabel = new QLabel(i18n("Link Text:").toString(), this);
    d->textEdit = clearableLine(this);
    d->urlLabel = new QLabel(i18n("Link URL:").toString(), this);
    d->urlEdit = clearableLine(this);
    grid->addWidget(d->textLabel, 0, 0);
    grid->addWidget(d->textEdit, 0, 1);
    grid->addWidget(d->urlLabel, 1, 0);
    grid->addWidget(d->urlEdit, 1, 1);
    layout->addLayout(grid);
    d->buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(d->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(d->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(d->buttons);
    d->textEdit->setFocus(Qt::OtherFocusReason);
    // The text line is still empty and has sent no signal yet, so the button's first state is set
    // by hand.
    d->buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(d->textEdit, &QLineEdit::textChanged, this, &TylLinkDialog::slotTextChanged);
}

TylLinkDialog::~TylLinkDialog() = default;

void TylLinkDialog::setInitialText(const QString &text)
{
    // The signal this sends enables OK for a non-blank preset.
    d->textEdit->setText(text);
    if (!text.trimmed().isEmpty())
        d->urlEdit->setFocus(Qt::OtherFocusReason);
}

void TylLinkDialog::setInitialUrl(const QString &url)
{
    d->urlEdit->setText(url);
}

QString TylLinkDialog::enteredText() const
{
    return d->textEdit->text().trimmed();
}

QString TylLinkDialog::enteredUrl() const
{
    return d->urlEdit->text();
}

void TylLinkDialog::slotTextChanged(const QString &text)
{
    d->buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
}

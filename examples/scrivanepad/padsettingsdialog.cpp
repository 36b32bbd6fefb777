#include "padsettingsdialog.h"

#include <tyllocalizedstring.h>
#include <tylpluralhandlingspinbox.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
QString i18n(const char *text)
{
    return tyli18nd("scrivanepad", text).toString();
}
}

PadSettingsDialog::PadSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , autosaveBox(new TylPluralHandlingSpinBox(this))
{
    setWindowTitle(i18n("Configure Scrivane Pad"));
    autosaveBox->setRange(0, 120);
    autosaveBox->setSpecialValueText(i18n("Never"));
    // The spin box shows the number itself; the message only picks the unit's plural form.
    autosaveBox->setSuffix(tyli18ndp("scrivanepad", " minute", " minutes"));

    auto *form = new QFormLayout;
    form->addRow(i18n("Save automatically every:"), autosaveBox);
    auto *hint = new QLabel(i18n("Only documents that already have a file name are saved."));
    hint->setWordWrap(true);
    hint->setEnabled(false);
    form->addRow(hint);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

int PadSettingsDialog::autosaveMinutes() const
{
    return autosaveBox->value();
}

void PadSettingsDialog::setAutosaveMinutes(int minutes)
{
    autosaveBox->setValue(minutes);
}

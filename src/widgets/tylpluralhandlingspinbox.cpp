/*
 * Keeps a spin box's suffix in the plural form that fits its number, by substituting the value
 * into a stored message when the message is set and again on each value change.
 */
#include "tylpluralhandlingspinbox.h"
#include "tylpluralhandlingspinbox_p.h"

TylPluralHandlingSpinBoxPrivate::TylPluralHandlingSpinBoxPrivate(TylPluralHandlingSpinBox *owner)
    : spinBox(owner)
{
    QObject::connect(spinBox, &QSpinBox::valueChanged, spinBox,
                     [this](int value) { refreshSuffix(value); });
}

void TylPluralHandlingSpinBoxPrivate::refreshSuffix(int value)
{
    if (pluralSuffix.isEmpty())
        return;
    // A fresh copy each time, so the first placeholder always gets the current value.
    spinBox->QSpinBox::setSuffix(pluralSuffix.subs(value, 0, 10, QLatin1Char(' ')).toString());
}

TylPluralHandlingSpinBox::TylPluralHandlingSpinBox(QWidget *parent)
    : QSpinBox(parent)
    , d(new TylPluralHandlingSpinBoxPrivate(this))
{ }

TylPluralHandlingSpinBox::~TylPluralHandlingSpinBox() = default;

void TylPluralHandlingSpinBox::setSuffix(const TylLocalizedString &suffix)
{
    d->pluralSuffix = suffix;
    // Cleared here because refreshSuffix() returns early on an empty message and would leave the
    // old suffix showing.
    if (suffix.isEmpty()) {
        QSpinBox::setSuffix(QString());
        return;
    }
    d->refreshSuffix(value());
}

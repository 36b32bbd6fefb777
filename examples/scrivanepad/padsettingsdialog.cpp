/*
 * Builds the settings form and holds its values while it is edited; it neither loads nor stores
 * settings itself. Each language row carries its code as user data, while checkedLanguages records
 * the order of checking, which the rows cannot tell. Both a user's click, through
 * languageToggled(), and setSpellingLanguages() must keep the two in step. Cancel does not put the
 * old values back, so a caller has to look at the dialog's result before using them.
 */
#include "padsettingsdialog.h"

#include <lexicor/speller.h>
#include <tyllocalizedstring.h>
#include <tylpluralhandlingspinbox.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace
{
QString i18n(const char *text)
{
    return tyli18nd("scrivanepad", text).toString();
}

QLabel *hintLabel(const QString &text)
{
    auto *hint = new QLabel(text);
    hint->setWordWrap(true);
    hint->setEnabled(false);
    return hint;
}
}

PadSettingsDialog::PadSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , autosaveBox(new TylPluralHandlingSpinBox(this))
    , languageList(new QListWidget(this))
{
    setWindowTitle(i18n("Configure Scrivane Pad"));
    // The box clamps values outside this range, and shows its minimum, 0, as the special text.
    autosaveBox->setRange(0, 120);
    autosaveBox->setSpecialValueText(i18n("Never"));
    // The spin box shows the number itself; the message only picks the unit's plural form.
    autosaveBox->setSuffix(tyli18ndp("scrivanepad", " minute", " minutes"));
    languageList->setObjectName(QStringLiteral("spellingLanguageList"));
    fillLanguages();

    auto *form = new QFormLayout;
    form->addRow(i18n("Save automatically every:"), autosaveBox);
    form->addRow(hintLabel(i18n("Only documents that already have a file name are saved.")));
    form->addRow(i18n("Check spelling in:"), languageList);
    form->addRow(hintLabel(i18n("A word is correct when one of the checked languages knows it. "
                                "With none checked, the desktop's language is used.")));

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

QStringList PadSettingsDialog::spellingLanguages() const
{
    return checkedLanguages;
}

void PadSettingsDialog::setSpellingLanguages(const QStringList &languages)
{
    // Without the blocker each setCheckState() below would also run languageToggled(), and a
    // checked language would be listed twice.
    const QSignalBlocker quiet(languageList);
    checkedLanguages.clear();
    for (int row = 0; row < languageList->count(); ++row)
        languageList->item(row)->setCheckState(Qt::Unchecked);
    for (const QString &language : languages) {
        QListWidgetItem *item = itemOf(language);
        // Repeated codes and those without a dictionary are dropped: "de", "xx", "de" with only
        // "de" installed leaves "de", and that is what spellingLanguages() then returns.
        if (!item || checkedLanguages.contains(language))
            continue;
        item->setCheckState(Qt::Checked);
        checkedLanguages.append(language);
    }
}

QListWidgetItem *PadSettingsDialog::itemOf(const QString &language) const
{
    for (int row = 0; row < languageList->count(); ++row) {
        if (languageList->item(row)->data(Qt::UserRole).toString() == language)
            return languageList->item(row);
    }
    return nullptr;
}

// Meant to run once, from the constructor: a second call would add every row again and connect the
// signal twice.
void PadSettingsDialog::fillLanguages()
{
    const QMap<QString, QString> dictionaries = Lexicor::Speller().availableDictionaries();
    for (auto it = dictionaries.cbegin(); it != dictionaries.cend(); ++it) {
        auto *item = new QListWidgetItem(it.key(), languageList);
        item->setToolTip(it.value());
        item->setData(Qt::UserRole, it.value());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    languageList->setEnabled(!dictionaries.isEmpty());
    // Connected after the rows are set up, since setting their data and flags also emits
    // itemChanged.
    connect(languageList, &QListWidget::itemChanged, this, &PadSettingsDialog::languageToggled);
}

void PadSettingsDialog::languageToggled(QListWidgetItem *item)
{
    const QString language = item->data(Qt::UserRole).toString();
    // Removing first avoids duplicates when an item changes in some other way, and puts a language
    // checked again last: with de, fr, toggling de off and on gives fr, de.
    checkedLanguages.removeAll(language);
    if (item->checkState() == Qt::Checked)
        checkedLanguages.append(language);
}

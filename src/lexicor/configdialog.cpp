/*
 * Lets the user pick a checking language and the default on/off state. The constructor builds the
 * widgets and fills the language list; accepting the dialog runs save(), which stores the check
 * box and announces the language by signal. The language itself is not written to the settings
 * here, so a receiver of languageChanged() has to act on it.
 */
#include "configdialog.h"
#include "configdialog_p.h"
#include "i18n_p.h"
#include "settings_p.h"
#include "speller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Lexicor
{
ConfigDialogPrivate::ConfigDialogPrivate(ConfigDialog *dialog)
    : dialog(dialog)
{ }

void ConfigDialogPrivate::buildUi()
{
    dialog->setWindowTitle(i18nc("@title:window", "Spell Checking Configuration"));
    messageLabel = new QLabel(i18n("No dictionary is available for spell checking."), dialog);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    languageBox = new QComboBox(dialog);
    languageBox->setObjectName(QStringLiteral("languageBox"));
    enabledByDefault =
        new QCheckBox(i18nc("@option:check", "Enable spell checking by default"), dialog);
    enabledByDefault->setObjectName(QStringLiteral("enabledByDefault"));
    LEXICOR_SETTINGS(settings);
    enabledByDefault->setChecked(settings.value(checkerEnabledByDefaultKey(), false).toBool());

    auto *form = new QFormLayout;
    form->addRow(i18n("Language:"), languageBox);
    form->addRow(enabledByDefault);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Replaces Qt's own button labels, so that they are translated together with the rest of the
    // dialog.
    buttonBox->button(QDialogButtonBox::Ok)->setText(i18nc("@action:button", "OK"));
    buttonBox->button(QDialogButtonBox::Cancel)->setText(i18nc("@action:button", "Cancel"));
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(messageLabel);
    layout->addLayout(form);
    layout->addWidget(buttonBox);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Hooked to accepted(), so leaving by Cancel stores nothing and emits no languageChanged().
    QObject::connect(dialog, &QDialog::accepted, dialog, [this] { save(); });
}

void ConfigDialogPrivate::fillLanguages()
{
    const Speller speller;
    const QMap<QString, QString> dictionaries = speller.availableDictionaries();
    // The map goes from display name to language code: the name is shown and the code becomes the
    // item's data, which setLanguage() and language() work with.
    for (auto it = dictionaries.cbegin(); it != dictionaries.cend(); ++it)
        languageBox->addItem(it.key(), it.value());
    // If the default language has no dictionary, findData() gives -1 and the box is left without a
    // selection.
    languageBox->setCurrentIndex(languageBox->findData(speller.defaultLanguage()));
    messageLabel->setVisible(dictionaries.isEmpty());
    languageBox->setEnabled(!dictionaries.isEmpty());
}

void ConfigDialogPrivate::save()
{
    LEXICOR_SETTINGS(settings);
    settings.setValue(checkerEnabledByDefaultKey(), enabledByDefault->isChecked());
    const QString language = dialog->language();
    // Without a selected language the check box is still saved, but there is nothing to announce.
    if (!language.isEmpty())
        Q_EMIT dialog->languageChanged(language);
}

ConfigDialog::ConfigDialog(QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<ConfigDialogPrivate>(this))
{
    // The order matters: fillLanguages() writes to the box and label that buildUi() creates.
    d->buildUi();
    d->fillLanguages();
}

ConfigDialog::~ConfigDialog() = default;

void ConfigDialog::setLanguage(const QString &language)
{
    // A code that is not listed gives -1, and the present selection is kept.
    const int index = d->languageBox->findData(language);
    if (index >= 0)
        d->languageBox->setCurrentIndex(index);
}

QString ConfigDialog::language() const
{
    // With nothing selected the data is an invalid QVariant, which converts to an empty string.
    return d->languageBox->currentData().toString();
}
}

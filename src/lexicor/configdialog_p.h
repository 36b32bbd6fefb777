// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_CONFIGDIALOG_P_H
#define LEXICOR_CONFIGDIALOG_P_H

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace Lexicor
{
class ConfigDialog;

class ConfigDialogPrivate
{
public:
    explicit ConfigDialogPrivate(ConfigDialog *dialog);

    void buildUi();
    void fillLanguages();
    void save();

    ConfigDialog *const dialog;
    QComboBox *languageBox = nullptr;
    QCheckBox *enabledByDefault = nullptr;
    QLabel *messageLabel = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
}

#endif

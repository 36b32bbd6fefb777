#ifndef LEXICOR_CONFIGDIALOG_H
#define LEXICOR_CONFIGDIALOG_H

#include "lexicor_export.h"

#include <QDialog>

#include <memory>

namespace Lexicor
{
class ConfigDialogPrivate;

/**
 * Chooses the checking language and whether spell checking is on by default
 * (the setting "checkerEnabledByDefault" of "Vantor"/"Lexicor").
 *
 * The dialog starts on the default language. OK saves the setting and
 * emits languageChanged() with the chosen language.
 */
class LEXICOR_EXPORT ConfigDialog : public QDialog
{
    Q_OBJECT
public:
    /** A dialog listing the installed dictionaries. */
    explicit ConfigDialog(QWidget *parent = nullptr);
    ~ConfigDialog() override;

    /** Selects @p language, a code such as "en_US", when a dictionary has it. */
    void setLanguage(const QString &language);
    /** The code of the selected language; empty when there is no dictionary. */
    QString language() const;

Q_SIGNALS:
    /** The user confirmed the dialog with @p language selected. */
    void languageChanged(const QString &language);

private:
    std::unique_ptr<ConfigDialogPrivate> const d;
};
}

#endif

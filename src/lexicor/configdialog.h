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
 */
class LEXICOR_EXPORT ConfigDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfigDialog(QWidget *parent = nullptr);
    ~ConfigDialog() override;

    void setLanguage(const QString &language);
    QString language() const;

Q_SIGNALS:
    void languageChanged(const QString &language);

private:
    std::unique_ptr<ConfigDialogPrivate> const d;
};
}

#endif

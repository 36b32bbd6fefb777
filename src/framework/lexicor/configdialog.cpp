/*
 * Stores a language string for the caller without checking it; language() returns an empty string
 * until one is set.
 */
#include "configdialog.h"

namespace Lexicor
{
class ConfigDialogPrivate
{
public:
    QString language;
};

ConfigDialog::ConfigDialog(QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<ConfigDialogPrivate>())
{ }

ConfigDialog::~ConfigDialog() = default;

void ConfigDialog::setLanguage(const QString &language)
{
    d->language = language;
}

QString ConfigDialog::language() const
{
    return d->language;
}
}

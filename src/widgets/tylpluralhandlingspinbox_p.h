// This file is not part of the Scrivane6 API; it may change without notice.
#ifndef TYLPLURALHANDLINGSPINBOX_P_H
#define TYLPLURALHANDLINGSPINBOX_P_H

#include "tyllocalizedstring.h"

class TylPluralHandlingSpinBox;

class TylPluralHandlingSpinBoxPrivate
{
public:
    explicit TylPluralHandlingSpinBoxPrivate(TylPluralHandlingSpinBox *owner);

    void refreshSuffix(int value);

    TylPluralHandlingSpinBox *spinBox;
    TylLocalizedString pluralSuffix;
};

#endif

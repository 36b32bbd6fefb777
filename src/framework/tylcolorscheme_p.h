// This file is not part of the TylFramework API; it may change without notice.
#ifndef TYLCOLORSCHEME_P_H
#define TYLCOLORSCHEME_P_H

#include "tylcolorscheme.h"

#include <QSharedData>

class TylColorSchemePrivate : public QSharedData
{
public:
    QPalette::ColorGroup group = QPalette::Normal;
    TylColorScheme::ColorSet set = TylColorScheme::View;
};

#endif

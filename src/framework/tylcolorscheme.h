#ifndef TYLCOLORSCHEME_H
#define TYLCOLORSCHEME_H

#include "tylframework_export.h"

#include <QBrush>
#include <QPalette>
#include <QSharedDataPointer>
#include <QString>

class TylColorSchemePrivate;

/** Colour roles of the application's palette. */
class TYLFRAMEWORK_EXPORT TylColorScheme
{
public:
    enum ColorSet { View = 0, Window, Button, Selection, Tooltip };
    enum ForegroundRole {
        NormalText = 0,
        InactiveText = 1,
        ActiveText = 2,
        LinkText = 3,
        VisitedText = 4,
        NegativeText = 5,
        NeutralText = 6,
        PositiveText = 7,
    };

    /** @p config is kept for callers that name a configuration; every scheme follows the
     * application's palette. */
    explicit TylColorScheme(QPalette::ColorGroup group = QPalette::Normal, ColorSet set = View,
                            const QString &config = QString());
    TylColorScheme(const TylColorScheme &other);
    TylColorScheme &operator=(const TylColorScheme &other);
    ~TylColorScheme();

    QBrush foreground(ForegroundRole role = NormalText) const;

private:
    QSharedDataPointer<TylColorSchemePrivate> d;
};

#endif

#ifndef TYLCOLORSCHEME_H
#define TYLCOLORSCHEME_H

#include "tylframework_export.h"

#include <QBrush>
#include <QPalette>
#include <QSharedDataPointer>
#include <QString>

class TylColorSchemePrivate;

/**
 * Colour roles of the application's palette: the colours for normal, link,
 * visited and inactive text and for negative, neutral and positive messages,
 * on the background of one set of widgets.
 */
class TYLFRAMEWORK_EXPORT TylColorScheme
{
public:
    /** The kind of widget whose background the colours are for. */
    enum ColorSet {
        View = 0,  ///< Views and editors: text on the base colour.
        Window,    ///< Windows and labels.
        Button,    ///< Buttons.
        Selection, ///< Selected text.
        Tooltip    ///< Tool tips.
    };
    /** The colour roles for text. */
    enum ForegroundRole {
        NormalText = 0,   ///< The set's text colour.
        InactiveText = 1, ///< Text of lesser importance, such as a placeholder.
        ActiveText = 2,   ///< Text that is current, in the highlight colour.
        LinkText = 3,     ///< A link.
        VisitedText = 4,  ///< A visited link.
        NegativeText = 5, ///< Errors: the normal text tinted red.
        NeutralText = 6,  ///< Warnings: the normal text tinted orange.
        PositiveText = 7, ///< Success: the normal text tinted green.
    };

    /** @p config is kept for callers that name a configuration; every scheme follows the
     * application's palette. */
    explicit TylColorScheme(QPalette::ColorGroup group = QPalette::Normal, ColorSet set = View,
                            const QString &config = QString());
    /** Copies @p other. */
    TylColorScheme(const TylColorScheme &other);
    /** Copies @p other. */
    TylColorScheme &operator=(const TylColorScheme &other);
    ~TylColorScheme();

    /** The brush for text of @p role, from the application's palette as it is now. */
    QBrush foreground(ForegroundRole role = NormalText) const;

private:
    QSharedDataPointer<TylColorSchemePrivate> d;
};

#endif

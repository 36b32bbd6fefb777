/*
 * Maps a text role and a widget set to a brush from the application's palette. The constructor
 * stores just the colour group and the set; foreground() reads the palette at the time of the
 * call, so a scheme kept for long follows palette changes, while brushes handed out earlier do
 * not. Roles the palette lacks are mixed from the set's normal text colour and a fixed tint.
 */
#include "tylcolorscheme.h"
#include "tylcolorscheme_p.h"

#include <QGuiApplication>

namespace
{
QPalette::ColorRole normalTextRole(TylColorScheme::ColorSet set)
{
    switch (set) {
    case TylColorScheme::Window:
        return QPalette::WindowText;
    case TylColorScheme::Button:
        return QPalette::ButtonText;
    case TylColorScheme::Selection:
        return QPalette::HighlightedText;
    case TylColorScheme::Tooltip:
        return QPalette::ToolTipText;
    case TylColorScheme::View:
    default:
        return QPalette::Text;
    }
}

// The palette has no roles for these; they are tinted towards the normal text
// so that they stay readable on the set's background.
QColor tinted(const QColor &base, const QColor &tint)
{
    // Each channel is one third base and two thirds tint: black text with a tint channel of 218
    // gives about 145, white text about 230.
    return QColor::fromRgbF((base.redF() + 2 * tint.redF()) / 3,
                            (base.greenF() + 2 * tint.greenF()) / 3,
                            (base.blueF() + 2 * tint.blueF()) / 3);
}
}

TylColorScheme::TylColorScheme(QPalette::ColorGroup group, ColorSet set, const QString &config)
    : d(new TylColorSchemePrivate)
{
    // Named colour configurations are not supported; every scheme follows the
    // application's palette.
    Q_UNUSED(config)
    d->group = group;
    d->set = set;
}

// Defaulted here, where TylColorSchemePrivate is a complete type, as QSharedDataPointer needs it
// to copy and delete. Copies share the data.
TylColorScheme::TylColorScheme(const TylColorScheme &other) = default;
TylColorScheme &TylColorScheme::operator=(const TylColorScheme &other) = default;
TylColorScheme::~TylColorScheme() = default;

QBrush TylColorScheme::foreground(ForegroundRole role) const
{
    const QPalette palette = QGuiApplication::palette();
    const QPalette::ColorGroup group = d->group;
    const QColor normal = palette.color(group, normalTextRole(d->set));
    switch (role) {
    case InactiveText:
        // This role and the three after it ignore the set; the normal and tinted colours depend on
        // it.
        return palette.brush(group, QPalette::PlaceholderText);
    case ActiveText:
        return palette.brush(group, QPalette::Highlight);
    case LinkText:
        return palette.brush(group, QPalette::Link);
    case VisitedText:
        return palette.brush(group, QPalette::LinkVisited);
    case NegativeText:
        return QBrush(tinted(normal, QColor(0xda, 0x44, 0x53)));
    case NeutralText:
        return QBrush(tinted(normal, QColor(0xf6, 0x74, 0x00)));
    case PositiveText:
        return QBrush(tinted(normal, QColor(0x27, 0xae, 0x60)));
    case NormalText:
    default:
        return QBrush(normal);
    }
}

#include "tylcolorscheme.h"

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
    return QColor::fromRgbF((base.redF() + 2 * tint.redF()) / 3,
                            (base.greenF() + 2 * tint.greenF()) / 3,
                            (base.blueF() + 2 * tint.blueF()) / 3);
}
}

TylColorScheme::TylColorScheme(QPalette::ColorGroup group, ColorSet set, const QString &config)
    : m_group(group)
    , m_set(set)
{
    // Named colour configurations are not supported; every scheme follows the
    // application's palette.
    Q_UNUSED(config)
}

QBrush TylColorScheme::foreground(ForegroundRole role) const
{
    const QPalette palette = QGuiApplication::palette();
    const QColor normal = palette.color(m_group, normalTextRole(m_set));
    switch (role) {
    case InactiveText:
        return palette.brush(m_group, QPalette::PlaceholderText);
    case ActiveText:
        return palette.brush(m_group, QPalette::Highlight);
    case LinkText:
        return palette.brush(m_group, QPalette::Link);
    case VisitedText:
        return palette.brush(m_group, QPalette::LinkVisited);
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

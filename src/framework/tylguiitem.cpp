/*
 * Holds the label, icon name and help texts of a button as an implicitly shared value. The icon is
 * kept by name and looked up in the theme when icon() is called, so assign() gives the button the
 * icon the theme has at that moment.
 */
#include "tylguiitem.h"
#include "tylguiitem_p.h"

#include <QPushButton>

TylGuiItem::TylGuiItem()
    : d(new TylGuiItemPrivate)
{ }

TylGuiItem::TylGuiItem(const QString &text, const QString &iconName, const QString &toolTip,
                       const QString &whatsThis)
    : d(new TylGuiItemPrivate)
{
    d->text = text;
    d->iconName = iconName;
    d->toolTip = toolTip;
    d->whatsThis = whatsThis;
}

// Copies share one private object. A setter's write through d detaches it first, so changing one
// item leaves its copies as they were.
TylGuiItem::TylGuiItem(const TylGuiItem &other) = default;
TylGuiItem &TylGuiItem::operator=(const TylGuiItem &other) = default;
TylGuiItem::~TylGuiItem() = default;

QString TylGuiItem::text() const
{
    return d->text;
}

QString TylGuiItem::iconName() const
{
    return d->iconName;
}

QString TylGuiItem::toolTip() const
{
    return d->toolTip;
}

QString TylGuiItem::whatsThis() const
{
    return d->whatsThis;
}

QIcon TylGuiItem::icon() const
{
    if (d->iconName.isEmpty())
        return QIcon();
    return QIcon::fromTheme(d->iconName);
}

void TylGuiItem::setText(const QString &text)
{
    d->text = text;
}

void TylGuiItem::setIconName(const QString &iconName)
{
    d->iconName = iconName;
}

void TylGuiItem::setToolTip(const QString &toolTip)
{
    d->toolTip = toolTip;
}

void TylGuiItem::setWhatsThis(const QString &whatsThis)
{
    d->whatsThis = whatsThis;
}

void TylGuiItem::assign(QPushButton *button, const TylGuiItem &item)
{
    if (!button)
        return;
    // All four properties are written, so an empty one clears what the button had. Later changes
    // to the item do not reach the button.
    button->setText(item.text());
    button->setIcon(item.icon());
    button->setToolTip(item.toolTip());
    button->setWhatsThis(item.whatsThis());
}

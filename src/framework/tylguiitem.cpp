#include "tylguiitem.h"

#include <QPushButton>

TylGuiItem::TylGuiItem(const QString &text, const QString &iconName, const QString &toolTip,
                       const QString &whatsThis)
    : m_text(text)
    , m_iconName(iconName)
    , m_toolTip(toolTip)
    , m_whatsThis(whatsThis)
{ }

QIcon TylGuiItem::icon() const
{
    if (m_iconName.isEmpty())
        return QIcon();
    return QIcon::fromTheme(m_iconName);
}

void TylGuiItem::assign(QPushButton *button, const TylGuiItem &item)
{
    if (!button)
        return;
    button->setText(item.text());
    button->setIcon(item.icon());
    button->setToolTip(item.toolTip());
    button->setWhatsThis(item.whatsThis());
}

#ifndef TYLGUIITEM_H
#define TYLGUIITEM_H

#include "tylframework_export.h"

#include <QIcon>
#include <QString>

class QPushButton;

/** A labelled item for a button: text, icon name, tool tip and what's-this text. */
class TYLFRAMEWORK_EXPORT TylGuiItem
{
public:
    TylGuiItem() = default;
    explicit TylGuiItem(const QString &text, const QString &iconName = QString(),
                        const QString &toolTip = QString(), const QString &whatsThis = QString());

    QString text() const { return m_text; }
    QString iconName() const { return m_iconName; }
    QString toolTip() const { return m_toolTip; }
    QString whatsThis() const { return m_whatsThis; }
    /** The icon from the theme, or a null icon when the theme has none. */
    QIcon icon() const;

    void setText(const QString &text) { m_text = text; }
    void setIconName(const QString &iconName) { m_iconName = iconName; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    void setWhatsThis(const QString &whatsThis) { m_whatsThis = whatsThis; }

    /** Gives @p button the item's text, icon, tool tip and what's-this text. */
    static void assign(QPushButton *button, const TylGuiItem &item);

private:
    QString m_text;
    QString m_iconName;
    QString m_toolTip;
    QString m_whatsThis;
};

#endif

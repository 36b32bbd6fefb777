#ifndef TYLGUIITEM_H
#define TYLGUIITEM_H

#include "tylframework_export.h"

#include <QIcon>
#include <QSharedDataPointer>
#include <QString>

class QPushButton;
class TylGuiItemPrivate;

/** A labelled item for a button: text, icon name, tool tip and what's-this text. */
class TYLFRAMEWORK_EXPORT TylGuiItem
{
public:
    TylGuiItem();
    explicit TylGuiItem(const QString &text, const QString &iconName = QString(),
                        const QString &toolTip = QString(), const QString &whatsThis = QString());
    TylGuiItem(const TylGuiItem &other);
    TylGuiItem &operator=(const TylGuiItem &other);
    ~TylGuiItem();

    QString text() const;
    QString iconName() const;
    QString toolTip() const;
    QString whatsThis() const;
    /** The icon from the theme, or a null icon when the theme has none. */
    QIcon icon() const;

    void setText(const QString &text);
    void setIconName(const QString &iconName);
    void setToolTip(const QString &toolTip);
    void setWhatsThis(const QString &whatsThis);

    /** Gives @p button the item's text, icon, tool tip and what's-this text. */
    static void assign(QPushButton *button, const TylGuiItem &item);

private:
    QSharedDataPointer<TylGuiItemPrivate> d;
};

#endif

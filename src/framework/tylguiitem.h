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
    /** An item with no text, icon, tool tip or what's-this text. */
    TylGuiItem();
    /**
     * An item labelled @p text (with '&' before the mnemonic letter), with the
     * theme icon @p iconName, the tool tip @p toolTip and the what's-this text
     * @p whatsThis; empty strings leave them out.
     */
    explicit TylGuiItem(const QString &text, const QString &iconName = QString(),
                        const QString &toolTip = QString(), const QString &whatsThis = QString());
    /** Copies @p other. */
    TylGuiItem(const TylGuiItem &other);
    /** Copies @p other. */
    TylGuiItem &operator=(const TylGuiItem &other);
    ~TylGuiItem();

    /** The label, with '&' before the mnemonic letter. */
    QString text() const;
    /** The name of the icon in the icon theme; empty for none. */
    QString iconName() const;
    /** The tool tip; empty for none. */
    QString toolTip() const;
    /** The what's-this text; empty for none. */
    QString whatsThis() const;
    /** The icon from the theme, or a null icon when the theme has none. */
    QIcon icon() const;

    /** Sets the label. */
    void setText(const QString &text);
    /** Sets the name of the theme icon. */
    void setIconName(const QString &iconName);
    /** Sets the tool tip. */
    void setToolTip(const QString &toolTip);
    /** Sets the what's-this text. */
    void setWhatsThis(const QString &whatsThis);

    /** Gives @p button the item's text, icon, tool tip and what's-this text. */
    static void assign(QPushButton *button, const TylGuiItem &item);

private:
    QSharedDataPointer<TylGuiItemPrivate> d;
};

#endif

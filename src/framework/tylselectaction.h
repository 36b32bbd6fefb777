#ifndef TYLSELECTACTION_H
#define TYLSELECTACTION_H

#include "tylframework_export.h"

#include <QStringList>
#include <QWidgetAction>

#include <memory>

class TylSelectActionPrivate;

/**
 * An action offering a list of items: in a menu a submenu of exclusive
 * checkable entries, in a tool bar a combo box. Picking an item from either
 * emits indexTriggered() and textTriggered().
 */
class TYLFRAMEWORK_EXPORT TylSelectAction : public QWidgetAction
{
    Q_OBJECT
public:
    /** An action without items. */
    explicit TylSelectAction(QObject *parent);
    /** As above, with the text @p text. */
    TylSelectAction(const QString &text, QObject *parent);
    /** As above, with the icon @p icon and the text @p text. */
    TylSelectAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylSelectAction() override;

    /** Replaces the items; the current text stays current if it is among them. */
    void setItems(const QStringList &items);
    /** The items, in order. */
    QStringList items() const;
    /** Marks item @p index as the current one; -1 marks none. */
    void setCurrentItem(int index);
    /** The index of the current item; -1 when there is none. */
    int currentItem() const;
    /** The text of the current item; empty when there is none. */
    QString currentText() const;
    /** Marks the item with @p text (case-insensitively) as current; false when there is none. */
    bool setCurrentAction(const QString &text);
    /** The submenu's entries, one per item. */
    QList<QAction *> actions() const;
    /** Whether the tool bar's combo box lets the user type an item of their own. */
    void setEditable(bool editable);
    /** Whether the combo box is editable. */
    bool isEditable() const;

Q_SIGNALS:
    /** The user picked item @p index. */
    void indexTriggered(int index);
    /** The user picked, or typed, @p text. */
    void textTriggered(const QString &text);

protected:
    /** A combo box of the items for a tool bar; none for a menu, which shows the submenu. */
    QWidget *createWidget(QWidget *parent) override;
    /** For derived classes: takes over the private object @p dd. */
    TylSelectAction(TylSelectActionPrivate &dd, QObject *parent);
    /** Called when the user picked @p text; the default emits the two signals. */
    virtual void slotTextTriggered(const QString &text);

    std::unique_ptr<TylSelectActionPrivate> const d;

private:
    friend class TylSelectActionPrivate;
};

#endif

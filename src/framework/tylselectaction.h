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
    explicit TylSelectAction(QObject *parent);
    TylSelectAction(const QString &text, QObject *parent);
    TylSelectAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylSelectAction() override;

    void setItems(const QStringList &items);
    QStringList items() const;
    /** Marks item @p index as the current one; -1 marks none. */
    void setCurrentItem(int index);
    int currentItem() const;
    QString currentText() const;
    /** Marks the item with @p text (case-insensitively) as current; false when there is none. */
    bool setCurrentAction(const QString &text);
    /** The submenu's entries, one per item. */
    QList<QAction *> actions() const;
    void setEditable(bool editable);
    bool isEditable() const;

Q_SIGNALS:
    void indexTriggered(int index);
    void textTriggered(const QString &text);

protected:
    QWidget *createWidget(QWidget *parent) override;
    TylSelectAction(TylSelectActionPrivate &dd, QObject *parent);
    /** Called when the user picked @p text; the default emits the two signals. */
    virtual void slotTextTriggered(const QString &text);

    std::unique_ptr<TylSelectActionPrivate> const d;

private:
    friend class TylSelectActionPrivate;
};

#endif

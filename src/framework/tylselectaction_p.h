// This file is not part of the TylFramework API; it may change without notice.
#ifndef TYLSELECTACTION_P_H
#define TYLSELECTACTION_P_H

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class TylSelectAction;

class TylSelectActionPrivate
{
public:
    // Virtual because TylSelectAction deletes derived private objects through this type.
    virtual ~TylSelectActionPrivate();

    void init(TylSelectAction *owner);
    void rebuildEntries();
    void fillCombo(QComboBox *combo) const;
    void syncWidgets() const;
    void syncCombo(QComboBox *combo) const;
    void connectCombo(QComboBox *combo);
    void connectLineEdit(QComboBox *combo);
    void pick(int index, const QString &text);

    TylSelectAction *action = nullptr;
    // Call rebuildEntries() after changing this, or the group's entries no longer match by index.
    QStringList items;
    QActionGroup *group = nullptr;
    std::unique_ptr<QMenu> menu;
    // Holds null for combo boxes deleted by their parent, so test each before use.
    QList<QPointer<QComboBox>> ownCombos;
    bool editable = false;
    // Set only while pick() runs; -1 otherwise.
    int pickedIndex = -1;
};

#endif

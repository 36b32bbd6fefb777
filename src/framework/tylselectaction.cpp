/*
 * Keeps one list of items in step across a submenu and its combo boxes. The checked entry of the
 * action group is the only record of the current item, and syncWidgets() sets the combo boxes from
 * it. Choices made in the submenu, a combo box or its line edit all go through pick(), which
 * updates the current item and then calls slotTextTriggered() to emit the signals. Code that calls
 * setCurrentItem() directly emits neither signal. Entry i of the group stands for item i, so the
 * list and the entries must be replaced together.
 */
#include "tylselectaction.h"
#include "tylselectaction_p.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>

TylSelectActionPrivate::~TylSelectActionPrivate() = default;

void TylSelectActionPrivate::init(TylSelectAction *owner)
{
    action = owner;
    group = new QActionGroup(owner);
    // Optional exclusivity lets "no current item" exist; pick() re-checks an
    // entry the user chose again.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QObject::connect(group, &QActionGroup::triggered, owner, [this](QAction *entry) {
        const int index = group->actions().indexOf(entry);
        if (index >= 0)
            pick(index, items.at(index));
    });
    // The menu has no parent and setMenu() does not take ownership, so the unique_ptr owns it.
    menu = std::make_unique<QMenu>();
    owner->setMenu(menu.get());
}

void TylSelectActionPrivate::rebuildEntries()
{
    const auto old = group->actions();
    for (QAction *entry : old) {
        menu->removeAction(entry);
        delete entry;
    }
    for (const QString &item : std::as_const(items)) {
        // An action created with a group as its parent joins that group, so the order of this loop
        // gives each entry its index.
        auto *entry = new QAction(item, group);
        entry->setCheckable(true);
        menu->addAction(entry);
    }
    for (const QPointer<QComboBox> &combo : std::as_const(ownCombos)) {
        if (combo)
            fillCombo(combo);
    }
}

void TylSelectActionPrivate::fillCombo(QComboBox *combo) const
{
    // Filling an emptied combo box makes its first item current, so a syncCombo() has to follow.
    // The blocker hides these passing index changes.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
}

void TylSelectActionPrivate::syncWidgets() const
{
    // Includes combo boxes made by a derived class, which ownCombos does not hold.
    const auto widgets = action->createdWidgets();
    for (QWidget *widget : widgets) {
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            syncCombo(combo);
    }
}

void TylSelectActionPrivate::syncCombo(QComboBox *combo) const
{
    const QString current = action->currentText();
    const QSignalBlocker blocker(combo);
    // A font combo box keeps its current font apart from its index, and only
    // setCurrentFont() updates it while the signals are blocked.
    auto *fonts = qobject_cast<QFontComboBox *>(combo);
    if (fonts && !current.isEmpty())
        fonts->setCurrentFont(QFont(current));
    else
        combo->setCurrentIndex(current.isEmpty() ? -1 : combo->findText(current));
    if (combo->isEditable())
        combo->setEditText(current);
}

void TylSelectActionPrivate::connectCombo(QComboBox *combo)
{
    combo->setEditable(editable);
    // Otherwise Return would add a typed text to the combo box alone, and its list would no longer
    // match items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::activated, action, [this, combo](int index) {
        const QString text = combo->itemText(index);
        pick(items.indexOf(text), text);
    });
    connectLineEdit(combo);
}

void TylSelectActionPrivate::connectLineEdit(QComboBox *combo)
{
    if (!combo->lineEdit())
        return;
    // Return on a listed text already arrives as activated(); only new texts come here.
    QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, action, [this, combo] {
        const QString text = combo->currentText();
        if (combo->findText(text) < 0 && !text.isEmpty())
            pick(-1, text);
    });
}

void TylSelectActionPrivate::pick(int index, const QString &text)
{
    pickedIndex = index;
    // A typed text arrives with -1 and leaves the checked entry alone. A listed item is checked
    // before the signals go out, so their receivers already see it as current.
    if (index >= 0)
        action->setCurrentItem(index);
    action->slotTextTriggered(text);
    pickedIndex = -1;
}

TylSelectAction::TylSelectAction(QObject *parent)
    : TylSelectAction(*new TylSelectActionPrivate, parent)
{ }

TylSelectAction::TylSelectAction(const QString &text, QObject *parent)
    : TylSelectAction(parent)
{
    setText(text);
}

TylSelectAction::TylSelectAction(const QIcon &icon, const QString &text, QObject *parent)
    : TylSelectAction(text, parent)
{
    setIcon(icon);
}

TylSelectAction::TylSelectAction(TylSelectActionPrivate &dd, QObject *parent)
    : QWidgetAction(parent)
    , d(&dd)
{
    d->init(this);
}

TylSelectAction::~TylSelectAction()
{
    // d and its menu are destroyed before the QWidgetAction base, which must not keep a pointer to
    // the deleted menu.
    setMenu(static_cast<QMenu *>(nullptr));
}

void TylSelectAction::setItems(const QStringList &items)
{
    // Read before the list changes, as the index refers to the old items. With "12" current in
    // {"10", "12"}, new items {"12", "14"} move the current index from 1 to 0.
    const QString current = currentText();
    d->items = items;
    d->rebuildEntries();
    setCurrentItem(current.isEmpty() ? -1 : int(items.indexOf(current)));
}

QStringList TylSelectAction::items() const
{
    return d->items;
}

void TylSelectAction::setCurrentItem(int index)
{
    const auto entries = d->group->actions();
    // setChecked() does not emit triggered(), so this never leads back to pick(). An index outside
    // the list unchecks every entry.
    for (int i = 0; i < entries.size(); ++i)
        entries.at(i)->setChecked(i == index);
    d->syncWidgets();
}

int TylSelectAction::currentItem() const
{
    return d->group->actions().indexOf(d->group->checkedAction());
}

QString TylSelectAction::currentText() const
{
    const int index = currentItem();
    return index >= 0 ? d->items.at(index) : QString();
}

bool TylSelectAction::setCurrentAction(const QString &text)
{
    for (int i = 0; i < d->items.size(); ++i) {
        if (d->items.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            setCurrentItem(i);
            return true;
        }
    }
    setCurrentItem(-1);
    return false;
}

QList<QAction *> TylSelectAction::actions() const
{
    return d->group->actions();
}

void TylSelectAction::setEditable(bool editable)
{
    d->editable = editable;
    for (const QPointer<QComboBox> &combo : std::as_const(d->ownCombos)) {
        // Skipping combo boxes already in the wanted mode keeps their line edit from being
        // connected twice, which would report each typed text twice.
        if (!combo || combo->isEditable() == editable)
            continue;
        combo->setEditable(editable);
        combo->setInsertPolicy(QComboBox::NoInsert);
        d->connectLineEdit(combo);
    }
}

bool TylSelectAction::isEditable() const
{
    return d->editable;
}

QWidget *TylSelectAction::createWidget(QWidget *parent)
{
    // In a menu the action shows as an entry with the items as its submenu.
    if (!parent || qobject_cast<QMenu *>(parent))
        return nullptr;
    auto *combo = new QComboBox(parent);
    combo->setToolTip(toolTip());
    d->fillCombo(combo);
    d->connectCombo(combo);
    d->ownCombos.append(combo);
    // The combo box joins createdWidgets() only after this method returns, so syncWidgets() could
    // not reach it yet.
    d->syncCombo(combo);
    return combo;
}

void TylSelectAction::slotTextTriggered(const QString &text)
{
    // Tells equal texts apart: for {"A", "B", "A"}, picking the last entry gives 2, where
    // indexOf() alone would give 0.
    const int index = d->pickedIndex >= 0 && d->items.value(d->pickedIndex) == text
        ? d->pickedIndex
        : int(d->items.indexOf(text));
    if (index >= 0)
        Q_EMIT indexTriggered(index);
    Q_EMIT textTriggered(text);
}

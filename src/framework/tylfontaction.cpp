/*
 * Offers the system's font families as the items of a select action. The constructors delegate to
 * one another, so the list is filled once, in the innermost. Outside menus createWidget() supplies
 * a font combo box tied to the action through the shared private object.
 */
#include "tylfontaction.h"
#include "tylselectaction_p.h"

#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>

TylFontAction::TylFontAction(QObject *parent)
    : TylSelectAction(parent)
{
    setItems(QFontDatabase::families());
}

TylFontAction::TylFontAction(const QString &text, QObject *parent)
    : TylFontAction(parent)
{
    setText(text);
}

TylFontAction::TylFontAction(const QIcon &icon, const QString &text, QObject *parent)
    : TylFontAction(text, parent)
{
    setIcon(icon);
}

TylFontAction::~TylFontAction() = default;

QString TylFontAction::font() const
{
    return currentText();
}

void TylFontAction::setFont(const QString &family)
{
    // The name as given goes first, so a listed family is not replaced by what QFontInfo resolves
    // it to.
    if (setCurrentAction(family))
        return;
    // A family may be known by another name (an alias or a substitute).
    const QString resolved = QFontInfo(QFont(family)).family();
    // An unchanged name would just repeat the search that failed.
    if (resolved != family)
        setCurrentAction(resolved);
}

QWidget *TylFontAction::createWidget(QWidget *parent)
{
    if (!parent || qobject_cast<QMenu *>(parent))
        return nullptr;
    auto *combo = new QFontComboBox(parent);
    combo->setToolTip(toolTip());
    d->connectCombo(combo);
    d->syncCombo(combo);
    return combo;
}

/*
 * Creates a ready-made QAction for a standard action id. infoFor() fills a StandardActionInfo with
 * the object name, text, icon name and shortcut id, and _tyl_createInternal() copies these into a
 * new action. An id that infoFor() does not list gives a null pointer, so callers must test the
 * result.
 */
#include "tylstandardaction.h"
#include "tylframeworkdomain_p.h"
#include "tyllocalizedstring.h"
#include "tylstandardshortcut.h"

#include <QAction>
#include <QIcon>

namespace
{
struct StandardActionInfo
{
    const char *objectName;
    TylLocalizedString text;
    const char *iconName;
    TylStandardShortcut::StandardShortcut shortcut;
};

// Returns false and leaves info untouched for an unlisted id. A new action needs only a case here.
bool infoFor(TylStandardAction::StandardAction id, StandardActionInfo *info)
{
    using namespace TylStandardAction;
    switch (id) {
    case Find:
        *info = {"edit_find", tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:inmenu", "&Find…"),
                 "edit-find", TylStandardShortcut::Find};
        return true;
    case FindNext:
        *info = {"edit_find_next", tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:inmenu", "Find &Next"),
                 "go-down-search", TylStandardShortcut::FindNext};
        return true;
    case FindPrev:
        *info = {"edit_find_prev",
                 tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:inmenu", "Find Pre&vious"),
                 "go-up-search", TylStandardShortcut::FindPrev};
        return true;
    case Replace:
        *info = {"edit_replace", tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:inmenu", "&Replace…"),
                 "edit-find-replace", TylStandardShortcut::Replace};
        return true;
    case Clear:
        *info = {"edit_clear", tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:inmenu", "C&lear"),
                 "edit-clear", TylStandardShortcut::AccelNone};
        return true;
    default:
        return false;
    }
}
}

QAction *TylStandardAction::_tyl_createInternal(StandardAction id, QObject *parent)
{
    StandardActionInfo info;
    // The plain pointers in info are uninitialised until infoFor() succeeds, so nothing may read
    // them before this test.
    if (!infoFor(id, &info))
        return nullptr;
    auto *action = new QAction(parent);
    action->setObjectName(QLatin1String(info.objectName));
    // Translated once, here, so the action keeps this text if the language changes later.
    action->setText(info.text.toString());
    action->setIcon(QIcon::fromTheme(QLatin1String(info.iconName)));
    action->setShortcuts(TylStandardShortcut::shortcut(info.shortcut));
    return action;
}

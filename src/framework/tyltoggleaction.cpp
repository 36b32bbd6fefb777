/*
 * Each constructor delegates to the one with fewer arguments, so the action is already checkable
 * when its text and icon are set.
 */
#include "tyltoggleaction.h"

TylToggleAction::TylToggleAction(QObject *parent)
    : QAction(parent)
{
    setCheckable(true);
}

TylToggleAction::TylToggleAction(const QString &text, QObject *parent)
    : TylToggleAction(parent)
{
    setText(text);
}

TylToggleAction::TylToggleAction(const QIcon &icon, const QString &text, QObject *parent)
    : TylToggleAction(text, parent)
{
    setIcon(icon);
}

TylToggleAction::~TylToggleAction() = default;

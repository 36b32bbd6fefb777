#ifndef TYLSTANDARDACTION_H
#define TYLSTANDARDACTION_H

#include "tylframework_export.h"

class QAction;
class QObject;

/** Standard actions with the platform's text, theme icon and the user's shortcut. */
namespace TylStandardAction
{
/** The standard actions. */
enum StandardAction {
    ActionNone = 0, ///< No action.
    Find = 19,      ///< Find..., "edit-find".
    FindNext = 20,  ///< Find Next, "go-down-search".
    FindPrev = 21,  ///< Find Previous, "go-up-search".
    Replace = 22,   ///< Replace..., "edit-find-replace".
    Clear = 60,     ///< Clear, "edit-clear".
};

/**
 * A new action for @p id owned by @p parent, or null for an id without a
 * standard action. The caller connects its triggered() signal.
 */
TYLFRAMEWORK_EXPORT QAction *_tyl_createInternal(StandardAction id, QObject *parent);
}

#endif

#ifndef TYLSTANDARDACTION_H
#define TYLSTANDARDACTION_H

#include "tylframework_export.h"

class QAction;
class QObject;

/** Standard actions with the platform's text, theme icon and the user's shortcut. */
namespace TylStandardAction
{
enum StandardAction {
    ActionNone = 0,
    Find = 19,
    FindNext = 20,
    FindPrev = 21,
    Replace = 22,
    Clear = 60,
};

/** A new action for @p id owned by @p parent, or null for an id without a standard action. */
TYLFRAMEWORK_EXPORT QAction *_tyl_createInternal(StandardAction id, QObject *parent);
}

#endif

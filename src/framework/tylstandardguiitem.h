#ifndef TYLSTANDARDGUIITEM_H
#define TYLSTANDARDGUIITEM_H

#include "tylguiitem.h"

/** The standard labelled items, translated in the framework's domain. */
namespace TylStandardGuiItem
{
TYLFRAMEWORK_EXPORT TylGuiItem ok();
TYLFRAMEWORK_EXPORT TylGuiItem cancel();
TYLFRAMEWORK_EXPORT TylGuiItem close();
TYLFRAMEWORK_EXPORT TylGuiItem cont();
TYLFRAMEWORK_EXPORT TylGuiItem stop();
TYLFRAMEWORK_EXPORT TylGuiItem find();
TYLFRAMEWORK_EXPORT TylGuiItem save();
/** Throws unsaved changes away. */
TYLFRAMEWORK_EXPORT TylGuiItem discard();
}

#endif

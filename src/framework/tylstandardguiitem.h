#ifndef TYLSTANDARDGUIITEM_H
#define TYLSTANDARDGUIITEM_H

#include "tylguiitem.h"

/** The standard labelled items, translated in the framework's domain. */
namespace TylStandardGuiItem
{
/** "&OK", with the icon "dialog-ok". */
TYLFRAMEWORK_EXPORT TylGuiItem ok();
/** "&Cancel", with the icon "dialog-cancel". */
TYLFRAMEWORK_EXPORT TylGuiItem cancel();
/** "&Close", with the icon "window-close". */
TYLFRAMEWORK_EXPORT TylGuiItem close();
/** "C&ontinue", with the icon "arrow-right" ("continue" itself is reserved). */
TYLFRAMEWORK_EXPORT TylGuiItem cont();
/** "&Stop", with the icon "process-stop". */
TYLFRAMEWORK_EXPORT TylGuiItem stop();
/** "&Find", with the icon "edit-find". */
TYLFRAMEWORK_EXPORT TylGuiItem find();
/** "&Save", with the icon "document-save". */
TYLFRAMEWORK_EXPORT TylGuiItem save();
/** "&Discard", with the icon "edit-delete": throws unsaved changes away. */
TYLFRAMEWORK_EXPORT TylGuiItem discard();
}

#endif

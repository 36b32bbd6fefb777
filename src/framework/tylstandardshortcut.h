#ifndef TYLSTANDARDSHORTCUT_H
#define TYLSTANDARDSHORTCUT_H

#include "tylframework_export.h"

#include <QKeySequence>
#include <QList>

/**
 * The user's key bindings for the standard operations: the platform's
 * standard bindings until an application sets its own with setShortcut().
 */
namespace TylStandardShortcut
{
enum StandardShortcut {
    AccelNone = 0,
    Undo,
    Redo,
    Copy,
    Cut,
    Paste,
    PasteSelection,
    Find,
    FindNext,
    FindPrev,
    Replace,
    DeleteWordBack,
    DeleteWordForward,
    BackwardWord,
    ForwardWord,
    Next,
    Prior,
    Begin,
    End,
    BeginningOfLine,
    EndOfLine,
    Open,
    New,
    Close,
    Save,
    SaveAs,
    Quit,
    SelectAll,
    StandardShortcutCount
};

TYLFRAMEWORK_EXPORT const QList<QKeySequence> &shortcut(StandardShortcut id);
/** Binds @p id to @p keys for the rest of the process (an empty list unbinds it). */
TYLFRAMEWORK_EXPORT void setShortcut(StandardShortcut id, const QList<QKeySequence> &keys);
/** Returns @p id to the platform's standard binding. */
TYLFRAMEWORK_EXPORT void resetShortcut(StandardShortcut id);
TYLFRAMEWORK_EXPORT QList<QKeySequence> defaultShortcut(StandardShortcut id);

TYLFRAMEWORK_EXPORT const QList<QKeySequence> &undo();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &redo();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &copy();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &cut();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &paste();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &pasteSelection();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &find();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &findNext();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &findPrev();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &replace();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &deleteWordBack();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &deleteWordForward();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &backwardWord();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &forwardWord();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &next();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &prior();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &begin();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &end();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &beginningOfLine();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &endOfLine();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &open();
/** The key that makes a new document ("new" itself is reserved). */
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &openNew();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &close();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &save();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &saveAs();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &quit();
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &selectAll();
}

#endif

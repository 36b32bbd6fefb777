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
/** The standard operations. */
enum StandardShortcut {
    AccelNone = 0,        ///< No operation.
    Undo,                 ///< Undo the last edit.
    Redo,                 ///< Redo the edit undone last.
    Copy,                 ///< Copy the selection.
    Cut,                  ///< Cut the selection.
    Paste,                ///< Paste the clipboard.
    PasteSelection,       ///< Paste the selection clipboard (X11's middle button).
    Find,                 ///< Find text.
    FindNext,             ///< Find the next match.
    FindPrev,             ///< Find the previous match.
    Replace,              ///< Find and replace text.
    DeleteWordBack,       ///< Delete back to the start of the word.
    DeleteWordForward,    ///< Delete forward to the start of the next word.
    BackwardWord,         ///< Move one word back.
    ForwardWord,          ///< Move one word forward.
    Next,                 ///< Page down.
    Prior,                ///< Page up.
    Begin,                ///< Go to the start of the document.
    End,                  ///< Go to the end of the document.
    BeginningOfLine,      ///< Go to the start of the line.
    EndOfLine,            ///< Go to the end of the line.
    Open,                 ///< Open a document.
    New,                  ///< Make a new document.
    Close,                ///< Close the document.
    Save,                 ///< Save the document.
    SaveAs,               ///< Save the document under another name.
    Quit,                 ///< Quit the application.
    SelectAll,            ///< Select everything.
    StandardShortcutCount ///< The number of operations, not one itself.
};

/** The keys bound to @p id; empty for an unknown id. */
TYLFRAMEWORK_EXPORT const QList<QKeySequence> &shortcut(StandardShortcut id);
/** Binds @p id to @p keys for the rest of the process (an empty list unbinds it). */
TYLFRAMEWORK_EXPORT void setShortcut(StandardShortcut id, const QList<QKeySequence> &keys);
/** Returns @p id to the platform's standard binding. */
TYLFRAMEWORK_EXPORT void resetShortcut(StandardShortcut id);
/** The platform's standard binding of @p id, whatever the application set. */
TYLFRAMEWORK_EXPORT QList<QKeySequence> defaultShortcut(StandardShortcut id);

/**
 * @name The keys of each operation
 * The functions below return shortcut() of the operation they are named after.
 */
///@{
/** The keys bound to the operation this function is named after, as shortcut() gives them. */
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
///@}
}

#endif

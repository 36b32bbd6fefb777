#ifndef TYLMESSAGEBOX_H
#define TYLMESSAGEBOX_H

#include "tylframework_export.h"
#include "tylguiitem.h"
#include "tylstandardguiitem.h"

#include <QString>

class QWidget;

/**
 * Modal message boxes. Every call returns when the box is closed. A text that
 * starts with "<qt>" is shown as rich text, any other text as plain text.
 */
namespace TylMessageBox
{
enum ButtonCode {
    Ok = 1,
    Cancel = 2,
    PrimaryAction = 3,
    SecondaryAction = 4,
    Continue = 5,
};

enum Option {
    Notify = 1,    ///< the usual box, announced to the platform like any message box
    AllowLink = 2, ///< links in the text open in the browser
    Dangerous = 4, ///< the primary action is destructive: the secondary is the default
    NoExec = 16,   ///< show the box without running it modally
};

TYLFRAMEWORK_EXPORT void information(QWidget *parent, const QString &text,
                                     const QString &title = QString(),
                                     const QString &dontShowAgainName = QString(),
                                     int options = Notify);
TYLFRAMEWORK_EXPORT void error(QWidget *parent, const QString &text,
                               const QString &title = QString(), int options = Notify);
/** PrimaryAction (3) when the user chose @p primaryAction, else SecondaryAction or Cancel. */
TYLFRAMEWORK_EXPORT int questionTwoActions(QWidget *parent, const QString &text,
                                           const QString &title, const TylGuiItem &primaryAction,
                                           const TylGuiItem &secondaryAction,
                                           const QString &dontAskAgainName = QString(),
                                           int options = Notify);
/**
 * PrimaryAction, SecondaryAction or Cancel. Escape, the window's close button
 * and @p cancelAction all give Cancel, so that a question about unsaved work
 * never takes a closed box for an answer.
 */
TYLFRAMEWORK_EXPORT int
questionTwoActionsCancel(QWidget *parent, const QString &text, const QString &title,
                         const TylGuiItem &primaryAction, const TylGuiItem &secondaryAction,
                         const TylGuiItem &cancelAction = TylStandardGuiItem::cancel(),
                         const QString &dontAskAgainName = QString(), int options = Notify);
}

#endif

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
 * An empty title gives the box the standard title of its kind.
 *
 * A box given a name (@p dontShowAgainName, @p dontAskAgainName) offers
 * "Do not show this message again"; once the user ticks it, the box is not
 * shown again and a question returns the answer given then. The answers are
 * kept in the application's settings, group "Notification Messages".
 */
namespace TylMessageBox
{
/** What the user answered. */
enum ButtonCode {
    Ok = 1,              ///< The box was acknowledged.
    Cancel = 2,          ///< The question was cancelled or closed.
    PrimaryAction = 3,   ///< The first of the two actions.
    SecondaryAction = 4, ///< The second of the two actions.
    Continue = 5,        ///< Go on.
};

/** Option bits of every call. */
enum Option {
    Notify = 1,    ///< the usual box, announced to the platform like any message box
    AllowLink = 2, ///< links in the text open in the browser
    Dangerous = 4, ///< the primary action is destructive: the secondary is the default
    NoExec = 16,   ///< show the box without running it modally
};

/** Shows @p text with an OK button, on top of @p parent. */
TYLFRAMEWORK_EXPORT void information(QWidget *parent, const QString &text,
                                     const QString &title = QString(),
                                     const QString &dontShowAgainName = QString(),
                                     int options = Notify);
/** Shows @p text as an error with an OK button, on top of @p parent. */
TYLFRAMEWORK_EXPORT void error(QWidget *parent, const QString &text,
                               const QString &title = QString(), int options = Notify);
/**
 * Asks @p text with the buttons @p primaryAction and @p secondaryAction.
 * Returns PrimaryAction (3) when the user chose @p primaryAction, else
 * SecondaryAction (also for Escape and the window's close button) or Cancel.
 */
TYLFRAMEWORK_EXPORT int questionTwoActions(QWidget *parent, const QString &text,
                                           const QString &title, const TylGuiItem &primaryAction,
                                           const TylGuiItem &secondaryAction,
                                           const QString &dontAskAgainName = QString(),
                                           int options = Notify);
/**
 * Asks @p text with the buttons @p primaryAction, @p secondaryAction and
 * @p cancelAction. Returns PrimaryAction, SecondaryAction or Cancel. Escape,
 * the window's close button and @p cancelAction all give Cancel, so that a
 * question about unsaved work never takes a closed box for an answer.
 */
TYLFRAMEWORK_EXPORT int
questionTwoActionsCancel(QWidget *parent, const QString &text, const QString &title,
                         const TylGuiItem &primaryAction, const TylGuiItem &secondaryAction,
                         const TylGuiItem &cancelAction = TylStandardGuiItem::cancel(),
                         const QString &dontAskAgainName = QString(), int options = Notify);
}

#endif

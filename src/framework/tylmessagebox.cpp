/*
 * Builds message boxes for notices and two-action questions, runs them, and stores the answer when
 * the user ticks the check box. Public calls that take a name first look it up in QSettings and
 * return at once if something is stored there. Otherwise createBox() makes the box, notify() or
 * Question adds the buttons, and run() shows it. After a modal run notify() or Question::ask()
 * deletes the box; with NoExec it deletes itself on closing. QPointer guards cover a parent that
 * destroys the box while exec() is running.
 */
#include "tylmessagebox.h"
#include "tylframeworkdomain_p.h"
#include "tyllocalizedstring.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

namespace
{
const QLatin1String settingsGroup("Notification Messages");

QString defaultTitle(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical:
        return tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@title:window", "Error").toString();
    case QMessageBox::Question:
        return tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@title:window", "Question").toString();
    default:
        return tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@title:window", "Information").toString();
    }
}

// Only texts that announce themselves as rich text are shown as such, so that
// user input quoted in a plain message ("<b>") shows literally.
Qt::TextFormat formatOf(const QString &text)
{
    return text.startsWith(QLatin1String("<qt>")) ? Qt::RichText : Qt::PlainText;
}

QMessageBox *createBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                       const QString &title, int options)
{
    auto *box = new QMessageBox(parent);
    box->setIcon(icon);
    box->setWindowTitle(title.isEmpty() ? defaultTitle(icon) : title);
    box->setTextFormat(formatOf(text));
    box->setText(text);
    // Matters only for texts starting with "<qt>", since plain text has no links to click. The
    // label is looked up by its object name inside QMessageBox; if no child has that name, the box
    // is left as it is.
    if (options & TylMessageBox::AllowLink) {
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            label->setOpenExternalLinks(true);
    }
    return box;
}

void addDontShowAgain(QMessageBox *box, const QString &name)
{
    if (name.isEmpty())
        return;
    box->setCheckBox(new QCheckBox(
        tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@option:check", "Do not show this message again")
            .toString()));
}

bool isSuppressed(const QString &name)
{
    // The presence of the key counts, not its value, so the true stored by notify() and the 3 or 4
    // stored by ask() suppress a box alike.
    return !name.isEmpty() && QSettings().value(settingsGroup + QLatin1Char('/') + name).isValid();
}

void remember(QMessageBox *box, const QString &name, const QVariant &answer)
{
    if (name.isEmpty() || !box->checkBox() || !box->checkBox()->isChecked())
        return;
    QSettings().setValue(settingsGroup + QLatin1Char('/') + name, answer);
}

// Runs the box modally and returns the button pressed (null when the box
// went with its parent); with NoExec the box stays open on its own instead.
QAbstractButton *run(QMessageBox *box, int options)
{
    // show() returns at once, before any button is pressed, so the result is null and ask() turns
    // it into Cancel. WA_DeleteOnClose takes over the deletion that follows a modal run.
    if (options & TylMessageBox::NoExec) {
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        return nullptr;
    }
    // exec() runs an event loop in which the parent, and this box with it, can be destroyed, so
    // the guard is tested before the box is touched again.
    QPointer<QMessageBox> guard(box);
    box->exec();
    return guard ? box->clickedButton() : nullptr;
}

void notify(QMessageBox *box, const QString &dontShowAgainName, int options)
{
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    // Escape and the close button count as pressing OK, so a ticked check box is remembered then
    // too.
    box->setEscapeButton(QMessageBox::Ok);
    addDontShowAgain(box, dontShowAgainName);
    QPointer<QMessageBox> guard(box);
    if (run(box, options) && guard)
        remember(box, dontShowAgainName, true);
    if (!(options & TylMessageBox::NoExec))
        delete guard.data();
}

int rememberedAnswer(const QString &name)
{
    // Call this only after isSuppressed(): a missing key would give 0, which is no ButtonCode. A
    // question must not share its name with information(), whose stored true is neither action
    // code.
    return QSettings().value(settingsGroup + QLatin1Char('/') + name).toInt();
}

// A question box with its two action buttons. Standard buttons relabelled
// with the items keep the platform's button order and roles.
struct Question
{
    Question(QWidget *parent, const QString &text, const QString &title,
             const TylGuiItem &primaryAction, const TylGuiItem &secondaryAction, int options)
        : box(createBox(parent, QMessageBox::Question, text, title, options))
        , primary(box->addButton(QMessageBox::Yes))
        , secondary(box->addButton(QMessageBox::No))
    {
        TylGuiItem::assign(primary, primaryAction);
        TylGuiItem::assign(secondary, secondaryAction);
        // With options 5 (Notify and Dangerous), 5 & 4 is 4 and the secondary button is the
        // default; with options 1 the result is 0 and the primary is.
        box->setDefaultButton((options & TylMessageBox::Dangerous) ? secondary : primary);
    }

    // Every way of closing the box other than the two action buttons is Cancel.
    int ask(const QString &dontAskAgainName, int options)
    {
        addDontShowAgain(box, dontAskAgainName);
        QPointer<QMessageBox> guard(box);
        QAbstractButton *clicked = run(box, options);
        // A null clicked matches neither button and gives Cancel. The button pointers are only
        // compared, not dereferenced, because they may have gone with the box.
        const int answer = clicked == primary ? TylMessageBox::PrimaryAction
            : clicked == secondary            ? TylMessageBox::SecondaryAction
                                              : TylMessageBox::Cancel;
        // Cancel is not stored even when the check box is ticked, so the question comes up again
        // next time. An action answer also proves that the box survived run(), so remember() can
        // use it.
        if (answer != TylMessageBox::Cancel)
            remember(box, dontAskAgainName, answer);
        if (!(options & TylMessageBox::NoExec))
            delete guard.data();
        return answer;
    }

    // Must stay declared before the buttons: members are initialised in declaration order, and
    // both buttons are made by the box. After a modal ask() all three pointers dangle, so a
    // Question is asked once.
    QMessageBox *box;
    QPushButton *primary;
    QPushButton *secondary;
};
}

void TylMessageBox::information(QWidget *parent, const QString &text, const QString &title,
                                const QString &dontShowAgainName, int options)
{
    if (isSuppressed(dontShowAgainName))
        return;
    notify(createBox(parent, QMessageBox::Information, text, title, options), dontShowAgainName,
           options);
}

void TylMessageBox::error(QWidget *parent, const QString &text, const QString &title, int options)
{
    notify(createBox(parent, QMessageBox::Critical, text, title, options), QString(), options);
}

int TylMessageBox::questionTwoActions(QWidget *parent, const QString &text, const QString &title,
                                      const TylGuiItem &primaryAction,
                                      const TylGuiItem &secondaryAction,
                                      const QString &dontAskAgainName, int options)
{
    if (isSuppressed(dontAskAgainName))
        return rememberedAnswer(dontAskAgainName);
    Question question(parent, text, title, primaryAction, secondaryAction, options);
    // Closing the box therefore returns SecondaryAction (4), which is remembered if the check box
    // is ticked.
    question.box->setEscapeButton(question.secondary);
    return question.ask(dontAskAgainName, options);
}

int TylMessageBox::questionTwoActionsCancel(QWidget *parent, const QString &text,
                                            const QString &title, const TylGuiItem &primaryAction,
                                            const TylGuiItem &secondaryAction,
                                            const TylGuiItem &cancelAction,
                                            const QString &dontAskAgainName, int options)
{
    if (isSuppressed(dontAskAgainName))
        return rememberedAnswer(dontAskAgainName);
    Question question(parent, text, title, primaryAction, secondaryAction, options);
    QPushButton *cancel = question.box->addButton(QMessageBox::Cancel);
    TylGuiItem::assign(cancel, cancelAction);
    // The box's close button and Escape both press the escape button.
    question.box->setEscapeButton(cancel);
    return question.ask(dontAskAgainName, options);
}

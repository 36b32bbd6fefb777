/*
 * Polls from the event loop for an open dialog or popup menu and answers it, so a test can make a
 * blocking call and inspect the outcome afterwards. Each constructor stores what to look for and
 * arms a zero-delay timer. poll() then runs inside the nested event loop of the blocking call,
 * tries answerMenu() or answerDialog(), and re-arms itself until something was answered or the
 * time is used up. Texts are recorded before a button or entry is activated, because the widget
 * may be gone once the call returns.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace
{
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}
}

ModalAnswerer::ModalAnswerer(QDialogButtonBox::StandardButton button, int timeoutMs)
    : m_mode(Mode::StandardButton)
    , m_button(button)
    , m_remainingMs(timeoutMs)
{
    arm();
}

ModalAnswerer::ModalAnswerer(const QString &buttonText, int timeoutMs)
    : m_mode(Mode::ButtonText)
    , m_buttonText(buttonText)
    , m_remainingMs(timeoutMs)
{
    arm();
}

ModalAnswerer::ModalAnswerer(Reject, int timeoutMs)
    : m_mode(Mode::Reject)
    , m_remainingMs(timeoutMs)
{
    arm();
}

ModalAnswerer::ModalAnswerer(Menu, const QString &entry, int timeoutMs)
    : m_mode(Mode::MenuEntry)
    , m_buttonText(entry)
    , m_remainingMs(timeoutMs)
{
    arm();
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::arm()
{
    // The slot cannot run before control reaches an event loop, so construction returns first.
    // Passing this as context drops a pending poll when the object is destroyed.
    QTimer::singleShot(0, this, &ModalAnswerer::poll);
}

void ModalAnswerer::poll()
{
    if (m_answered)
        return;
    if (m_mode == Mode::MenuEntry) {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            menu && answerMenu(menu))
            return;
    } else if (QWidget *modal = QApplication::activeModalWidget(); modal && answerDialog(modal)) {
        return;
    }
    // The dialog may not be up yet (the code under test is still preparing
    // it); try again shortly.
    m_remainingMs -= 10;
    // The budget counts polls, not clock time: 5000 falls by 10 per miss, which allows 500 polls,
    // and a busy event loop stretches the real wait. A timeout of 0 still gets one poll.
    if (m_remainingMs > 0) {
        QTimer::singleShot(10, this, &ModalAnswerer::poll);
        return;
    }
    giveUp();
}

void ModalAnswerer::giveUp()
{
    // A box whose button was never found would block the test until CTest
    // kills it; close it unanswered instead, so the test fails on answered().
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
}

// Returns true even when no entry matches: the menu is then closed and answered() is true, so
// menuEntries() or the effect of the entry tells whether it was there.
bool ModalAnswerer::answerMenu(QMenu *menu)
{
    m_widget = menu;
    m_menuEntries.clear();
    QAction *chosen = nullptr;
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QString text = withoutMnemonic(action->text());
        m_menuEntries.append(text);
        // The first match wins, but the loop goes on so that later entries are recorded too.
        if (!chosen && !m_buttonText.isEmpty() && text == m_buttonText)
            chosen = action;
    }
    m_answered = true;
    if (chosen) {
        menu->setActiveAction(chosen);
        // QMenu::exec() returns the action that was triggered through its
        // own activation path; a synthetic key press takes that path.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
    } else {
        menu->close();
    }
    return true;
}

// A dialog without the wanted button yields false and poll() tries again. The recorded texts stay,
// so after a timeout they still describe the dialog seen last.
bool ModalAnswerer::answerDialog(QWidget *dialog)
{
    m_widget = dialog;
    m_title = dialog->windowTitle();
    m_buttonTexts.clear();
    const auto allButtons = dialog->findChildren<QAbstractButton *>();
    for (const QAbstractButton *candidate : allButtons)
        m_buttonTexts.append(withoutMnemonic(candidate->text()));
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        m_text = box->text();
        m_textFormat = box->textFormat();
    } else {
        QStringList texts;
        const auto labels = dialog->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            if (!label->text().isEmpty())
                texts.append(label->text());
        }
        m_text = texts.join(QLatin1Char('\n'));
    }

    QAbstractButton *button = nullptr;
    switch (m_mode) {
    case Mode::Reject:
        m_answered = true;
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        else
            dialog->close();
        return true;
    case Mode::StandardButton: {
        // The two enums are separate types that share their values, hence the cast through int.
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            button = box->button(QMessageBox::StandardButton(int(m_button)));
        if (!button) {
            const auto boxes = dialog->findChildren<QDialogButtonBox *>();
            for (QDialogButtonBox *buttons : boxes) {
                if ((button = buttons->button(m_button)))
                    break;
            }
        }
        break;
    }
    case Mode::ButtonText: {
        const auto buttons = dialog->findChildren<QAbstractButton *>();
        for (QAbstractButton *candidate : buttons) {
            // Both sides lose their '&', so "&Discard" matches "Discard".
            if (withoutMnemonic(candidate->text()) == withoutMnemonic(m_buttonText)) {
                button = candidate;
                break;
            }
        }
        break;
    }
    // poll() sends this mode to answerMenu(), so the case just completes the switch.
    case Mode::MenuEntry:
        return false;
    }
    if (!button)
        return false;
    // Set before click(), which runs the connected slots before it returns.
    m_answered = true;
    button->click();
    return true;
}

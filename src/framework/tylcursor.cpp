/*
 * Hides the pointer over a watched widget when a key is typed and brings it back on mouse
 * activity, loss of focus or hiding of the widget. TylCursor's static functions pass everything to
 * one shared TylCursorHider. Events reach handle() through the event filter or
 * autoHideEventFilter(); it finds the watched widget with ownerOf() and then calls hide(),
 * directly or after the delay, or restore(). The state needed to undo the hiding is kept per
 * widget in m_watched, while m_targets leads from a viewport back to its scroll area.
 */
#include "tylcursor.h"
#include "tylcursor_p.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace
{
// A scroll area shows its pointer over the viewport, so that is where it hides.
QWidget *cursorTarget(QWidget *widget)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget); area && area->viewport())
        return area->viewport();
    return widget;
}
}

TylCursorHider *TylCursorHider::instance()
{
    // The QPointer turns null when the application deletes the hider; a later call then creates a
    // new one, with no widgets watched and a delay of 0.
    static QPointer<TylCursorHider> hider;
    if (!hider) {
        hider = new TylCursorHider;
        // Goes with the application, so nothing outlives the event loop.
        if (QCoreApplication::instance())
            hider->setParent(QCoreApplication::instance());
        hider->m_hideTimer.setSingleShot(true);
        QObject::connect(&hider->m_hideTimer, &QTimer::timeout, hider, [] {
            if (hider->m_pending)
                hider->hide(hider->m_pending);
        });
    }
    return hider;
}

void TylCursorHider::watch(QWidget *widget)
{
    // Watching again would replace the entry, losing the saved pointer of a hidden one, and
    // connect destroyed() twice.
    if (m_watched.contains(widget))
        return;
    Watched entry;
    entry.target = cursorTarget(widget);
    m_watched.insert(widget, entry);
    // A scroll area gets the key presses itself but its viewport gets the mouse events, so both
    // need the filter.
    widget->installEventFilter(this);
    if (entry.target != widget) {
        entry.target->installEventFilter(this);
        m_targets.insert(entry.target, widget);
    }
    // destroyed() comes when the QWidget part is already gone, so forget() may use the pointer as
    // a key but not call into it.
    connect(widget, &QObject::destroyed, this, [this, widget] { forget(widget); });
}

void TylCursorHider::unwatch(QWidget *widget)
{
    if (!m_watched.contains(widget))
        return;
    // Must come before forget(), which removes the entry holding the saved pointer. The entry is
    // copied for the same reason: its target is still needed afterwards.
    restore(widget);
    const Watched entry = m_watched.value(widget);
    forget(widget);
    widget->removeEventFilter(this);
    if (entry.target)
        entry.target->removeEventFilter(this);
    disconnect(widget, &QObject::destroyed, this, nullptr);
}

void TylCursorHider::forget(QWidget *widget)
{
    m_watched.remove(widget);
    m_targets.removeIf([widget](const auto &it) { return it.value() == widget; });
}

QWidget *TylCursorHider::ownerOf(QObject *object) const
{
    if (auto *widget = qobject_cast<QWidget *>(object); widget && m_watched.contains(widget))
        return widget;
    QWidget *owner = m_targets.value(object);
    const auto it = m_watched.constFind(owner);
    // The viewport may have died and another object taken its address.
    return it != m_watched.cend() && it->target == object ? owner : nullptr;
}

bool TylCursorHider::isTyping(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Modifiers alone and shortcuts with Ctrl, Alt or Meta are no typing.
    if (key->text().isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete
        && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Checked in addition to the text, since a key press with Ctrl can carry a control character
    // as text. Shift is left out, so capitals count as typing.
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void TylCursorHider::handle(QObject *watched, QEvent *event)
{
    QWidget *owner = ownerOf(watched);
    if (!owner)
        return;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!isTyping(event))
            return;
        if (hideDelay <= 0) {
            hide(owner);
        } else {
            m_pending = owner;
            // Starting a running timer restarts it: with a delay of 500 ms and keys at 0 and 300
            // ms, the pointer hides at 800 ms.
            m_hideTimer.start(hideDelay);
        }
        return;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Leave:
    case QEvent::Enter:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // A hide pending for another widget goes on; the events of this one do not cancel it.
        if (m_pending == owner)
            m_hideTimer.stop();
        restore(owner);
        return;
    default:
        return;
    }
}

bool TylCursorHider::eventFilter(QObject *watched, QEvent *event)
{
    handle(watched, event);
    // The event is only observed; returning false lets it go on to the widget.
    return false;
}

void TylCursorHider::hide(QWidget *owner)
{
    auto it = m_watched.find(owner);
    // Hiding twice would save the blank pointer as the one to restore. The lookup also covers a
    // widget that was unwatched while the timer ran.
    if (it == m_watched.end() || it->hidden || !it->target)
        return;
    QWidget *target = it->target;
    // Read before setCursor(), which sets this attribute. It tells a pointer of the target's own
    // from one inherited from its parent.
    it->hadOwnCursor = target->testAttribute(Qt::WA_SetCursor);
    it->savedCursor = target->cursor();
    it->hadMouseTracking = target->hasMouseTracking();
    it->hidden = true;
    target->setCursor(Qt::BlankCursor);
    // Without tracking, a move with no button pressed would not bring it back.
    target->setMouseTracking(true);
}

void TylCursorHider::restore(QWidget *owner)
{
    auto it = m_watched.find(owner);
    if (it == m_watched.end() || !it->hidden)
        return;
    it->hidden = false;
    QWidget *target = it->target;
    if (!target)
        return;
    // Put back before the check below, so that mouse tracking returns to its old state even if a
    // foreign pointer stays.
    target->setMouseTracking(it->hadMouseTracking);
    // Someone else set a pointer meanwhile (a tool's cursor): theirs stays.
    if (target->cursor().shape() != Qt::BlankCursor)
        return;
    // An inherited pointer is unset rather than set again, so that the target keeps following its
    // parent.
    if (it->hadOwnCursor)
        target->setCursor(it->savedCursor);
    else
        target->unsetCursor();
}

void TylCursor::setAutoHideCursor(QWidget *widget, bool enable, bool customEventFilter)
{
    // Forwarded events are handled like filtered ones, so a widget that also
    // forwards its events through autoHideEventFilter() sees no difference.
    Q_UNUSED(customEventFilter)
    if (!widget)
        return;
    if (enable)
        TylCursorHider::instance()->watch(widget);
    else
        TylCursorHider::instance()->unwatch(widget);
}

void TylCursor::autoHideEventFilter(QObject *watched, QEvent *event)
{
    if (watched && event)
        TylCursorHider::instance()->handle(watched, event);
}

void TylCursor::setHideCursorDelay(int ms)
{
    // The delay is shared by all watched widgets. Negative values become 0, and a timer already
    // running keeps its old interval.
    TylCursorHider::instance()->hideDelay = qMax(0, ms);
}

int TylCursor::hideCursorDelay()
{
    return TylCursorHider::instance()->hideDelay;
}

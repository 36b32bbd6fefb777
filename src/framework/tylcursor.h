#ifndef TYLCURSOR_H
#define TYLCURSOR_H

#include "tylframework_export.h"

class QEvent;
class QObject;
class QWidget;

/** Hides the mouse pointer over a widget while the user types into it. */
class TYLFRAMEWORK_EXPORT TylCursor
{
public:
    /**
     * With @p enable the pointer hides at the next key press in @p widget and
     * comes back when the mouse moves or the widget loses focus. With
     * @p customEventFilter the widget may also forward its events to
     * autoHideEventFilter(); the pointer hides either way, and an event seen
     * twice has no further effect.
     */
    static void setAutoHideCursor(QWidget *widget, bool enable, bool customEventFilter = false);
    /** Lets the pointer hiding see @p event, which @p watched received. */
    static void autoHideEventFilter(QObject *watched, QEvent *event);
    /** Milliseconds between the key press and hiding; 0 hides at once. */
    static void setHideCursorDelay(int ms);
    /** The delay set with setHideCursorDelay(), in milliseconds. */
    static int hideCursorDelay();
};

#endif

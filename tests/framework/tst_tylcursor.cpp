/*
 * Checks that typing blanks the mouse pointer over a widget and that moving, leaving or losing
 * focus brings it back. Most tests register a widget with TylCursor::setAutoHideCursor(), send it
 * events directly and compare cursor shapes before and after. For the text edit the shape is read
 * from its viewport, for a line edit from the widget itself. The hide delay is a static setting
 * shared by all tests, so cleanup() resets it.
 */
#include "tylcursor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

class TestTylCursor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typingHidesPointer_data();
    void typingHidesPointer();
    void pointerHidesOnScreen_data();
    void pointerHidesOnScreen();
    void pointerReturns_data();
    void pointerReturns();
    void shortcutsAndModifiersDoNotHide_data();
    void shortcutsAndModifiersDoNotHide();
    void plainWidgetKeepsItsOwnCursor();
    void cursorSetWhileHiddenStays();
    void disablingRestoresAndStopsHiding();
    void customEventFilterStillHides();
    void forwardedEventsAreHandled();
    void delayHidesLater();
    void deletedWidgetIsForgotten();

private:
    // Sends a key press with no release. The defaults describe a plain "a", which must hide the
    // pointer.
    static void type(QWidget *widget, Qt::Key key = Qt::Key_A,
                     const QString &text = QStringLiteral("a"),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Sends a mouse move to exactly this widget, so for a text edit callers pass the viewport.
    static void move(QWidget *widget);

    // Shown by init() and deleted by cleanup(), so each test and data row starts with a widget
    // that has not been registered.
    QTextEdit *m_edit = nullptr;
};

void TestTylCursor::init()
{
    m_edit = new QTextEdit;
    m_edit->show();
    // Waits for the native window, which pointerHidesOnScreen() needs for its window handle and
    // real mouse events.
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
}

void TestTylCursor::cleanup()
{
    delete m_edit;
    m_edit = nullptr;
    // Without this the delay set by delayHidesLater() would stay, and later tests that expect the
    // pointer to vanish at once would fail.
    TylCursor::setHideCursorDelay(0);
}

void TestTylCursor::type(QWidget *widget, Qt::Key key, const QString &text,
                         Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent() delivers synchronously and does not take ownership, so the event can live on the
    // stack and its effect can be checked right after the call.
    QApplication::sendEvent(widget, &press);
}

void TestTylCursor::move(QWidget *widget)
{
    const QPointF pos(5, 5);
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void TestTylCursor::typingHidesPointer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a");
    QTest::newRow("space") << int(Qt::Key_Space) << QStringLiteral(" ");
    // Backspace carries no text and must still hide the pointer, while the arrow key in
    // shortcutsAndModifiersDoNotHide_data() has no text either and must not. Empty text alone
    // therefore cannot decide.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << QString();
    QTest::newRow("return") << int(Qt::Key_Return) << QStringLiteral("\r");
}

void TestTylCursor::typingHidesPointer()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    const Qt::CursorShape before = m_edit->viewport()->cursor().shape();
    TylCursor::setAutoHideCursor(m_edit, true, false);
    // Registering alone must leave the pointer visible; only the key press blanks it.
    QCOMPARE(m_edit->viewport()->cursor().shape(), before);
    type(m_edit, Qt::Key(key), text);
    QCOMPARE(m_edit->viewport()->cursor().shape(), Qt::BlankCursor);
}

void TestTylCursor::pointerHidesOnScreen_data()
{
    QTest::addColumn<bool>("customEventFilter");
    QTest::newRow("installed filter") << false;
    QTest::newRow("custom event filter") << true;
}

// Through real event delivery, the window's pointer itself goes blank and comes back.
void TestTylCursor::pointerHidesOnScreen()
{
    QFETCH(bool, customEventFilter);
    TylCursor::setAutoHideCursor(m_edit, true, customEventFilter);
    QWindow *window = m_edit->windowHandle();
    QVERIFY(window);
    // Puts the pointer over the viewport first, so that the window's cursor is the one the
    // viewport asks for.
    QTest::mouseMove(m_edit->viewport(), QPoint(10, 10));
    const Qt::CursorShape before = window->cursor().shape();
    QVERIFY(before != Qt::BlankCursor);
    QTest::keyClick(m_edit, Qt::Key_A);
    QCOMPARE(window->cursor().shape(), Qt::BlankCursor);
    // Uses another position than before, so that this counts as a real movement.
    QTest::mouseMove(m_edit->viewport(), QPoint(20, 20));
    QCOMPARE(window->cursor().shape(), before);
}

void TestTylCursor::pointerReturns_data()
{
    QTest::addColumn<int>("eventType");
    QTest::newRow("mouse move") << int(QEvent::MouseMove);
    QTest::newRow("leave") << int(QEvent::Leave);
    QTest::newRow("focus out") << int(QEvent::FocusOut);
}

void TestTylCursor::pointerReturns()
{
    QFETCH(int, eventType);
    const Qt::CursorShape before = m_edit->viewport()->cursor().shape();
    TylCursor::setAutoHideCursor(m_edit, true, false);
    type(m_edit);
    QCOMPARE(m_edit->viewport()->cursor().shape(), Qt::BlankCursor);
    if (eventType == QEvent::MouseMove) {
        move(m_edit->viewport());
    } else if (eventType == QEvent::FocusOut) {
        // Focus belongs to the text edit, so this event goes there, while the move and leave
        // events go to the viewport. Both receivers have to be watched.
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(m_edit, &focusOut);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m_edit->viewport(), &leave);
    }
    QCOMPARE(m_edit->viewport()->cursor().shape(), before);
}

// Ctrl+C and Alt+F do carry text, so they are told apart from typing by their modifiers. Shift
// alone and the arrow key carry none.
void TestTylCursor::shortcutsAndModifiersDoNotHide_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << QString() << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+c") << int(Qt::Key_C) << QStringLiteral("\x03") << int(Qt::ControlModifier);
    QTest::newRow("alt+f") << int(Qt::Key_F) << QStringLiteral("f") << int(Qt::AltModifier);
    QTest::newRow("arrow") << int(Qt::Key_Left) << QString() << int(Qt::NoModifier);
}

void TestTylCursor::shortcutsAndModifiersDoNotHide()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    TylCursor::setAutoHideCursor(m_edit, true, false);
    type(m_edit, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QVERIFY(m_edit->viewport()->cursor().shape() != Qt::BlankCursor);
}

void TestTylCursor::plainWidgetKeepsItsOwnCursor()
{
    QLineEdit line;
    // An explicit cursor has to come back as it was. The attribute check below proves that the
    // widget still holds its own cursor and has not fallen back to inheriting one.
    line.setCursor(Qt::CrossCursor);
    TylCursor::setAutoHideCursor(&line, true, false);
    type(&line);
    QCOMPARE(line.cursor().shape(), Qt::BlankCursor);
    move(&line);
    QCOMPARE(line.cursor().shape(), Qt::CrossCursor);
    QVERIFY(line.testAttribute(Qt::WA_SetCursor));
}

void TestTylCursor::cursorSetWhileHiddenStays()
{
    TylCursor::setAutoHideCursor(m_edit, true, false);
    type(m_edit);
    // The widget gets a new cursor while the pointer is hidden. The next move must keep it and not
    // bring back the shape remembered from before hiding.
    m_edit->viewport()->setCursor(Qt::PointingHandCursor);
    move(m_edit->viewport());
    QCOMPARE(m_edit->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

void TestTylCursor::disablingRestoresAndStopsHiding()
{
    const Qt::CursorShape before = m_edit->viewport()->cursor().shape();
    TylCursor::setAutoHideCursor(m_edit, true, false);
    type(m_edit);
    // Switching off while the pointer is blank must restore it at once, without waiting for a
    // mouse move. The second key press then shows that hiding has really stopped.
    TylCursor::setAutoHideCursor(m_edit, false, false);
    QCOMPARE(m_edit->viewport()->cursor().shape(), before);
    type(m_edit);
    QCOMPARE(m_edit->viewport()->cursor().shape(), before);
}

void TestTylCursor::customEventFilterStillHides()
{
    TylCursor::setAutoHideCursor(m_edit, true, false);
    // Changes the mode of a widget that is already registered, with no disabling in between.
    // Hiding and restoring must both keep working.
    TylCursor::setAutoHideCursor(m_edit, true, true);
    type(m_edit);
    QCOMPARE(m_edit->viewport()->cursor().shape(), Qt::BlankCursor);
    move(m_edit->viewport());
    QVERIFY(m_edit->viewport()->cursor().shape() != Qt::BlankCursor);
}

void TestTylCursor::forwardedEventsAreHandled()
{
    QLineEdit line;
    TylCursor::setAutoHideCursor(&line, true, true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    // Passes the events straight to the filter function, without delivering them to the widget,
    // the way code with its own event filter would forward them.
    TylCursor::autoHideEventFilter(&line, &press);
    QCOMPARE(line.cursor().shape(), Qt::BlankCursor);
    QMouseEvent moved(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    TylCursor::autoHideEventFilter(&line, &moved);
    QVERIFY(line.cursor().shape() != Qt::BlankCursor);
    // A null widget must be tolerated; the test passes if this call returns.
    TylCursor::autoHideEventFilter(nullptr, &moved);
}

void TestTylCursor::delayHidesLater()
{
    TylCursor::setHideCursorDelay(30);
    QCOMPARE(TylCursor::hideCursorDelay(), 30);
    TylCursor::setAutoHideCursor(m_edit, true, false);
    type(m_edit);
    // type() returns without running the event loop, so the delayed hide cannot have happened yet.
    // QTRY_COMPARE then keeps processing events until the pointer is blank or its timeout expires.
    QVERIFY(m_edit->viewport()->cursor().shape() != Qt::BlankCursor);
    QTRY_COMPARE(m_edit->viewport()->cursor().shape(), Qt::BlankCursor);
}

void TestTylCursor::deletedWidgetIsForgotten()
{
    auto *line = new QLineEdit;
    TylCursor::setAutoHideCursor(line, true, false);
    type(line);
    // The widget goes away while its pointer is hidden. Registering and typing in another widget
    // must then work without touching the deleted one.
    delete line;
    TylCursor::setAutoHideCursor(m_edit, true, false);
    type(m_edit);
    QCOMPARE(m_edit->viewport()->cursor().shape(), Qt::BlankCursor);
}

QTEST_MAIN(TestTylCursor)
#include "tst_tylcursor.moc"

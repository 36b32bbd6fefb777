/*
 * Drives a rich text editor with simulated keys, mouse drags and action triggers, and checks that
 * its toolbar actions and its document agree. Tests load HTML or type text, move the cursor to a
 * known character position, then read back action states and character formats. The format
 * painter, colour dialogs and link dialog are tested as well, also when the editor is cleared,
 * made read-only or destroyed halfway. A shared fixture holds the window, the editor and its
 * actions, and is rebuilt around each test, so tests can spoil it freely. Colour dialogs block the
 * trigger and need an answer prepared beforehand; the link dialog does not.
 */
#include "modalanswerer.h"
#include "richtextfixture.h"
#include "richtextwidgetfixture.h"

#include <tylfontaction.h>
#include <tylfontsizeaction.h>
#include <tylrichtextwidget.h>
#include <tylselectaction.h>

#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{
// Object names of the toggles, in the order in which checkedCharacterToggles() reports them.
// Expected lists in the tests must keep this order, because comparing two QStringLists is
// order-sensitive.
const char *const characterToggles[] = {"format_text_bold",        "format_text_italic",
                                        "format_text_underline",   "format_text_strikeout",
                                        "format_text_superscript", "format_text_subscript"};

/** Runs @p job on the modal dialog of class @p Dialog as soon as it is up (within 5 s). */
template<typename Dialog> void whenModal(std::function<void(Dialog *)> job, int remainingMs = 5000)
{
    // Must be called before the dialog is opened: the timer then fires inside the dialog's own
    // event loop while the opening call is still blocked.
    QTimer::singleShot(10, qApp, [job, remainingMs] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            return job(dialog);
        // Looks again every 10 ms, about 500 times with the default. After that it gives up
        // silently and the job never runs, so a caller has to check for itself that it did.
        if (remainingMs > 0)
            whenModal<Dialog>(job, remainingMs - 10);
    });
}
}

class TestTylRichTextWidgetState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and, for functions with a _data
    // slot, around each data row, so no document or armed painter carries over.
    void init();
    void cleanup();

    void characterActionsFollowTheCursor_data();
    void characterActionsFollowTheCursor();
    void fontActionsFollowTheCursor();
    void paragraphActionsFollowTheCursor_data();
    void paragraphActionsFollowTheCursor();
    void automaticDirectionChecksNeither();
    void typingUpdatesTheActions();
    void toggledActionShowsTheFormatAtTheCursor();
    void undoUnderAStillCursorUpdatesTheActions();

    void painterCopiesOntoTheDraggedSelection();
    void painterClickWithoutDragOnlyDisarms();
    void painterKeepsImages();
    void painterUncheckedBeforeReleaseAppliesNothing();
    void painterShowsTheBrushWhileArmed();
    void painterArmedByAnEarlierActionDisarms();
    void painterLeavesReadOnlyTextAlone();

    void colorDialogs_data();
    void colorDialogs();
    void widgetDestroyedWhileColorDialogIsOpen();

    void linkDialogMakesChangesAndRemovesLinks_data();
    void linkDialogMakesChangesAndRemovesLinks();
    void cancelledLinkDialogKeepsTheSelection();
    void linkAcceptedAfterItsTextWasDeleted();
    void linkAcceptedAfterTheEditorBecameReadOnly();
    void widgetDestroyedWhileLinkDialogIsOpen();

private:
    // The returned pointer belongs to the current set in actions and dies with the widget, so it
    // must not be kept across window.reset().
    QAction *action(const char *name) const { return actionNamed(actions, name); }
    void setDocument(const QString &html);
    QStringList checkedCharacterToggles() const;
    QTextCharFormat formatAt(int position) const;
    QPoint pointAt(int position) const;
    void drag(int from, int to);
    QWidget *openLinkDialog();

    // Declared before window, so the icon theme is in place before the first widget is built and
    // outlives the last one.
    IconThemeFixture icons;
    // Owns the editor as its child. Resetting it destroys the editor and the actions the editor
    // created, and leaves the two members below dangling until they are set again.
    std::unique_ptr<QWidget> window;
    // Not owned: deleted through window.
    TylRichTextWidget *widget = nullptr;
    QList<QAction *> actions;
};

void TestTylRichTextWidgetState::init()
{
    // Assigning a new window also destroys one left from before, and widget and actions are
    // refilled below, so a test may call init() itself after it has destroyed the window.
    window = std::make_unique<QWidget>();
    widget = new TylRichTextWidget(window.get());
    actions = widget->createActions();
    widget->setActionsEnabled(true);
    // A shortcut such as Ctrl+B only works once its action has been added to a widget, and only in
    // the active window. That is why the actions go onto the window and the test waits for
    // activation before it sends keys.
    window->addActions(actions);
    window->resize(500, 400);
    widget->resize(500, 400);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    widget->setFocus();
}

void TestTylRichTextWidgetState::cleanup()
{
    // Only the pointers are dropped here. They may already dangle when a test has destroyed the
    // window, so nothing in this function dereferences them or widget.
    actions.clear();
    widget = nullptr;
    window.reset();
}

void TestTylRichTextWidgetState::setDocument(const QString &html)
{
    // Ctrl+Home puts the cursor at position 0 whatever loading the text did to it, giving
    // moveByKeys() a known start.
    widget->setTextOrHtml(html);
    QTest::keyClick(widget, Qt::Key_Home, Qt::ControlModifier);
}

QStringList TestTylRichTextWidgetState::checkedCharacterToggles() const
{
    QStringList checked;
    for (const char *name : characterToggles) {
        if (action(name)->isChecked())
            checked << QLatin1String(name);
    }
    return checked;
}

// The format of the character that starts at @p position.
QTextCharFormat TestTylRichTextWidgetState::formatAt(int position) const
{
    // QTextCursor::charFormat() describes the character before the cursor, hence the step of one:
    // for position 7 the cursor stands at 8 and reports character 7. A separate cursor is used so
    // that the editor's own cursor and selection stay as they are.
    QTextCursor cursor(widget->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QPoint TestTylRichTextWidgetState::pointAt(int position) const
{
    QTextCursor cursor(widget->document());
    cursor.setPosition(position);
    // cursorRect() is in viewport coordinates, so the result fits mouse events sent to the
    // viewport, not to the widget. It is the caret's place before the character at that position.
    return widget->cursorRect(cursor).center();
}

void TestTylRichTextWidgetState::drag(int from, int to)
{
    // Selects the characters from the first position up to, but not including, the second: drag(7,
    // 13) selects characters 7 to 12. The stop halfway, here at 10, makes the editor see a real
    // movement before the end point is reached.
    QWidget *viewport = widget->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, pointAt(from));
    QTest::mouseMove(viewport, pointAt((from + to) / 2));
    QTest::mouseMove(viewport, pointAt(to));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointAt(to));
}

void TestTylRichTextWidgetState::characterActionsFollowTheCursor_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("plain") << QString() << QStringList();
    // Weights 600 and 500 lie on either side of the limit: Qt counts a font as bold only when it
    // is heavier than medium, which is 500.
    QTest::newRow("weight 600") << "font-weight:600" << QStringList{"format_text_bold"};
    QTest::newRow("weight 500 is not bold") << "font-weight:500" << QStringList();
    QTest::newRow("bold") << "font-weight:700" << QStringList{"format_text_bold"};
    QTest::newRow("italic") << "font-style:italic" << QStringList{"format_text_italic"};
    QTest::newRow("underline") << "text-decoration:underline"
                               << QStringList{"format_text_underline"};
    QTest::newRow("strike out") << "text-decoration:line-through"
                                << QStringList{"format_text_strikeout"};
    QTest::newRow("superscript") << "vertical-align:super"
                                 << QStringList{"format_text_superscript"};
    QTest::newRow("subscript") << "vertical-align:sub" << QStringList{"format_text_subscript"};
    // The names stand in the order of characterToggles, not in that of the style attributes.
    QTest::newRow("bold italic underlined")
        << "font-weight:800; font-style:italic; text-decoration:underline"
        << QStringList{"format_text_bold", "format_text_italic", "format_text_underline"};
}

void TestTylRichTextWidgetState::characterActionsFollowTheCursor()
{
    QFETCH(QString, style);
    QFETCH(QStringList, checked);
    // Every toggle starts checked where the cursor stands first, so each must change.
    setDocument(QStringLiteral("<p><span style=\"font-weight:700; font-style:italic; "
                               "text-decoration:underline line-through\">xx</span><sup>s</sup>"
                               "<sub>s</sub> <span style=\"%1\">test</span></p>")
                    .arg(style));
    // The text is "xxss test", with the superscript at 2, the subscript at 3 and "test" from 5. A
    // cursor shows the format of the character before it, so position 1 shows the first x, 3 the
    // superscript, 4 the subscript and 7 the e of "test". The arguments are positions in the
    // document, not steps.
    moveByKeys(widget, 1);
    QCOMPARE(checkedCharacterToggles(),
             QStringList({"format_text_bold", "format_text_italic", "format_text_underline",
                          "format_text_strikeout"}));
    moveByKeys(widget, 3);
    QCOMPARE(checkedCharacterToggles(), QStringList{"format_text_superscript"});
    moveByKeys(widget, 4);
    QCOMPARE(checkedCharacterToggles(), QStringList{"format_text_subscript"});
    moveByKeys(widget, 7);
    QCOMPARE(checkedCharacterToggles(), checked);
}

void TestTylRichTextWidgetState::fontActionsFollowTheCursor()
{
    // Takes a family that is installed on the machine running the test, since no fixed name can be
    // relied on. Without any font the test fails here instead of comparing empty names.
    const QString family = QFontDatabase::families().value(0);
    QVERIFY(!family.isEmpty());
    setDocument(QStringLiteral("<p><span style=\"font-size:14pt; font-family:'%1'\">big</span> "
                               "<span style=\"font-size:21pt\">odd</span>"
                               "<span style=\"font-size:30px\">pixels</span></p>")
                    .arg(family));
    auto *size = qobject_cast<TylFontSizeAction *>(action("format_font_size"));
    auto *font = qobject_cast<TylFontAction *>(action("format_font_family"));
    // "big" fills 0 to 2, "odd" 4 to 6 and "pixels" starts at 7. Position 7 therefore still shows
    // the 21 pt of the last d, and one more Right shows the first pixel-sized character.
    moveByKeys(widget, 2);
    QCOMPARE(size->fontSize(), 14);
    QCOMPARE(font->font(), family);
    moveByKeys(widget, 7);
    // 21 is not among QFontDatabase::standardSizes(), unlike 14, so the action has to show a size
    // outside that list too.
    QCOMPARE(size->fontSize(), 21);
    QVERIFY(font->font() != family);
    // A size in pixels leaves the size action as it was.
    QTest::keyClick(widget, Qt::Key_Right);
    // QFont reports a point size of -1 when its size was set in pixels. This proves that the
    // cursor did reach the pixel-sized text before the unchanged action is checked.
    QCOMPARE(widget->currentCharFormat().font().pointSize(), -1);
    QCOMPARE(size->fontSize(), 21);
}

void TestTylRichTextWidgetState::paragraphActionsFollowTheCursor_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("alignment");
    // List style is the item index in the select action, with 0 for no list. The other values are
    // QTextListFormat styles without their minus sign: ListDisc is -1 and gives 1, ListDecimal
    // gives 4, ListUpperRoman gives 8.
    QTest::addColumn<int>("listStyle");
    QTest::addColumn<int>("heading");
    QTest::addColumn<QString>("direction");
    QTest::newRow("centred") << "<p align=\"center\">text</p>"
                             << "format_align_center" << 0 << 0 << "direction_ltr";
    QTest::newRow("right") << "<p align=\"right\">text</p>"
                           << "format_align_right" << 0 << 0 << "direction_ltr";
    QTest::newRow("justified") << "<p align=\"justify\">text</p>"
                               << "format_align_justify" << 0 << 0 << "direction_ltr";
    QTest::newRow("decimal list") << "<ol><li>text</li></ol>"
                                  << "format_align_left" << 4 << 0 << "direction_ltr";
    QTest::newRow("disc list") << "<ul><li>text</li></ul>"
                               << "format_align_left" << 1 << 0 << "direction_ltr";
    QTest::newRow("upper roman list") << "<ol type=\"I\"><li>text</li></ol>"
                                      << "format_align_left" << 8 << 0 << "direction_ltr";
    QTest::newRow("level 3 heading") << "<h3>text</h3>"
                                     << "format_align_left" << 0 << 3 << "direction_ltr";
    QTest::newRow("right to left") << "<p dir=\"rtl\">text</p>"
                                   << "format_align_left" << 0 << 0 << "direction_rtl";
}

void TestTylRichTextWidgetState::paragraphActionsFollowTheCursor()
{
    QFETCH(QString, html);
    QFETCH(QString, alignment);
    QFETCH(int, listStyle);
    QFETCH(int, heading);
    QFETCH(QString, direction);
    // Paragraphs unlike every row, so that each state must change on the way down.
    setDocument(QStringLiteral("<h6 align=\"justify\">first</h6><ol type=\"a\"><li>item</li></ol>"
                               "<p dir=\"rtl\">back</p>")
                + html);
    auto *listStyleAction = qobject_cast<TylSelectAction *>(action("format_list_style"));
    auto *headingAction = qobject_cast<TylSelectAction *>(action("format_heading_level"));
    // "first" fills 0 to 4 and the paragraph break takes 5, so position 2 is inside the heading
    // and 6 is the start of the list item. Its lower-case letters are list style 5.
    moveByKeys(widget, 2);
    QVERIFY(action("format_align_justify")->isChecked());
    QCOMPARE(headingAction->currentItem(), 6);
    moveByKeys(widget, 6);
    QCOMPARE(listStyleAction->currentItem(), 5);
    QCOMPARE(headingAction->currentItem(), 0);
    QTest::keyClick(widget, Qt::Key_Down);
    // Keys that move by line or document depend on the layout, so the block text is compared to be
    // sure the cursor is in the intended paragraph before its actions are judged.
    QCOMPARE(widget->textCursor().block().text(), QStringLiteral("back"));
    QVERIFY(action("direction_rtl")->isChecked());
    QVERIFY(!action("direction_ltr")->isChecked());

    QTest::keyClick(widget, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(widget->textCursor().block().text(), QStringLiteral("text"));
    QVERIFY(action(alignment.toLatin1().constData())->isChecked());
    QCOMPARE(listStyleAction->currentItem(), listStyle);
    QCOMPARE(headingAction->currentItem(), heading);
    QVERIFY(action(direction.toLatin1().constData())->isChecked());
    // Checks the other direction as well: exactly when the row expects right to left, the
    // left-to-right action must be unchecked.
    QCOMPARE(action("direction_ltr")->isChecked(), direction == QLatin1String("direction_ltr"));
}

void TestTylRichTextWidgetState::automaticDirectionChecksNeither()
{
    setDocument(QStringLiteral("<p>first</p><p>second</p>"));
    // This cursor is independent of the editor's, which stays in the first paragraph. Left to
    // right thus remains checked until Down enters the changed one.
    QTextCursor cursor(widget->document()->lastBlock());
    QTextBlockFormat automatic;
    automatic.setLayoutDirection(Qt::LayoutDirectionAuto);
    cursor.mergeBlockFormat(automatic);
    QVERIFY(action("direction_ltr")->isChecked());
    QTest::keyClick(widget, Qt::Key_Down);
    QVERIFY(!action("direction_ltr")->isChecked());
    QVERIFY(!action("direction_rtl")->isChecked());
}

void TestTylRichTextWidgetState::typingUpdatesTheActions()
{
    QTest::keyClicks(widget, QStringLiteral("a"));
    // With nothing selected after "a", this sets the format for what is typed next, and the toggle
    // must show it before any bold character exists.
    QTest::keyClick(widget, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(action("format_text_bold")->isChecked());
    QTest::keyClicks(widget, QStringLiteral("b"));
    QVERIFY(action("format_text_bold")->isChecked());
    // Moves from behind the bold b to behind the plain a.
    QTest::keyClick(widget, Qt::Key_Left);
    QVERIFY(!action("format_text_bold")->isChecked());

    auto *heading = qobject_cast<TylSelectAction *>(action("format_heading_level"));
    // Item 2 is heading level 2, item 0 is ordinary text.
    heading->actions().at(2)->trigger();
    QCOMPARE(heading->currentItem(), 2);
    QTest::keyClick(widget, Qt::Key_End);
    // Return at the end of a heading starts an ordinary paragraph, so the level falls to 0.
    // Backspace joins the empty paragraph to the heading again, and the action must go back to 2
    // although only the text was edited.
    QTest::keyClick(widget, Qt::Key_Return);
    QCOMPARE(heading->currentItem(), 0);
    QTest::keyClick(widget, Qt::Key_Backspace);
    QCOMPARE(heading->currentItem(), 2);
}

void TestTylRichTextWidgetState::toggledActionShowsTheFormatAtTheCursor()
{
    setDocument(QStringLiteral("<p>plain word</p>"));
    // Selected backwards: the cursor stands after the plain space.
    QTest::keyClick(widget, Qt::Key_End);
    // Leaves the anchor at 10 and the cursor at 6. The selection is "word", characters 6 to 9, but
    // the character before the cursor is the space at 5, which the toggle does not touch. So the
    // action must end up unchecked although it has just made the selection bold.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
    action("format_text_bold")->trigger();
    QVERIFY(formatAt(7).font().bold());
    QVERIFY(!widget->currentCharFormat().font().bold());
    QVERIFY(!action("format_text_bold")->isChecked());
}

void TestTylRichTextWidgetState::undoUnderAStillCursorUpdatesTheActions()
{
    QTest::keyClicks(widget, QStringLiteral("word"));
    QTest::keyClick(widget, Qt::Key_Left);
    QTest::keyClick(widget, Qt::Key_Left);
    QTest::keyClick(widget, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(action("format_text_bold")->isChecked());
    // The undo takes the bold away without moving the cursor. Refreshing the actions only on
    // cursor movement would leave the toggle checked.
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!formatAt(1).font().bold());
    QVERIFY(!action("format_text_bold")->isChecked());
}

void TestTylRichTextWidgetState::painterCopiesOntoTheDraggedSelection()
{
    setDocument(QStringLiteral("<p><span style=\"font-weight:700; color:#ff0000; "
                               "font-size:20pt\">source</span> <i>target</i> rest</p>"));
    // The brush takes its format from where the cursor stands when the painter is triggered, here
    // inside "source". In the plain text "source" is 0 to 5, "target" 7 to 12 and "rest" 14 to 17.
    moveByKeys(widget, 3);
    QAction *painter = action("format_painter");
    painter->trigger();
    QVERIFY(painter->isChecked());
    drag(7, 13);
    QVERIFY(!painter->isChecked());
    QCOMPARE(widget->viewport()->cursor().shape(), Qt::IBeamCursor);
    for (int position = 7; position < 13; ++position) {
        const QTextCharFormat format = formatAt(position);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.foreground().color(), QColor(Qt::red));
        QCOMPARE(format.fontPointSize(), 20.0);
        // Replaced, not merged: the italic is gone.
        QVERIFY(!format.fontItalic());
    }
    // The space before the selection and the r of "rest" after it must stay plain, so the format
    // does not spill over the ends of the drag.
    QVERIFY(!formatAt(6).font().bold());
    QVERIFY(!formatAt(14).font().bold());
    QCOMPARE(widget->toPlainText(), QStringLiteral("source target rest"));
    // Once: the next selection keeps its format.
    drag(14, 18);
    QVERIFY(!formatAt(15).font().bold());
    // A single undo brings the italic back, so painting the selection is one undo step and the
    // second drag has added none.
    widget->undo();
    QVERIFY(formatAt(8).fontItalic());
}

// An image's format is the image: the painter leaves it and paints the text around it.
void TestTylRichTextWidgetState::painterKeepsImages()
{
    // An image takes up one character: a is at 7, the image at 8 and b at 9, so the drag from 7 to
    // 10 covers all three.
    setDocument(QStringLiteral("<p><b>source</b> a<img src=\"picture.png\" width=\"20\">b</p>"));
    moveByKeys(widget, 3);
    action("format_painter")->trigger();
    drag(7, 10);
    const QTextImageFormat image = formatAt(8).toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(image.name(), QStringLiteral("picture.png"));
    QCOMPARE(image.width(), 20.0);
    QVERIFY(formatAt(7).font().bold());
    QVERIFY(formatAt(9).font().bold());
    // The undo must take the bold off the text and still leave the image an image.
    widget->undo();
    QVERIFY(!formatAt(9).font().bold());
    QVERIFY(formatAt(8).isImageFormat());
}

void TestTylRichTextWidgetState::painterClickWithoutDragOnlyDisarms()
{
    setDocument(QStringLiteral("<p><b>source</b> target</p>"));
    moveByKeys(widget, 3);
    const QString before = widget->toHtml();
    action("format_painter")->trigger();
    // A press and release at the same place selects nothing. The painter has to disarm and give
    // back the text cursor without formatting the word that was clicked.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, pointAt(9));
    QCOMPARE(widget->toHtml(), before);
    QVERIFY(!action("format_painter")->isChecked());
    QCOMPARE(widget->viewport()->cursor().shape(), Qt::IBeamCursor);
}

void TestTylRichTextWidgetState::painterUncheckedBeforeReleaseAppliesNothing()
{
    setDocument(QStringLiteral("<p><b>source</b> target</p>"));
    moveByKeys(widget, 3);
    const QString before = widget->toHtml();
    action("format_painter")->trigger();
    // The second trigger unchecks the painter again, so the drag that follows is an ordinary
    // selection.
    action("format_painter")->trigger();
    QCOMPARE(widget->viewport()->cursor().shape(), Qt::IBeamCursor);
    drag(7, 13);
    QCOMPARE(widget->textCursor().selectedText(), QStringLiteral("target"));
    QCOMPARE(widget->toHtml(), before);
}

void TestTylRichTextWidgetState::painterShowsTheBrushWhileArmed()
{
    action("format_painter")->trigger();
    const QCursor cursor = widget->viewport()->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    // The hot spot is the lower left corner of the 32 by 32 picture.
    QCOMPARE(cursor.hotSpot(), QPoint(0, 32));
    // The theme's brush icon, which the fixture paints red.
    QCOMPARE(cursor.pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
    action("format_painter")->trigger();
    QCOMPARE(widget->viewport()->cursor().shape(), Qt::IBeamCursor);
}

void TestTylRichTextWidgetState::painterArmedByAnEarlierActionDisarms()
{
    setDocument(QStringLiteral("<p><b>source</b> target rest</p>"));
    QAction *oldPainter = action("format_painter");
    // Creates a second set while the first one still exists. The painter is armed through the old
    // action, so the widget must disarm properly even when the action that armed it is not from
    // the latest set. The second drag would turn "rest" bold if it stayed armed.
    actions = widget->createActions();
    moveByKeys(widget, 3);
    oldPainter->trigger();
    drag(7, 13);
    QVERIFY(formatAt(8).font().bold());
    QCOMPARE(widget->viewport()->cursor().shape(), Qt::IBeamCursor);
    drag(14, 18);
    QVERIFY(!formatAt(15).font().bold());
}

void TestTylRichTextWidgetState::painterLeavesReadOnlyTextAlone()
{
    setDocument(QStringLiteral("<p><b>source</b> target</p>"));
    moveByKeys(widget, 3);
    const QString before = widget->toHtml();
    action("format_painter")->trigger();
    // Set after arming, so the painter has to look at the read-only state when the mouse is
    // released, not just when it is triggered. It must still uncheck itself.
    widget->setReadOnly(true);
    drag(7, 13);
    QCOMPARE(widget->toHtml(), before);
    QVERIFY(!action("format_painter")->isChecked());
}

void TestTylRichTextWidgetState::colorDialogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("property");
    // An invalid colour means that the property must be absent, not merely that it has some
    // default colour.
    QTest::addColumn<QColor>("expected");
    const int foreground = QTextFormat::ForegroundBrush;
    const int background = QTextFormat::BackgroundBrush;
    const QString red = QStringLiteral("<p><span style=\"color:#ff0000\">word</span></p>");
    const QString marked =
        QStringLiteral("<p><span style=\"background-color:#ffff00\">word</span></p>");
    const QString plain = QStringLiteral("<p>word</p>");
    const int ok = QDialogButtonBox::Ok;
    const int cancel = QDialogButtonBox::Cancel;
    // OK takes the colour the dialog opened with: the text's own.
    QTest::newRow("text colour, OK")
        << "format_text_foreground_color" << red << ok << foreground << QColor(Qt::red);
    QTest::newRow("text colour, cancelled")
        << "format_text_foreground_color" << red << cancel << foreground << QColor(Qt::red);
    QTest::newRow("no text colour, cancelled")
        << "format_text_foreground_color" << plain << cancel << foreground << QColor();
    QTest::newRow("highlight, OK")
        << "format_text_background_color" << marked << ok << background << QColor(Qt::yellow);
    QTest::newRow("highlight, cancelled")
        << "format_text_background_color" << marked << cancel << background << QColor(Qt::yellow);
    QTest::newRow("no highlight, cancelled")
        << "format_text_background_color" << plain << cancel << background << QColor();
}

void TestTylRichTextWidgetState::colorDialogs()
{
    QFETCH(QString, name);
    QFETCH(QString, html);
    QFETCH(int, button);
    QFETCH(int, property);
    QFETCH(QColor, expected);
    setDocument(html);
    moveByKeys(widget, 2);
    // Has to exist before the trigger: the colour dialog blocks inside trigger(), so this object
    // presses the button meanwhile, and the result can be checked as soon as the call returns.
    ModalAnswerer answer{QDialogButtonBox::StandardButton(button)};
    action(name.toLatin1().constData())->trigger();
    QVERIFY(answer.answered());
    // A null widget is accepted, as the dialog may be gone by now; the last check even requires
    // that none is left under the editor.
    QVERIFY(qobject_cast<QColorDialog *>(answer.widget()) || !answer.widget());
    // The whole word under the cursor takes the colour.
    for (int position : {0, 3}) {
        const QTextCharFormat format = formatAt(position);
        QCOMPARE(format.hasProperty(property), expected.isValid());
        if (expected.isValid())
            QCOMPARE(format.brushProperty(property).color(), expected);
    }
    QCOMPARE(widget->findChildren<QColorDialog *>().size(), 0);
}

void TestTylRichTextWidgetState::widgetDestroyedWhileColorDialogIsOpen()
{
    for (const char *name : {"format_text_foreground_color", "format_text_background_color"}) {
        QPointer<QAction> trigger = action(name);
        bool destroyed = false;
        // Destroys the editor from within the dialog's event loop, while trigger() is still on the
        // stack. The flag is captured by reference, which works because it is still in scope while
        // trigger() is blocked.
        whenModal<QColorDialog>([this, &destroyed](QColorDialog *) {
            window.reset();
            destroyed = true;
        });
        trigger->trigger();
        QVERIFY(destroyed);
        // The action went with the editor during its own trigger() call, which the QPointer shows.
        // No modal dialog may remain, or it would block input to the next window.
        QVERIFY(!trigger);
        QVERIFY(!QApplication::activeModalWidget());
        // widget and actions dangle after the reset. Building a new fixture serves the next round
        // and also leaves cleanup() a valid one after the last.
        init();
    }
}

QWidget *TestTylRichTextWidgetState::openLinkDialog()
{
    // Returns with the dialog still open, unlike the colour actions, so tests can type into it or
    // change the editor meanwhile. The result is null if no dialog appears or it does not become
    // active in time; callers must check it. Once it is active, QApplication::focusWidget() is a
    // field of the dialog.
    action("manage_link")->trigger();
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog)
        return nullptr;
    // qWaitForWindowActive() counts a dialog active while its parent window is; wait
    // for the dialog itself.
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
        return nullptr;
    return dialog;
}

void TestTylRichTextWidgetState::linkDialogMakesChangesAndRemovesLinks_data()
{
    // typedText and typedUrl are what the test enters, shownText and shownUrl what the dialog must
    // offer at first, result and resultUrl what the document must hold afterwards.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QString>("typedUrl");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("shownUrl");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("resultUrl");
    const QString link = QStringLiteral("<p>one <a href=\"https://a.org\">two</a> three</p>");
    QTest::newRow("a word becomes a link") << "<p>one two three</p>" << QString() << "https://b.org"
                                           << "two" << QString() << "one two three"
                                           << "https://b.org";
    QTest::newRow("a link gets another target") << link << QString() << "https://b.org"
                                                << "two"
                                                << "https://a.org"
                                                << "one two three"
                                                << "https://b.org";
    // The spaces typed around the 2 must not reach the document: the result is "one 2 three".
    QTest::newRow("a link gets another text") << link << "  2  " << QString() << "two"
                                              << "https://a.org"
                                              << "one 2 three"
                                              << "https://a.org";
    QTest::newRow("an empty target removes the link") << link << QString() << ""
                                                      << "two"
                                                      << "https://a.org"
                                                      << "one two three" << QString();
}

void TestTylRichTextWidgetState::linkDialogMakesChangesAndRemovesLinks()
{
    QFETCH(QString, html);
    QFETCH(QString, typedText);
    QFETCH(QString, typedUrl);
    QFETCH(QString, shownText);
    QFETCH(QString, shownUrl);
    QFETCH(QString, result);
    QFETCH(QString, resultUrl);
    setDocument(html);
    // "two" fills 4 to 6, so the cursor is inside the word or link without selecting it. Opening
    // the dialog must then select the whole of it in the editor.
    moveByKeys(widget, 5);
    QPointer<QWidget> dialog = openLinkDialog();
    QVERIFY(dialog);
    // The text line comes first and the target line second; the checks below rely on this order.
    // The target has the focus, so tests can type it right away.
    const QList<QLineEdit *> lines = dialog->findChildren<QLineEdit *>();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0)->text(), shownText);
    QCOMPARE(lines.at(1)->text(), shownUrl);
    QCOMPARE(QApplication::focusWidget(), lines.at(1));
    QCOMPARE(widget->textCursor().selectedText(), shownText);

    if (!typedText.isEmpty()) {
        QTest::keyClick(lines.at(0), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lines.at(0), typedText);
    }
    // Null leaves the field alone, while an empty string that is not null clears it, so isEmpty()
    // would not do here. Delete is needed for that case, because typing nothing does not replace
    // the selected text.
    if (!typedUrl.isNull()) {
        QTest::keyClick(lines.at(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lines.at(1), Qt::Key_Delete);
        QTest::keyClicks(lines.at(1), typedUrl);
    }
    QTest::keyClick(lines.at(1), Qt::Key_Return);
    // The dialog is deleted through the event loop after it closes, so the test keeps processing
    // events until the QPointer is null.
    QTRY_VERIFY(!dialog);
    QCOMPARE(widget->toPlainText(), result);
    // Position 4 is the first character of the link text in each row, whether it reads "two" or
    // "2". The space at 3 checks that the link does not reach beyond it.
    const QTextCharFormat format = formatAt(4);
    QCOMPARE(format.isAnchor(), !resultUrl.isEmpty());
    QCOMPARE(format.anchorHref(), resultUrl);
    QVERIFY(!formatAt(3).isAnchor());
}

void TestTylRichTextWidgetState::cancelledLinkDialogKeepsTheSelection()
{
    setDocument(QStringLiteral("<p>one two three</p>"));
    moveByKeys(widget, 5);
    const QString before = widget->toHtml();
    QPointer<QWidget> dialog = openLinkDialog();
    QVERIFY(dialog);
    // Typing a target first makes sure that Escape throws away real input and not just an
    // untouched dialog.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("https://b.org"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog);
    QCOMPARE(widget->toHtml(), before);
    QCOMPARE(widget->textCursor().selectedText(), QStringLiteral("two"));
}

void TestTylRichTextWidgetState::linkAcceptedAfterItsTextWasDeleted()
{
    setDocument(QStringLiteral("<p>one two three</p>"));
    moveByKeys(widget, 5);
    QPointer<QWidget> dialog = openLinkDialog();
    QVERIFY(dialog);
    // Removes the selected word behind the open dialog, so accepting cannot rely on the selection
    // made when it opened. The dialog still holds the text "two", which is inserted together with
    // the link.
    widget->clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("https://b.org"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    // The link the user confirmed lands where the cursor now is.
    QCOMPARE(widget->toPlainText().trimmed(), QStringLiteral("two"));
    QCOMPARE(formatAt(1).anchorHref(), QStringLiteral("https://b.org"));
}

void TestTylRichTextWidgetState::linkAcceptedAfterTheEditorBecameReadOnly()
{
    setDocument(QStringLiteral("<p>one two three</p>"));
    moveByKeys(widget, 5);
    const QString before = widget->toHtml();
    QPointer<QWidget> dialog = openLinkDialog();
    QVERIFY(dialog);
    // Changed only after the dialog has opened, so the editor must check again when the link is
    // accepted. The dialog still has to close normally.
    widget->setReadOnly(true);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("https://b.org"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dialog);
    QCOMPARE(widget->toHtml(), before);
}

void TestTylRichTextWidgetState::widgetDestroyedWhileLinkDialogIsOpen()
{
    setDocument(QStringLiteral("<p>one two three</p>"));
    moveByKeys(widget, 5);
    QPointer<QWidget> dialog = openLinkDialog();
    QVERIFY(dialog);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("https://b.org"));
    // The link dialog does not block, so the window can be destroyed right here. The dialog must
    // go with it at once, without waiting for the event loop.
    window.reset();
    widget = nullptr;
    QVERIFY(!dialog);
    QVERIFY(!QApplication::activeModalWidget());
    // Carries out deletions still pending from deleteLater() now, so that one which reaches for
    // the destroyed editor fails in this test and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Provides main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestTylRichTextWidgetState)
#include "tst_tylrichtextwidgetstate.moc"

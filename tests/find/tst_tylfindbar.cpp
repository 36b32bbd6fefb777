/*
 * Drives TylFindBar with simulated key presses inside a real, shown main window and checks what a
 * user would see: the selected text, the status line, the marks on the screen and the document
 * after replacing. init() builds a fresh window around a TylTextEdit before each test function or
 * data row, and cleanup() destroys it. A test sets the text and selection, opens the bar by its
 * shortcut, types a pattern and compares results. Counting goes on in the background, so settle()
 * has to run before a final count is read. Marks are checked by comparing pixels of a screen grab
 * with the editor's own cursor rectangles.
 */
#include <tylfind.h>
#include <tylfindbar.h>
#include <tyltextedit.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <random>

using Spans = QList<QPair<int, int>>;
// Lets the expected matches be a column of a data table, as addColumn and QFETCH pass their values
// through QVariant. Each pair is a start position and a length, not a start and an end.
Q_DECLARE_METATYPE(Spans)

namespace
{
constexpr long Case = TylFind::MatchCase;
constexpr long Words = TylFind::MatchWholeWord;
constexpr long Regex = TylFind::PatternIsRegex;
constexpr long Selection = TylFind::InSelection;
// This flag comes from the bar and not from TylFind, yet it is combined with the others in one
// long, as in (Accents | Words).
constexpr long Accents = TylFindBar::IgnoreAccents;

// The reference for the bar's own count: how often the toolkit finds pattern in text, with \w, \b
// and the like following Unicode.
int expressionCount(const QString &text, const QString &pattern)
{
    const QRegularExpression expression(pattern, QRegularExpression::UseUnicodePropertiesOption);
    int count = 0;
    // The iterator moves on in the loop header; the body only counts, so without next() the loop
    // would not end.
    for (auto it = expression.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

/** A main window as an application builds it: the editor with the bar under it. */
class Window : public QMainWindow
{
public:
    // Takes over editArea: it becomes a child of the central widget and is deleted with the
    // window, as the bar is.
    explicit Window(QAbstractScrollArea *editArea)
    {
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        edit = editArea;
        edit->setParent(central);
        bar = new TylFindBar(central);
        layout->addWidget(edit);
        layout->addWidget(bar);
        setCentralWidget(central);
        openAction = new QAction(this);
        openAction->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
        // The action is in no menu, so it has to be added to the window itself for its shortcut to
        // work there.
        addAction(openAction);
        connect(openAction, &QAction::triggered, bar, &TylFindBar::openFind);
        resize(640, 400);
    }

    // Held as the common base class, because the tests run with a QTextEdit or a QPlainTextEdit.
    // The helpers cast it back to the one it is.
    QAbstractScrollArea *edit;
    TylFindBar *bar;
    QAction *openAction;
};
}

// QTest runs the private slots as tests, and a slot ending in _data fills the table for the one it
// is named after. The helpers below them work on whichever editor the window holds, so the same
// checks serve rich and plain text editors.
class tst_TylFindBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void typingGrowsAndShrinksTheMatch();
    void typingStartsWhereTheCursorIs();
    void enterAndShiftEnterMoveAndWrap();
    void escapeGivesFocusBackWithMatchSelected();
    void matchesOfPatternsAndOptions_data();
    void matchesOfPatternsAndOptions();
    void countsAgreeWithToolkitOnLargeText_data();
    void countsAgreeWithToolkitOnLargeText();
    void countFollowsEdits();
    void countStaysRightThroughRandomEdits();
    void inSelectionRangeFollowsEdits();
    void replaceGoesToNextMatch();
    void replaceAll_data();
    void replaceAll();
    void invalidExpressionIsShownInTheBar();
    void tooComplexExpressionIsNotNoResults();
    void searchingLeavesUndoAndModifiedAlone();
    void highlightsFollowScrolling();
    void highlightsLieOnRichLayouts_data();
    void highlightsLieOnRichLayouts();
    void highlightsInViewFollowAnEditBeforeTheCount();
    void editorDeletedWhileCounting();
    void barDeletedWhileCounting();
    void openKeyLeavesEditorFindKeysAlone();
    void barKeysStayInTheBar();
    void openFindTakesOneLineSelectionAsPattern();
    void historyIsSharedWithDialogs();
    void controlsHaveNamesAndKeyTips();
    void plainTextEditCompanion();

private:
    void makeWindow(QAbstractScrollArea *edit);
    void setText(const QString &text);
    void selectText(int from, int to);
    void startLongCount();
    void open(long options = 0);
    // Sends the keys to the find field wherever the focus is, unlike press(), which goes to the
    // widget that has the focus.
    void type(const QString &text) { typeInto(field(), text); }
    static void typeInto(QWidget *widget, const QString &text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void settle();
    QLineEdit *field() const;
    QLineEdit *replaceField() const;
    QString status() const;
    QPair<int, int> selection() const;
    QTextCursor cursor() const;
    QTextDocument *document() const;
    Spans walkAllMatches();
    QRect cursorRect(int position) const;
    int positionAt(const QPoint &point) const;
    QRect rectOf(int start, int end) const;
    QImage shown() const;
    QList<int> visibleStarts(const QString &word) const;
    QList<int> markedStarts(const QString &word) const;

    // Owns the editor and the bar; the two pointers below only refer into it and are cleared when
    // it is reset.
    std::unique_ptr<Window> m_window;
    // Null while a test runs with a QPlainTextEdit; use m_window->edit where either editor may be
    // present.
    TylTextEdit *m_edit = nullptr;
    TylFindBar *m_bar = nullptr;
};

void tst_TylFindBar::initTestCase()
{
    // Status texts are compared literally, and startLongCount() accepts only digits and commas in
    // a number. The locale of the machine must not change how numbers are grouped.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_TylFindBar::init()
{
    m_edit = new TylTextEdit;
    m_edit->setCheckSpellingEnabled(false);
    makeWindow(m_edit);
}

// Shows edit in a new window and connects the bar to it. Tests that want another editor reset
// m_window and clear m_edit before calling this, since init() has already built a window with a
// TylTextEdit.
void tst_TylFindBar::makeWindow(QAbstractScrollArea *edit)
{
    QPalette palette = edit->palette();
    // Fixed paper and ink colours keep a dark desktop theme from upsetting the pixel checks in
    // isFilled() and isFramed().
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    m_window = std::make_unique<Window>(edit);
    m_bar = m_window->bar;
    // The bar has a setter for each kind of editor, and the two classes share no base that offers
    // a text cursor, hence the cast here and in the helpers below.
    if (auto *textEdit = qobject_cast<QTextEdit *>(edit))
        m_bar->setEditor(textEdit);
    else
        m_bar->setEditor(qobject_cast<QPlainTextEdit *>(edit));
    m_window->show();
    // Screen grabs and focus checks need a window that is really on the screen. A failed QVERIFY
    // in a helper leaves only the helper, though the test is still recorded as failed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    edit->setFocus();
}

void tst_TylFindBar::cleanup()
{
    // Deletes the editor and the bar as well, unless a test has deleted one of them already; a
    // deleted child has removed itself from its parent by then.
    m_window.reset();
    m_edit = nullptr;
    m_bar = nullptr;
}

void tst_TylFindBar::setText(const QString &text)
{
    if (auto *edit = qobject_cast<QTextEdit *>(m_window->edit))
        edit->setPlainText(text);
    else
        qobject_cast<QPlainTextEdit *>(m_window->edit)->setPlainText(text);
}

// Leaves the cursor at to and the anchor at from; equal values place the cursor without selecting
// anything.
void tst_TylFindBar::selectText(int from, int to)
{
    QTextCursor c = cursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    if (auto *edit = qobject_cast<QTextEdit *>(m_window->edit))
        edit->setTextCursor(c);
    else
        qobject_cast<QPlainTextEdit *>(m_window->edit)->setTextCursor(c);
}

// Opens the bar as a user does, with Ctrl+Shift+F from the editor, so the shortcut and the move of
// the focus are tested on the way. Text selected at that moment may become the pattern, which is
// why tests with a selection clear the field before typing.
void tst_TylFindBar::open(long options)
{
    m_window->edit->setFocus();
    QTest::keyClick(m_window->edit, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_bar->isVisible());
    QVERIFY(field()->hasFocus());
    // Set after opening, so the options of the test replace whatever the bar had.
    m_bar->setOptions(options);
}

// Key clicks for every character; those beyond ASCII come as the text of a key
// the keyboard has no name for, as an input method would send them.
void tst_TylFindBar::typeInto(QWidget *widget, const QString &text)
{
    // Going by code points and not by QChar sends a surrogate pair such as 😀 as a single key
    // event; two halves would be two broken characters.
    for (const uint codePoint : text.toUcs4()) {
        if (codePoint < 0x80)
            QTest::keyClick(widget, char(codePoint));
        else
            QTest::sendKeyEvent(
                QTest::Click, widget, Qt::Key_unknown,
                QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint), 1),
                Qt::NoModifier);
    }
}

void tst_TylFindBar::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Goes to the focused widget so that a test notices when the focus is not where it should be:
    // Return acts differently in the find field, the replace field and the editor.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Runs the event loop until the bar has finished counting, or fails after the usual QTRY timeout.
// Until then matchCount() and the status may show a partial count.
void tst_TylFindBar::settle()
{
    QTRY_VERIFY(!m_bar->isCounting());
}

// Finds the field by its accessible name, which separates it from the replace box of the same
// class. Renaming it in the bar makes this return null.
QLineEdit *tst_TylFindBar::field() const
{
    for (auto *box : m_bar->findChildren<QComboBox *>()) {
        if (box->accessibleName() == QLatin1String("Find"))
            return box->lineEdit();
    }
    return nullptr;
}

QLineEdit *tst_TylFindBar::replaceField() const
{
    for (auto *box : m_bar->findChildren<QComboBox *>()) {
        if (box->accessibleName() == QLatin1String("Replace with"))
            return box->lineEdit();
    }
    return nullptr;
}

QString tst_TylFindBar::status() const
{
    // Reads the first QLabel found in the bar, so a label added ahead of the status would be read
    // in its place.
    return m_bar->findChild<QLabel *>()->text();
}

QTextCursor tst_TylFindBar::cursor() const
{
    if (auto *edit = qobject_cast<QTextEdit *>(m_window->edit))
        return edit->textCursor();
    return qobject_cast<QPlainTextEdit *>(m_window->edit)->textCursor();
}

QTextDocument *tst_TylFindBar::document() const
{
    return cursor().document();
}

// The selection as start and length, the form used in Spans. The start is the lower position
// whichever end the cursor is on; without a selection the length is 0.
QPair<int, int> tst_TylFindBar::selection() const
{
    const QTextCursor c = cursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// The rectangle is in viewport coordinates, so it changes with scrolling and can be compared
// directly with the image from shown().
QRect tst_TylFindBar::cursorRect(int position) const
{
    QTextCursor c(document());
    c.setPosition(position);
    if (auto *edit = qobject_cast<QTextEdit *>(m_window->edit))
        return edit->cursorRect(c);
    return qobject_cast<QPlainTextEdit *>(m_window->edit)->cursorRect(c);
}

int tst_TylFindBar::positionAt(const QPoint &point) const
{
    if (auto *edit = qobject_cast<QTextEdit *>(m_window->edit))
        return edit->cursorForPosition(point).position();
    return qobject_cast<QPlainTextEdit *>(m_window->edit)->cursorForPosition(point).position();
}

// Where the editor shows the text from start to end, on one line, in either direction.
QRect tst_TylFindBar::rectOf(int start, int end) const
{
    const QRect first = cursorRect(start);
    const QRect last = cursorRect(end);
    // In right-to-left text the start lies to the right of the end, so the edges are sorted first.
    // With cursors at x = 50 and x = 68, in either order, the rectangle covers columns 50 to 67;
    // the last one is left out because QRect counts both corner points as inside.
    const int left = std::min(first.left(), last.left());
    const int right = std::max(first.left(), last.left());
    return QRect(QPoint(left, first.top()), QPoint(right - 1, first.bottom()));
}

// The viewport as it is on the screen, once the repaints asked for are done.
QImage tst_TylFindBar::shown() const
{
    // Repaints that are merely scheduled would leave the old picture on the screen, so they are
    // delivered before the grab.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    const QWidget *viewport = m_window->edit->viewport();
    // The grab is of the top-level window, so the viewport's corner has to be given in the
    // coordinates of that window.
    const QPoint at = viewport->mapTo(m_window.get(), QPoint(0, 0));
    // Taken from the screen and not with QWidget::grab(), which would paint the widget anew and so
    // hide marks left stale by scrolling.
    return QGuiApplication::primaryScreen()
        ->grabWindow(m_window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

namespace
{
// The exact colours in which the bar is expected to paint a filled mark and a frame. Pixels are
// compared without tolerance, so a change of colour in the bar has to be repeated here.
const QRgb Marker = qRgb(255, 226, 102);
const QRgb Frame = qRgb(255, 150, 40);

// Counts the pixels of rect that have exactly this colour. Parts of rect outside the image are cut
// off first, and a rectangle wholly outside gives 0.
int pixelsOf(const QImage &image, const QRect &rect, QRgb colour)
{
    int n = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += image.pixel(x, y) == colour;
    }
    return n;
}

// The marker on white paper, where no ink is.
bool isFilled(const QImage &image, const QRect &rect)
{
    // More than a third of the area is enough, because letters and their smoothed edges cover part
    // of the fill. A word of 20 by 15 pixels has 300, so 101 marked pixels pass.
    return pixelsOf(image, rect, Marker) * 3 > rect.width() * rect.height();
}

bool isFramed(const QImage &image, const QRect &rect)
{
    // Asks for more than two upright lines of one pixel could give: at a height of 15 that is 31
    // pixels or more, so the horizontal sides must be there too or the frame be thicker.
    return pixelsOf(image, rect, Frame) > 2 * rect.height();
}
}

// The start positions of word that lie wholly inside the viewport, found from the text and the
// layout without asking the bar. An occurrence cut by the edge of the view is left out.
QList<int> tst_TylFindBar::visibleStarts(const QString &word) const
{
    const QRect viewport = m_window->edit->viewport()->rect();
    // toPlainText() replaces special characters one for one, so an index into this string is also
    // a position in the document.
    const QString text = document()->toPlainText();
    // Only the lines about the view are looked at: a long text is laid out a
    // part at a time, and asked everywhere it would be laid out all at once.
    const int top = positionAt(QPoint(0, 0));
    const int bottom = positionAt(viewport.bottomRight());
    // The two corners may come in either order in right-to-left text, hence min and max. The 200
    // characters on both sides allow for corners that do not hit the first or last visible
    // character.
    const int from = std::max(0, std::min(top, bottom) - 200);
    const int to = std::max(top, bottom) + 200;
    QList<int> starts;
    for (int at = int(text.indexOf(word, from)); at >= 0 && at < to;
         at = int(text.indexOf(word, at + 1))) {
        if (viewport.contains(rectOf(at, at + int(word.size()))))
            starts << at;
    }
    return starts;
}

// The visible occurrences of word that the bar marks, filled or framed.
QList<int> tst_TylFindBar::markedStarts(const QString &word) const
{
    // Grabbed before the positions are worked out, as delivering events may still change the
    // layout.
    const QImage image = shown();
    QList<int> starts = visibleStarts(word);
    starts.removeIf([&](int at) {
        const QRect rect = rectOf(at, at + int(word.size()));
        return !isFilled(image, rect) && !isFramed(image, rect);
    });
    return starts;
}

// The matches in the order Enter visits them, from the one typing selected.
Spans tst_TylFindBar::walkAllMatches()
{
    settle();
    Spans spans;
    const int total = m_bar->matchCount();
    for (int i = 0; i < total; ++i) {
        spans << selection();
        press(Qt::Key_Return);
    }
    // The walk may begin at a match in the middle of the text, so the spans are put in text order
    // before they are compared.
    std::sort(spans.begin(), spans.end());
    return spans;
}

// Each key searches again from where the search began, not from the current match. That is why
// "cat" at 4 gives way to "catal" at 8 and Backspace leads back through 4 to 0.
void tst_TylFindBar::typingGrowsAndShrinksTheMatch()
{
    setText(QStringLiteral("cab cat catalog cats"));
    open();
    type(QStringLiteral("ca"));
    QCOMPARE(selection(), qMakePair(0, 2));
    type(QStringLiteral("t"));
    QCOMPARE(selection(), qMakePair(4, 3));
    type(QStringLiteral("al"));
    QCOMPARE(selection(), qMakePair(8, 5));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 1"));
    // No match: the cursor goes back to where the search started.
    type(QStringLiteral("x"));
    settle();
    QCOMPARE(status(), QStringLiteral("No results"));
    QCOMPARE(selection(), qMakePair(0, 0));
    press(Qt::Key_Backspace);
    QCOMPARE(selection(), qMakePair(8, 5));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    QCOMPARE(selection(), qMakePair(4, 3));
    press(Qt::Key_Backspace);
    QCOMPARE(selection(), qMakePair(0, 2));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 4"));
}

// With the cursor at 5, the "fox" at 0 is passed over and the one at 8 selected, which is still
// the second of three in the count.
void tst_TylFindBar::typingStartsWhereTheCursorIs()
{
    setText(QStringLiteral("fox one fox two fox"));
    selectText(5, 5);
    open();
    type(QStringLiteral("fox"));
    QCOMPARE(selection(), qMakePair(8, 3));
    settle();
    QCOMPARE(status(), QStringLiteral("2 of 3"));
    // Only matches before the cursor: the search continues from the top.
    press(Qt::Key_Escape);
    // Also removes the selection left by Escape, which open() would otherwise take as the pattern.
    selectText(17, 17);
    open();
    type(QStringLiteral("one"));
    QCOMPARE(selection(), qMakePair(4, 3));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 1 – Continued from the top"));
}

// The matches are at 0, 5 and 13. The note about continuing belongs to the step that wrapped and
// is gone after the next step, as the last status shows.
void tst_TylFindBar::enterAndShiftEnterMoveAndWrap()
{
    setText(QStringLiteral("Ant, ant and ANT."));
    open();
    type(QStringLiteral("ant"));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 3"));
    press(Qt::Key_Return);
    QCOMPARE(selection(), qMakePair(5, 3));
    QCOMPARE(status(), QStringLiteral("2 of 3"));
    press(Qt::Key_F3);
    QCOMPARE(selection(), qMakePair(13, 3));
    press(Qt::Key_Enter);
    QCOMPARE(selection(), qMakePair(0, 3));
    QCOMPARE(status(), QStringLiteral("1 of 3 – Continued from the top"));
    press(Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(selection(), qMakePair(13, 3));
    QCOMPARE(status(), QStringLiteral("3 of 3 – Continued from the bottom"));
    press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selection(), qMakePair(5, 3));
    QCOMPARE(status(), QStringLiteral("2 of 3"));
    QVERIFY(field()->hasFocus());
}

// Both matches are marked while the bar is open. After Escape the marks go, but the match at 14
// stays selected in the editor and the pattern is in the history.
void tst_TylFindBar::escapeGivesFocusBackWithMatchSelected()
{
    setText(QStringLiteral("one two three two"));
    open();
    type(QStringLiteral("two"));
    press(Qt::Key_Return);
    settle();
    QCOMPARE(markedStarts(QStringLiteral("two")), (QList<int>{4, 14}));
    press(Qt::Key_Escape);
    QVERIFY(!m_bar->isVisible());
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(selection(), qMakePair(14, 3));
    QVERIFY(markedStarts(QStringLiteral("two")).isEmpty());
    QCOMPARE(m_bar->history(), QStringList{QStringLiteral("two")});
}

void tst_TylFindBar::matchesOfPatternsAndOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<long>("options");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<Spans>("matches");

    // Holds "café" both with one character for é and, at 10, as e followed by a combining accent.
    // The second form is five characters long, hence {10, 5} when accents are ignored.
    const QString cafe = QStringLiteral("café cafe cafe\u0301 CAFÉ");
    QTest::newRow("case ignored") << "Cat cat CAT"
                                  << "cat" << 0L << 0 << 0 << Spans{{0, 3}, {4, 3}, {8, 3}};
    QTest::newRow("match case") << "Cat cat CAT"
                                << "cat" << Case << 0 << 0 << Spans{{4, 3}};
    // An underscore is a word character and a hyphen is not, so "cat_" is refused and "cat-x" at
    // 21 accepted.
    QTest::newRow("whole words") << "cat concat cat_ cats cat-x"
                                 << "cat" << Words << 0 << 0 << Spans{{0, 3}, {21, 3}};
    QTest::newRow("matches do not overlap") << "aaaaa"
                                            << "aa" << 0L << 0 << 0 << Spans{{0, 2}, {2, 2}};
    QTest::newRow("regex") << "a1 b22 c333"
                           << "\\d+" << Regex << 0 << 0 << Spans{{1, 1}, {4, 2}, {8, 3}};
    QTest::newRow("regex whole words")
        << "the then th"
        << "th\\w*" << (Regex | Words) << 0 << 0 << Spans{{0, 3}, {4, 4}, {9, 2}};
    QTest::newRow("regex across blocks") << "the end\nstart here"
                                         << "d\\ns" << Regex << 0 << 0 << Spans{{6, 3}};
    QTest::newRow("at block ends") << "ab\nab\nab"
                                   << "ab" << 0L << 0 << 0 << Spans{{0, 2}, {3, 2}, {6, 2}};
    QTest::newRow("empty matches at line starts")
        << "a\nb\nc"
        << "^" << Regex << 0 << 0 << Spans{{0, 0}, {2, 0}, {4, 0}};
    // An empty match before the b, "aa" at 1, then another empty match at the end of the text.
    // Stepping past empty matches must neither stop the search nor repeat one.
    QTest::newRow("empty and full matches")
        << "baa"
        << "a*" << Regex << 0 << 0 << Spans{{0, 0}, {1, 2}, {3, 0}};
    QTest::newRow("surrogate pairs") << "😀a😀"
                                     << "😀" << 0L << 0 << 0 << Spans{{0, 2}, {3, 2}};
    // The dot takes a whole code point, so the lengths are 2, 1 and 2 in UTF-16 units and no match
    // splits a pair.
    QTest::newRow("regex dot over surrogate pairs")
        << "😀a😀"
        << "." << Regex << 0 << 0 << Spans{{0, 2}, {2, 1}, {3, 2}};
    QTest::newRow("accents kept") << cafe << "café" << 0L << 0 << 0 << Spans{{0, 4}, {16, 4}};
    QTest::newRow("accents ignored")
        << cafe << "cafe" << Accents << 0 << 0 << Spans{{0, 4}, {5, 4}, {10, 5}, {16, 4}};
    QTest::newRow("accented pattern, accents ignored")
        << cafe << "cafe\u0301" << Accents << 0 << 0 << Spans{{0, 4}, {5, 4}, {10, 5}, {16, 4}};
    QTest::newRow("accents ignored, whole words")
        << "résumé resumes resume\u0301"
        << "resume" << (Accents | Words) << 0 << 0 << Spans{{0, 6}, {15, 7}};
    // The dot has to cover the i together with its combining mark at 12, which makes that match
    // six characters long.
    QTest::newRow("accents ignored, regex")
        << "naïve naive nai\u0308ve"
        << "na.ve" << (Accents | Regex) << 0 << 0 << Spans{{0, 5}, {6, 5}, {12, 6}};
    QTest::newRow("in selection") << "cat cat cat cat"
                                  << "cat" << Selection << 4 << 11 << Spans{{4, 3}, {8, 3}};
    // The second "cat" of the range runs from 8 to 11. With the selection ending at 10 it sticks
    // out by one character and does not count.
    QTest::newRow("in selection, matches must end inside")
        << "cat cat cat cat"
        << "cat" << Selection << 4 << 10 << Spans{{4, 3}};
}

// Compares the matches twice: by walking through them with Enter and by the number the bar gives.
void tst_TylFindBar::matchesOfPatternsAndOptions()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(long, options);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(Spans, matches);

    setText(text);
    selectText(selectionStart, selectionEnd);
    open(options);
    // Opening with "cat cat" selected fills it in as the pattern; the row's own pattern must start
    // from an empty field.
    field()->clear();
    type(pattern);
    QCOMPARE(m_bar->options(), options);
    QCOMPARE(walkAllMatches(), matches);
    QCOMPARE(m_bar->matchCount(), matches.size());
}

void tst_TylFindBar::countsAgreeWithToolkitOnLargeText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<long>("options");

    QTest::newRow("word") << "the" << 0L;
    QTest::newRow("rare word") << "zebra" << 0L;
    QTest::newRow("whole words") << "the" << Words;
    QTest::newRow("word boundaries") << "\\bthe\\b" << Regex;
    QTest::newRow("empty at every word boundary") << "\\b" << Regex;
    QTest::newRow("empty matches between letters") << "x*" << Regex;
    QTest::newRow("line ends") << "(?m)\\w+$" << Regex;
    QTest::newRow("lookahead") << "e(?=\\w* zebra)" << Regex;
    QTest::newRow("lines") << "^.*$" << (Regex | TylFind::MatchCase);
}

// Beyond the slices in which the bar searches: every match the toolkit finds.
void tst_TylFindBar::countsAgreeWithToolkitOnLargeText()
{
    QFETCH(QString, pattern);
    QFETCH(long, options);

    // A plain text editor lays out only what it shows.
    m_window.reset();
    m_edit = nullptr;
    makeWindow(new QPlainTextEdit);
    QString text;
    // A fixed seed gives the same text in each run, so a failure can be repeated.
    std::mt19937 random(4);
    const char *words[] = {"the", "then", "zebra", "other", "bathe", "The", "x", "", "é"};
    // The empty word produces runs of spaces, and about one separator in nine is a line break, so
    // matches and lines fall at irregular places in the text.
    while (text.size() < 200000) {
        text += QString::fromUtf8(words[random() % std::size(words)]);
        text += QLatin1Char(random() % 9 ? ' ' : '\n');
    }
    // Ends the text without a line break, so that a match in the very last characters is needed
    // for patterns such as "(?m)\\w+$".
    text += QStringLiteral("THE END");
    setText(text);
    open(options);
    type(pattern);
    settle();
    // The expression the engine makes of the pattern and options.
    const bool anchored =
        pattern.startsWith(QLatin1Char('^')) || pattern.endsWith(QLatin1Char('$'));
    // Without the regex option the pattern is literal, so its special characters are escaped. For
    // "the" with whole words the result is \bthe\b, the same as the row that types it as an
    // expression.
    QString effective = (options & Regex) ? pattern : QRegularExpression::escape(pattern);
    if ((options & Words) && !anchored)
        effective = "\\b" + effective + "\\b";
    QRegularExpression::PatternOptions patternOptions =
        QRegularExpression::UseUnicodePropertiesOption;
    if (!(options & Case))
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    // A pattern that begins with ^ or ends with $ is matched line by line. "^.*$" therefore counts
    // one match per line and not just one for the whole text.
    if (anchored)
        patternOptions |= QRegularExpression::MultilineOption;
    int expected = 0;
    for (auto it = QRegularExpression(effective, patternOptions).globalMatch(text); it.hasNext();
         it.next())
        ++expected;
    // Guards against an agreement without meaning, 0 on both sides.
    QVERIFY(expected > 0);
    QCOMPARE(m_bar->matchCount(), expected);
}

// Edits by keys in the editor while the bar stays open. The status then says "4 matches" instead
// of "1 of 3", because the cursor no longer has a match selected.
void tst_TylFindBar::countFollowsEdits()
{
    setText(QStringLiteral("a b a b a"));
    open();
    type(QStringLiteral("a"));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 3"));
    m_edit->setFocus();
    QTest::keyClick(m_edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(m_edit, QStringLiteral(" a"));
    settle();
    QCOMPARE(status(), QStringLiteral("4 matches"));
    QTest::keyClick(m_edit, Qt::Key_Home, Qt::ControlModifier);
    // Deletes the first letter, leaving " b a b a a" with three matches.
    QTest::keyClick(m_edit, Qt::Key_Delete);
    settle();
    QCOMPARE(status(), QStringLiteral("3 matches"));
    QCOMPARE(markedStarts(QStringLiteral("a")).size(), 3);
}

// The bar's copy of the text must stay the document's through any edit.
void tst_TylFindBar::countStaysRightThroughRandomEdits()
{
    // The no-break space and the line separator become a plain space and a line break in
    // toPlainText(), so the pattern finds four matches here, one at each gap. The bar has to
    // convert them in the same way.
    setText(QStringLiteral("one two\nthree\u00a0four\u2028five"));
    open(Regex);
    type(QStringLiteral("[ \\n]"));
    std::mt19937 random(11);
    const QString pieces[] = {QStringLiteral(" "),      QStringLiteral("\n"),
                              QStringLiteral("\u00a0"), QStringLiteral("ab"),
                              QStringLiteral("\u2028"), QStringLiteral("x y\nz")};
    for (int i = 0; i < 200; ++i) {
        QTextCursor c(document());
        // characterCount() includes the final paragraph separator, which a cursor cannot pass;
        // valid positions are 0 to size.
        const int size = document()->characterCount() - 1;
        c.setPosition(int(random() % (size + 1)));
        // Selects up to three characters, cut off at the end of the text, so that insertText()
        // also replaces text and joins paragraphs.
        c.setPosition(std::min(size, c.position() + int(random() % 4)), QTextCursor::KeepAnchor);
        // A table brings in frame and cell separators, which count as characters of the document
        // and appear as line breaks in the plain text.
        if (random() % 5 == 0)
            c.insertTable(1, 2);
        else
            c.insertText(pieces[random() % std::size(pieces)]);
        // Waits only now and then, so that most edits arrive while a count may still be under way.
        // The last check after the loop covers the edits since the final wait.
        if (i % 20 == 0) {
            settle();
            QCOMPARE(m_bar->matchCount(),
                     expressionCount(document()->toPlainText(), QStringLiteral("[ \\n]")));
        }
    }
    settle();
    QCOMPARE(m_bar->matchCount(),
             expressionCount(document()->toPlainText(), QStringLiteral("[ \\n]")));
}

void tst_TylFindBar::inSelectionRangeFollowsEdits()
{
    setText(QStringLiteral("dog [dog dog] dog"));
    // Covers "[dog dog]". It becomes the pattern as well as the range, so the field is cleared
    // before typing.
    selectText(4, 13);
    open();
    field()->clear();
    type(QStringLiteral("dog"));
    press(Qt::Key_S, Qt::AltModifier);
    QVERIFY(m_bar->options() & Selection);
    settle();
    QCOMPARE(m_bar->matchCount(), 2);
    // Edits through a separate cursor, which leaves the editor's own cursor and the focus alone.
    QTextCursor editing(document());
    editing.setPosition(0);
    editing.insertText(QStringLiteral("dog "));
    // The first insertion moved the range from 4–13 to 8–17, so 16 is just before the closing
    // bracket. The new word falls inside the range and makes the third match, at 17.
    editing.setPosition(16);
    editing.insertText(QStringLiteral(" dog"));
    settle();
    QCOMPARE(m_bar->matchCount(), 3);
    QCOMPARE(walkAllMatches(), (Spans{{9, 3}, {13, 3}, {17, 3}}));
}

// Alt+R and Return in the replace field both replace the current match and move on. After the
// first one "cat" is at 9, since "bird" is one character longer.
void tst_TylFindBar::replaceGoesToNextMatch()
{
    setText(QStringLiteral("cat dog cat"));
    open();
    press(Qt::Key_H, Qt::ControlModifier);
    QVERIFY(m_bar->isReplaceVisible());
    type(QStringLiteral("cat"));
    replaceField()->setFocus();
    QTest::keyClicks(replaceField(), QStringLiteral("bird"));
    press(Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(document()->toPlainText(), QStringLiteral("bird dog cat"));
    QCOMPARE(selection(), qMakePair(9, 3));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 1 – 1 replacement done."));
    press(Qt::Key_Return);
    QCOMPARE(document()->toPlainText(), QStringLiteral("bird dog bird"));
    settle();
    QCOMPARE(status(), QStringLiteral("No results – 2 replacements done."));
    // Each single replacement is an undo step of its own, so two undos bring back the original
    // text and nothing is left to undo.
    document()->undo();
    QCOMPARE(document()->toPlainText(), QStringLiteral("bird dog cat"));
    document()->undo();
    QCOMPARE(document()->toPlainText(), QStringLiteral("cat dog cat"));
    QVERIFY(!document()->isUndoAvailable());
}

void tst_TylFindBar::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<long>("options");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "a cat, a Cat"
                           << "cat"
                           << "dog" << 0L << 0 << 0 << "a dog, a dog";
    // \0 stands for the whole match even in a plain search, and keeps the case found in the text.
    QTest::newRow("whole match placeholder") << "ab Ab"
                                             << "ab"
                                             << "[\\0]" << 0L << 0 << 0 << "[ab] [Ab]";
    QTest::newRow("captures") << "a@b c@d"
                              << "(\\w)@(\\w)"
                              << "\\2 at \\1" << Regex << 0 << 0 << "b at a d at c";
    // The search ignores accents, but the group must give back the text as it stands in the
    // document: "Café", not "Cafe".
    QTest::newRow("groups keep their accents")
        << "Café, cafe"
        << "(cafe)"
        << "<\\1>" << (Regex | Accents) << 0 << 0 << "<Café>, <cafe>";
    QTest::newRow("in selection only") << "cat cat cat cat"
                                       << "cat"
                                       << "dog" << Selection << 4 << 11 << "cat dog dog cat";
    // Matches lie before a, between a and b, and at the end, so three dashes are put in.
    QTest::newRow("empty matches") << "ab"
                                   << "x*"
                                   << "-" << Regex << 0 << 0 << "-a-b-";
}

void tst_TylFindBar::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(long, options);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, expected);

    setText(text);
    // Must come before openReplace(), which is when the bar sees the selection. The pattern is set
    // afterwards, so it replaces one taken from the selection.
    selectText(selectionStart, selectionEnd);
    m_bar->openReplace();
    m_bar->setOptions(options);
    m_bar->setPattern(pattern);
    m_bar->setReplacement(replacement);
    settle();
    // Read before replacing, since the count afterwards is of the new text.
    const int matches = m_bar->matchCount();
    press(Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(document()->toPlainText(), expected);
    settle();
    // The plural holds because each row above has at least two matches; a row with one would need
    // "1 replacement done." instead.
    QVERIFY(status().endsWith(QStringLiteral("%1 replacements done.").arg(matches)));
    // All replacements together are one undo step, in contrast to replacing one by one.
    document()->undo();
    QCOMPARE(document()->toPlainText(), text);
    QVERIFY(!document()->isUndoAvailable());
}

void tst_TylFindBar::invalidExpressionIsShownInTheBar()
{
    setText(QStringLiteral("abc (abc"));
    open(Regex);
    // A copy taken before the error, to show that the field changes colour and later gets its own
    // colour back.
    const QPalette normal = field()->palette();
    type(QStringLiteral("(abc"));
    QVERIFY2(status().startsWith(QStringLiteral("Invalid expression: ")), qPrintable(status()));
    // The pattern has four characters and the closing bracket is missed after the last, at offset
    // 4; the bar counts characters from 1.
    QVERIFY2(status().endsWith(QStringLiteral("(at character 5)")), qPrintable(status()));
    QVERIFY(status().contains(QRegularExpression(QStringLiteral("(abc")).errorString()));
    QVERIFY(field()->palette().color(QPalette::Base) != normal.color(QPalette::Base));
    // Whole words wrap the pattern; the position is still the typed one.
    press(Qt::Key_W, Qt::AltModifier);
    QVERIFY2(status().endsWith(QStringLiteral("(at character 5)")), qPrintable(status()));
    press(Qt::Key_W, Qt::AltModifier);
    field()->clear();
    type(QStringLiteral("\\(abc"));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 1"));
    QCOMPARE(field()->palette().color(QPalette::Base), normal.color(QPalette::Base));
}

void tst_TylFindBar::tooComplexExpressionIsNotNoResults()
{
    // Thirty a's followed by b make "(a+)+$" try so many ways to divide them that the engine gives
    // up. The "aa" on the second line would match, so "No results" would be wrong.
    setText(QString(30, QLatin1Char('a')) + QStringLiteral("b\naa"));
    open(Regex);
    type(QStringLiteral("(a+)+$"));
    settle();
    QCOMPARE(status(), QStringLiteral("Expression too complex"));
    press(Qt::Key_Return);
    QCOMPARE(status(), QStringLiteral("Expression too complex"));
}

void tst_TylFindBar::searchingLeavesUndoAndModifiedAlone()
{
    setText(QStringLiteral("alpha beta alpha gamma alpha"));
    document()->setModified(false);
    // Setting the text may itself leave undo steps or a modified flag; both are cleared so that
    // what is found at the end comes from the search.
    document()->clearUndoRedoStacks();
    const int revision = document()->revision();
    open();
    type(QStringLiteral("alpha"));
    press(Qt::Key_Return);
    press(Qt::Key_C, Qt::AltModifier);
    press(Qt::Key_I, Qt::AltModifier);
    press(Qt::Key_Return, Qt::ShiftModifier);
    settle();
    QCOMPARE(markedStarts(QStringLiteral("alpha")), (QList<int>{0, 11, 23}));
    press(Qt::Key_Escape);
    QVERIFY(!document()->isModified());
    QVERIFY(!document()->isUndoAvailable());
    // The revision grows with changes to the document, formatting included, so this also shows
    // that the marks are not made by changing character formats.
    QCOMPARE(document()->revision(), revision);
}

void tst_TylFindBar::highlightsFollowScrolling()
{
    QString text;
    for (int line = 0; line < 2000; ++line)
        text += QStringLiteral("line %1 has a needle here\n").arg(line);
    setText(text);
    // Stands for an underline set by the application. The bar must paint its marks without using
    // the editor's list of extra selections, or it would lose this one.
    QTextEdit::ExtraSelection other{QTextCursor(document()), QTextCharFormat()};
    other.format.setUnderlineStyle(QTextCharFormat::DotLine);
    other.cursor.setPosition(1);
    other.cursor.setPosition(3, QTextCursor::KeepAnchor);
    m_edit->setExtraSelections({other});
    open();
    type(QStringLiteral("needle"));
    settle();
    // Every visible needle is marked, and nothing else.
    auto checkMarks = [this] {
        const QList<int> marked = markedStarts(QStringLiteral("needle"));
        QCOMPARE(marked, visibleStarts(QStringLiteral("needle")));
        // Two empty lists would be equal too, so a few marks are required.
        QVERIFY(marked.size() > 2);
        QVERIFY(markedStarts(QStringLiteral("here")).isEmpty());
    };
    checkMarks();
    QScrollBar *scrollBar = m_edit->verticalScrollBar();
    scrollBar->setValue(scrollBar->maximum() / 2);
    checkMarks();
    // A small scroll moves what was painted and paints only the strip it uncovers.
    for (int i = 0; i < 5; ++i) {
        // Seven pixels is less than a line, so marks cut by the edge have to be joined up
        // correctly as the strip comes into view.
        scrollBar->setValue(scrollBar->value() + 7);
        checkMarks();
    }
    scrollBar->setValue(scrollBar->value() + scrollBar->pageStep());
    checkMarks();
    m_window->resize(640, 700);
    // The window system may resize later than asked. The window began 400 pixels high, so a
    // viewport above that shows that the new size has arrived.
    QTRY_VERIFY(m_edit->viewport()->height() > 400);
    checkMarks();
    // Someone else's extra selection stays as it was, and is the only one.
    const QList<QTextEdit::ExtraSelection> selections = m_edit->extraSelections();
    QCOMPARE(selections.size(), 1);
    QCOMPARE(selections.first().cursor.selectionStart(), 1);
    QCOMPARE(selections.first().cursor.selectionEnd(), 3);
}

void tst_TylFindBar::highlightsLieOnRichLayouts_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("word");
    // How many times the word occurs in the row. All of them must be visible, so the comparison of
    // the two lists cannot pass with occurrences missing from both.
    QTest::addColumn<int>("marks");

    QTest::newRow("indented") << QStringLiteral("<p style='margin-left:60px'>an ox and an ox</p>")
                              << QStringLiteral("ox") << 2;
    QTest::newRow("centred") << QStringLiteral("<p align='center'>an ox</p><p>ox</p>")
                             << QStringLiteral("ox") << 2;
    QTest::newRow("list") << QStringLiteral("<ul><li>an ox</li><li><ol><li>ox</li></ol></li></ul>")
                          << QStringLiteral("ox") << 2;
    QTest::newRow("table") << QStringLiteral("<table border='1' cellpadding='9'><tr><td>ox</td>"
                                             "<td>an ox</td></tr></table><p>ox</p>")
                           << QStringLiteral("ox") << 3;
    // The word stands first and last in a right-to-left line, so its start is at its right edge;
    // rectOf() sorts the edges for this.
    QTest::newRow("right to left")
        << QStringLiteral("<p dir='rtl'>\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd "
                          "\u05e9\u05dc\u05d5\u05dd</p>")
        << QStringLiteral("\u05e9\u05dc\u05d5\u05dd") << 2;
}

// The marks are measured on the editor's own layout: margins, alignment,
// lists, table cells and the direction of the text move them with it.
void tst_TylFindBar::highlightsLieOnRichLayouts()
{
    QFETCH(QString, html);
    QFETCH(QString, word);
    QFETCH(int, marks);
    m_edit->setHtml(html);
    open();
    type(word);
    settle();
    QCOMPARE(visibleStarts(word).size(), marks);
    QCOMPARE(markedStarts(word), visibleStarts(word));
}

// An edit in the view, by other code than the editor's keys, while the view
// is far from where the count starts again: the marks move with the text
// until the count reaches them.
void tst_TylFindBar::highlightsInViewFollowAnEditBeforeTheCount()
{
    setText(QStringLiteral("ab cd ef gh ij kl mn op qr st uv wx yz\n").repeated(12000));
    open(Regex);
    type(QStringLiteral("\\w\\w"));
    settle();
    QScrollBar *scrollBar = m_edit->verticalScrollBar();
    // The end of the text, once the editor has laid it out and knows where that is.
    const auto markedAtEnd = [&] {
        // Tried again by QTRY_VERIFY, because the editor lays out a long text bit by bit and the
        // maximum grows until it is done.
        scrollBar->setValue(scrollBar->maximum());
        return markedStarts(QStringLiteral("cd")).size() > 2;
    };
    QTRY_VERIFY(markedAtEnd());
    QCOMPARE(markedStarts(QStringLiteral("cd")), visibleStarts(QStringLiteral("cd")));
    QTextCursor edit(document());
    edit.setPosition(m_edit->cursorForPosition(QPoint(1, 1)).position());
    // A line without a match, which moves every line under it.
    edit.insertText(QStringLiteral("x y z\n"));
    const QList<int> marked = markedStarts(QStringLiteral("cd"));
    // Checked after the marks were read: the count was still running, so they cannot be its
    // finished result.
    QVERIFY(m_bar->isCounting());
    QCOMPARE(marked, visibleStarts(QStringLiteral("cd")));
    QVERIFY(marked.size() > 2);
}

// Enough single-letter matches of an expression to need many slices.
void tst_TylFindBar::startLongCount()
{
    // 12,000 lines of 26 letters give 312,000 matches, so that the count is still running when the
    // typing returns.
    setText(QStringLiteral("ab cd ef gh ij kl mn op qr st uv wx yz\n").repeated(12000));
    open(Regex);
    type(QStringLiteral("\\w"));
    QVERIFY(m_bar->isCounting());
    // The count so far, and that it is not done.
    QVERIFY2(QRegularExpression(QStringLiteral("^1 of [0-9,]+\\+…$")).match(status()).hasMatch(),
             qPrintable(status()));
}

// From here on m_window->edit points to a deleted editor, so only helpers that use the bar or the
// focus may be called.
void tst_TylFindBar::editorDeletedWhileCounting()
{
    startLongCount();
    delete m_edit;
    m_edit = nullptr;
    QVERIFY(!m_bar->editor());
    // Time for a slice of the count that was already scheduled to run without its document.
    QTest::qWait(20);
    QVERIFY(!m_bar->isCounting());
    // The bar has to accept keys with no editor attached and report no matches.
    type(QStringLiteral("a"));
    press(Qt::Key_Return);
    QCOMPARE(m_bar->matchCount(), 0);
}

void tst_TylFindBar::barDeletedWhileCounting()
{
    startLongCount();
    delete m_bar;
    m_bar = nullptr;
    QTest::qWait(20);
    // The marks have to go with the bar, although nothing else repaints the editor here.
    QCOMPARE(pixelsOf(shown(), shown().rect(), Marker), 0);
    // Editing the text shows that nothing of the deleted bar still reacts to changes in the
    // document.
    QTest::keyClicks(m_edit, QStringLiteral("b"));
}

void tst_TylFindBar::openKeyLeavesEditorFindKeysAlone()
{
    setText(QStringLiteral("one two"));
    m_edit->setFocus();
    // The editor keeps its own find key: it opens its find dialog.
    QTest::keyClick(m_edit, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!m_bar->isVisible());
    QTRY_VERIFY(m_edit->findChild<QDialog *>() && m_edit->findChild<QDialog *>()->isVisible());
    m_edit->findChild<QDialog *>()->close();
    m_edit->setFocus();
    QTest::keyClick(m_edit, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_bar->isVisible());
    QVERIFY(field()->hasFocus());
}

void tst_TylFindBar::barKeysStayInTheBar()
{
    // Counts how often the application's own F3 action fires. It has the same key as the bar's
    // find next, which must win only while the focus is in the bar.
    int findNextTriggered = 0;
    auto *findNext = new QAction(m_window.get());
    findNext->setShortcut(Qt::Key_F3);
    m_window->addAction(findNext);
    connect(findNext, &QAction::triggered, this, [&] { ++findNextTriggered; });
    // A second field in the same window but outside the bar, to show where the bar's keys stop.
    auto *other = new QLineEdit(m_window->centralWidget());
    other->show();
    setText(QStringLiteral("x y x y x"));
    open();
    type(QStringLiteral("x"));
    press(Qt::Key_F3);
    QCOMPARE(selection(), qMakePair(4, 1));
    QCOMPARE(findNextTriggered, 0);
    // Elsewhere F3 is the application's, and the bar's mnemonics do nothing.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_F3);
    QCOMPARE(findNextTriggered, 1);
    QTest::keyClick(other, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(m_bar->options(), 0L);
    field()->setFocus();
    press(Qt::Key_C, Qt::AltModifier);
    QCOMPARE(m_bar->options(), Case);
}

void tst_TylFindBar::openFindTakesOneLineSelectionAsPattern()
{
    setText(QStringLiteral("a.b and a.b\nsecond line"));
    selectText(8, 11);
    open();
    QCOMPARE(m_bar->pattern(), QStringLiteral("a.b"));
    QCOMPARE(field()->selectedText(), QStringLiteral("a.b"));
    settle();
    QCOMPARE(status(), QStringLiteral("2 of 2"));
    press(Qt::Key_Escape);
    // Several lines: no pattern, but the range for "in selection".
    selectText(4, 20);
    // The selection runs from 4 to 20 over the line break, so the pattern of the previous search
    // stays. Within that range lies just the second "a.b", at 8, hence "1 of 1".
    open(Regex);
    QCOMPARE(m_bar->pattern(), QStringLiteral("a.b"));
    press(Qt::Key_S, Qt::AltModifier);
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 1"));
}

void tst_TylFindBar::historyIsSharedWithDialogs()
{
    setText(QStringLiteral("red green blue"));
    // Set before opening, as an application would hand over patterns used in its dialogs. Opening
    // must leave them as they are.
    m_bar->setHistory({QStringLiteral("green"), QStringLiteral("old")});
    open();
    QCOMPARE(m_bar->history(), (QStringList{QStringLiteral("green"), QStringLiteral("old")}));
    type(QStringLiteral("blue"));
    press(Qt::Key_Return);
    // Enter puts the pattern at the front of the history; typing alone had not been confirmed yet.
    QCOMPARE(m_bar->history(),
             (QStringList{QStringLiteral("blue"), QStringLiteral("green"), QStringLiteral("old")}));
    // The history does not disturb the search.
    QCOMPARE(m_bar->pattern(), QStringLiteral("blue"));
    QCOMPARE(selection(), qMakePair(10, 4));
    // Going through the history searches for the earlier pattern.
    press(Qt::Key_Down);
    // "green" is now second in the list, behind "blue", so Down is pressed twice.
    press(Qt::Key_Down);
    QTRY_COMPARE(m_bar->pattern(), QStringLiteral("green"));
    QCOMPARE(selection(), qMakePair(4, 5));
}

void tst_TylFindBar::controlsHaveNamesAndKeyTips()
{
    m_bar->setReplaceVisible(true);
    QVERIFY(!m_bar->accessibleName().isEmpty());
    const auto buttons = m_bar->findChildren<QToolButton *>();
    // A button added to the bar or removed from it needs a change here, and a tool tip that ends
    // with its key in brackets.
    QCOMPARE(buttons.size(), 11);
    for (const QToolButton *button : buttons) {
        QVERIFY2(button->toolTip().endsWith(QLatin1Char(')')), qPrintable(button->toolTip()));
        // Taken from the & in the button's text; buttons without one skip the check that the tool
        // tip names the same key.
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (!mnemonic.isEmpty())
            QVERIFY(button->toolTip().contains(mnemonic.toString(QKeySequence::NativeText)));
    }
    // The tool tip belongs to the combo box, the parent of the line edit.
    QVERIFY(field()->parentWidget()->toolTip().contains(QStringLiteral("Enter")));
}

void tst_TylFindBar::plainTextEditCompanion()
{
    m_window.reset();
    m_edit = nullptr;
    makeWindow(new QPlainTextEdit);
    setText(QStringLiteral("pear plum pear"));
    open();
    // The bar keeps the two kinds of editor apart: with a QPlainTextEdit attached, editor() is
    // null and plainTextEditor() is set.
    QVERIFY(!m_bar->editor());
    QVERIFY(m_bar->plainTextEditor());
    type(QStringLiteral("pear"));
    settle();
    QCOMPARE(status(), QStringLiteral("1 of 2"));
    QCOMPARE(markedStarts(QStringLiteral("pear")), (QList<int>{0, 10}));
    press(Qt::Key_Return);
    QCOMPARE(selection(), qMakePair(10, 4));
}

// Creates the application object and runs the slots. The moc output is included after it because
// the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_TylFindBar)
#include "tst_tylfindbar.moc"

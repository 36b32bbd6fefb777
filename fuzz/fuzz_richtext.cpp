// Drives a TylRichTextEdit through a sequence of operations read from the
// input: cursor moves and selections, typing and editing keys, every
// formatting, list, heading, rule and link operation, switching to plain text,
// loading HTML made of fragments, undo and redo. After every step:
// - every list has a level of at least 1, unless the last load brought it;
// - toCleanHtml() is toHtml() with the three corrections;
// - a list operation leaves the structure the step-by-step reference leaves;
// - undoing every step back to the last load or mode switch restores the
//   structure the document had then, and redoing them the one it has now.
//
// The operations are a table: a new one (a widget action, say) is one more
// row, decoding its arguments from the input with the Driver's helpers. The
// editor is a TylRichTextWidget with all its actions; its own steps and the
// oracle on its actions' states are in richtextwidgetsteps.h.

#include "cleanhtmlreference.h"
#include "documentstructure.h"
#include "fuzzinput.h"
#include "listreference.h"
#include "richtextwidgetsteps.h"

#include <tylrichtextedit.h>
#include <tylrichtextwidget.h>

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace
{
void check(bool condition, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_richtext: check on line %d failed\n", line);
    std::abort();
}
#define CHECK(condition) check(condition, __LINE__)

// The same, showing both structures when they differ.
void checkSame(const QStringList &found, const QStringList &expected, int line)
{
    if (found != expected) {
        std::fprintf(stderr, "found:\n%s\nexpected:\n%s\n", qPrintable(found.join(u'\n')),
                     qPrintable(expected.join(u'\n')));
    }
    check(found == expected, line);
}
#define CHECK_SAME(found, expected) checkSame(found, expected, __LINE__)

// Pieces of HTML that the toolkit's importer turns into lists, headings,
// rules, tables, links and odd indents, joined in the input's order.
const char *const htmlFragments[] = {
    "<p>",
    "</p>",
    "<ul>",
    "</ul>",
    "<ol>",
    "</ol>",
    "<li>",
    "</li>",
    "<h1>",
    "</h1>",
    "<h3>",
    "<b>",
    "</b>",
    "<i>",
    "<a href=\"",
    "\">",
    "</a>",
    "<hr>",
    "<br>",
    "<table><tr><td>",
    "</td><td>",
    "</td></tr></table>",
    "<img src=\"missing.png\">",
    "<ul type=\"square\">",
    "<ol style=\"-qt-list-indent: 0;\">",
    "<ul style=\"-qt-list-indent: 3;\">",
    "<ol style=\"-qt-list-indent: -2;\">",
    "<p style=\"-qt-paragraph-type:empty;\">",
    "<p style=\"-qt-block-indent:2;\">",
    "<p dir=\"rtl\" align=\"center\">",
    "word ",
    "two words",
    "\n",
    "&nbsp;",
    "<p style=\"-qt-paragraph-type:empty;\"></p>",
};

class Driver;
struct Operation
{
    const char *name;
    void (*run)(Driver &);
};

class Driver
{
public:
    explicit Driver(FuzzInput &input)
        : input(input)
    {
        editor.setCheckSpellingEnabled(false);
        actions = editor.createActions();
        editor.setActionsEnabled(true);
        // Laid out at this size, but never shown: a window per run costs more than the run.
        editor.resize(300, 200);
        startEpoch();
    }

    void run();

    // Helpers for the operations.
    FuzzInput &input;
    TylRichTextWidget editor{nullptr};
    QList<QAction *> actions;

    QTextDocument *document() { return editor.document(); }
    int position()
    {
        return qBound(0, input.index(document()->characterCount()),
                      document()->characterCount() - 1);
    }
    bool flag() { return input.byte() & 1; }
    QColor color()
    {
        const uint8_t kind = input.byte();
        return kind < 16 ? QColor() : QColor(QRgb(input.integer()));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&editor, &release);
    }
    QString html()
    {
        QString html;
        const int pieces = input.byte() % 48;
        for (int i = 0; i < pieces; ++i) {
            const uint8_t which = input.byte();
            html += which < std::size(htmlFragments) ? QString::fromUtf8(htmlFragments[which])
                                                     : input.string(6);
        }
        return html;
    }
    /**
     * Runs a list operation through the reference, undoes it, and runs it on
     * the editor, which must leave the same structure. (A copy of the document
     * would do, but the toolkit's clone() crashes on a document of one empty
     * list item.)
     */
    void listOperation(void (*onEditor)(TylRichTextEdit &, int),
                       void (*onReference)(QTextCursor, int), int argument)
    {
        const QStringList before = DocumentStructure::lines(document(), true);
        const int anchor = editor.textCursor().anchor();
        const int position = editor.textCursor().position();
        QTextCursor reference(document());
        reference.setPosition(anchor);
        reference.setPosition(position, QTextCursor::KeepAnchor);
        const int steps = document()->availableUndoSteps();
        onReference(reference, argument);
        const QStringList expected = DocumentStructure::lines(document(), true);
        if (document()->availableUndoSteps() != steps)
            document()->undo();
        CHECK_SAME(DocumentStructure::lines(document(), true), before);
        QTextCursor cursor(document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        onEditor(editor, argument);
        CHECK_SAME(DocumentStructure::lines(document(), true), expected);
    }
    /** After a load or a mode switch, which clear the undo history. */
    void startEpoch()
    {
        epoch = DocumentStructure::lines(document());
        loadedLevels.clear();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (const QTextList *list = block.textList())
                loadedLevels.insert(list->format().indent());
        }
    }

private:
    void checkAfterStep();
    void checkUndoHistory();

    QStringList epoch;
    QSet<int> loadedLevels;
};

int clampedStyle(int style)
{
    return int(qBound(qint64(INT_MIN), -qint64(style), qint64(INT_MAX)));
}

const Operation operations[] = {
    {"place cursor",
     [](Driver &d) {
         QTextCursor cursor(d.document());
         const int anchor = d.position();
         cursor.setPosition(anchor);
         cursor.setPosition(d.flag() ? d.position() : anchor, QTextCursor::KeepAnchor);
         d.editor.setTextCursor(cursor);
     }},
    {"type",
     [](Driver &d) {
         const QString text = d.input.string(8);
         for (QChar c : text)
             d.key(Qt::Key_A, Qt::NoModifier, QString(c));
     }},
    {"key",
     [](Driver &d) {
         static const int keys[] = {Qt::Key_Tab,    Qt::Key_Backspace, Qt::Key_Delete,
                                    Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Left,
                                    Qt::Key_Right,  Qt::Key_Up,        Qt::Key_Down,
                                    Qt::Key_Home,   Qt::Key_End,       Qt::Key_Backtab};
         const uint8_t which = d.input.byte();
         d.key(keys[which % std::size(keys)], which & 0x80 ? Qt::ShiftModifier : Qt::NoModifier);
     }},
    {"bold", [](Driver &d) { d.editor.setTextBold(d.flag()); }},
    {"italic", [](Driver &d) { d.editor.setTextItalic(d.flag()); }},
    {"underline", [](Driver &d) { d.editor.setTextUnderline(d.flag()); }},
    {"strike-out", [](Driver &d) { d.editor.setTextStrikeOut(d.flag()); }},
    {"foreground", [](Driver &d) { d.editor.setTextForegroundColor(d.color()); }},
    {"background", [](Driver &d) { d.editor.setTextBackgroundColor(d.color()); }},
    {"family", [](Driver &d) { d.editor.setFontFamily(d.input.string(8)); }},
    {"size", [](Driver &d) { d.editor.setFontSize(d.input.index(100)); }},
    {"font",
     [](Driver &d) {
         QFont font(d.input.string(6), d.input.byte() % 40);
         font.setBold(d.flag());
         d.editor.setFont(font);
     }},
    {"superscript", [](Driver &d) { d.editor.setTextSuperScript(d.flag()); }},
    {"subscript", [](Driver &d) { d.editor.setTextSubScript(d.flag()); }},
    {"align",
     [](Driver &d) {
         switch (d.input.byte() % 4) {
         case 0:
             return d.editor.alignLeft();
         case 1:
             return d.editor.alignCenter();
         case 2:
             return d.editor.alignRight();
         default:
             return d.editor.alignJustify();
         }
     }},
    {"direction",
     [](Driver &d) { d.flag() ? d.editor.makeRightToLeft() : d.editor.makeLeftToRight(); }},
    {"heading", [](Driver &d) { d.editor.setHeadingLevel(d.input.index(8)); }},
    {"rule", [](Driver &d) { d.editor.insertHorizontalRule(); }},
    {"list style",
     [](Driver &d) {
         d.listOperation([](TylRichTextEdit &e, int index) { e.setListStyle(index); },
                         [](QTextCursor c, int index) {
                             ListReference::applyListStyle(c, clampedStyle(index));
                         },
                         d.input.index(10));
     }},
    {"indent more",
     [](Driver &d) {
         d.listOperation([](TylRichTextEdit &e, int) { e.indentListMore(); },
                         [](QTextCursor c, int) { ListReference::changeLevel(c, +1); }, 0);
     }},
    {"indent less",
     [](Driver &d) {
         d.listOperation([](TylRichTextEdit &e, int) { e.indentListLess(); },
                         [](QTextCursor c, int) { ListReference::changeLevel(c, -1); }, 0);
     }},
    {"link",
     [](Driver &d) {
         const QString url = d.flag() ? QString() : d.html();
         d.editor.updateLink(url, d.input.string(6));
     }},
    {"read link",
     [](Driver &d) {
         const QString text = d.editor.currentLinkText();
         d.editor.selectLinkText();
         CHECK(d.editor.textCursor().selectedText() == text);
     }},
    {"plain text",
     [](Driver &d) {
         // Only a switch from rich mode replaces the document, and with it the history.
         const bool switching = d.editor.textMode() == TylRichTextEdit::RichTextMode;
         d.editor.switchToPlainText();
         if (switching)
             d.startEpoch();
     }},
    {"load",
     [](Driver &d) {
         d.editor.setTextOrHtml(d.html());
         d.startEpoch();
     }},
    {"undo", [](Driver &d) { d.editor.undo(); }},
    {"redo", [](Driver &d) { d.editor.redo(); }},
    {"rich mode", [](Driver &d) { d.editor.enableRichTextMode(); }},
    {"save and load",
     [](Driver &d) {
         d.editor.setTextOrHtml(d.editor.textOrHtml());
         d.startEpoch();
     }},
    {"action", WidgetSteps::triggerAction<Driver>},
    {"painter", WidgetSteps::paint<Driver>},
    {"support", WidgetSteps::changeSupport<Driver>},
    {"enable", WidgetSteps::enableActions<Driver>},
    {"read only", WidgetSteps::switchReadOnly<Driver>},
};

// FUZZ_RICHTEXT_TRACE=1 shows each step and the paragraphs it leaves, to read a finding.
void Driver::run()
{
    static const bool trace = qEnvironmentVariableIsSet("FUZZ_RICHTEXT_TRACE");
    for (int steps = 0; steps < 32 && !input.atEnd(); ++steps) {
        const Operation &operation = operations[input.byte() % std::size(operations)];
        operation.run(*this);
        if (trace) {
            std::fprintf(stderr, "%s:\n  %s\n", operation.name,
                         qPrintable(DocumentStructure::lines(document()).join(u"\n  ")));
        }
        WidgetSteps::checkActionStates(editor, actions, operation.name);
        checkAfterStep();
        // The undo walk of the checks changes formats under a cursor that stays
        // put; an application updates the actions after an undo, and so does this.
        editor.updateActionStates();
    }
}

void Driver::checkAfterStep()
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList())
            CHECK(list->format().indent() >= 1 || loadedLevels.contains(list->format().indent()));
    }
    CHECK(editor.toCleanHtml() == CleanHtmlReference::corrected(editor.toHtml()));
    checkUndoHistory();
}

void Driver::checkUndoHistory()
{
    const QStringList now = DocumentStructure::lines(document());
    const QTextCursor cursor = editor.textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    int undone = 0;
    for (; document()->isUndoAvailable(); ++undone)
        document()->undo();
    CHECK_SAME(DocumentStructure::lines(document()), epoch);
    for (int i = 0; i < undone; ++i)
        document()->redo();
    CHECK_SAME(DocumentStructure::lines(document()), now);
    QTextCursor back(document());
    back.setPosition(qMin(anchor, document()->characterCount() - 1));
    back.setPosition(qMin(position, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    editor.setTextCursor(back);
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Never destroyed: at exit the toolkit's own statics may already be gone.
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    new QApplication(appArgc, appArgv);
    // Fonts, styles and the platform are set up once here, not inside a run,
    // where their lasting caches would look like leaks.
    TylRichTextEdit warmUp;
    warmUp.setHtml(
        QStringLiteral("<h1>Warm</h1><ul><li><b>up</b> <a href=\"x\">x</a></li></ul><hr>"));
    warmUp.show();
    TylRichTextWidget widget(nullptr);
    widget.createActions();
    QColorDialog colors(&widget);
    colors.show();
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    {
        Driver driver(input);
        driver.run();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

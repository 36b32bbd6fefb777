// TylRichTextWidget with all of its actions against the same work without
// them, on a rich document of about 1 MB: one keystroke with its repaint
// (against a plain QTextEdit), the state update after one cursor move, and
// select-all + bold through the action (against TylRichTextEdit::setTextBold).
#include <tylrichtextedit.h>
#include <tylrichtextwidget.h>

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

#include <chrono>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

const qsizetype documentSize = 1 << 20;

// Headings, bold, italic and coloured runs, links and nested lists, repeated
// until the text holds about documentSize characters.
const QString &richHtml()
{
    static const QString html = [] {
        const QString unit = QStringLiteral(
            "<h2>Section heading</h2>"
            "<p>Plain words come first, then <b>bold words</b>, <i>italic words</i> and "
            "<span style=\"color:#aa0000\">a coloured run</span> with "
            "<a href=\"https://example.org/\">a link</a> in the middle of the line.</p>"
            "<ul><li>first item of the list</li><li>second item<ul><li>nested item one</li>"
            "<li>nested item two</li></ul></li><li>third item of the list</li></ul>"
            "<p align=\"center\">A centred paragraph of ordinary text that closes the unit.</p>");
        QTextDocument probe;
        probe.setHtml(unit);
        const qsizetype unitText = probe.characterCount();
        QString all;
        for (qsizetype text = 0; text < documentSize; text += unitText)
            all += unit;
        return all;
    }();
    return html;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void settleLayout(QTextEdit &edit)
{
    edit.document()->documentLayout()->documentSize();
}

// An application window: the actions in a menu and a tool bar, as the demo has them.
struct Window
{
    explicit Window(QTextEdit *edit, const QList<QAction *> &actions = {})
    {
        window.setCentralWidget(edit);
        if (!actions.isEmpty()) {
            window.menuBar()->addMenu(QStringLiteral("Format"))->addActions(actions);
            window.addToolBar(QStringLiteral("Format"))->addActions(actions);
        }
        window.resize(1000, 700);
        window.show();
        QCoreApplication::processEvents();
    }
    QMainWindow window;
};

// The same document, shown, with the cursor in the middle of a bold run.
void load(QTextEdit &edit)
{
    if (auto *rich = qobject_cast<TylRichTextEdit *>(&edit)) {
        rich->setCheckSpellingEnabled(false);
        rich->setTextOrHtml(richHtml());
    } else {
        edit.setHtml(richHtml());
    }
    settleLayout(edit);
    QTextCursor cursor =
        edit.document()->find(QStringLiteral("bold words"), edit.document()->characterCount() / 2);
    cursor.setPosition(cursor.selectionStart() + 3);
    edit.setTextCursor(cursor);
    edit.setFocus();
    QCoreApplication::processEvents();
}

std::unique_ptr<TylRichTextWidget> widgetWithActions(QList<QAction *> *actions)
{
    auto widget = std::make_unique<TylRichTextWidget>(nullptr);
    *actions = widget->createActions();
    widget->setActionsEnabled(true);
    return widget;
}

void typeOneKey(benchmark::State &state, QTextEdit &edit)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(&edit, Qt::Key_X);
        edit.viewport()->repaint();
        state.SetIterationTime(seconds(start, Clock::now()));
    }
}

void BM_Keystroke_RichTextWidget(benchmark::State &state)
{
    QList<QAction *> actions;
    auto widget = widgetWithActions(&actions);
    Window window(widget.release(), actions);
    load(*static_cast<QTextEdit *>(window.window.centralWidget()));
    typeOneKey(state, *static_cast<QTextEdit *>(window.window.centralWidget()));
}

void BM_Keystroke_QTextEdit(benchmark::State &state)
{
    auto *edit = new QTextEdit;
    Window window(edit);
    load(*edit);
    typeOneKey(state, *edit);
}

// Moves between a bold list item and a plain centred paragraph, so that every
// update changes the bold, alignment and list states; or within one run, so
// that none does.
void moveCursor(benchmark::State &state, QTextEdit &edit, bool acrossFormats)
{
    QTextDocument *document = edit.document();
    const int middle = document->characterCount() / 2;
    QTextCursor there = document->find(
        acrossFormats ? QStringLiteral("centred paragraph") : QStringLiteral("bold words"), middle);
    QTextCursor here = document->find(QStringLiteral("bold words"), middle);
    here.setPosition(here.selectionStart() + 3);
    there.setPosition(there.selectionStart() + 5);
    bool forth = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        edit.setTextCursor(forth ? there : here);
        state.SetIterationTime(seconds(start, Clock::now()));
        forth = !forth;
    }
}

void BM_CursorMove_WithActions(benchmark::State &state)
{
    QList<QAction *> actions;
    auto widget = widgetWithActions(&actions);
    Window window(widget.get(), actions);
    load(*widget);
    moveCursor(state, *widget, state.range(0));
    window.window.takeCentralWidget();
}

void BM_CursorMove_WithoutActions(benchmark::State &state)
{
    auto widget = std::make_unique<TylRichTextWidget>(nullptr);
    Window window(widget.get());
    load(*widget);
    moveCursor(state, *widget, state.range(0));
    window.window.takeCentralWidget();
}

// The update alone, as the application may call it, after the cursor moved.
void BM_UpdateActionStates(benchmark::State &state)
{
    QList<QAction *> actions;
    auto widget = widgetWithActions(&actions);
    Window window(widget.get(), actions);
    load(*widget);
    for (auto _ : state) {
        const auto start = Clock::now();
        widget->updateActionStates();
        state.SetIterationTime(seconds(start, Clock::now()));
    }
    window.window.takeCentralWidget();
}

// Bold on and off in turn, so that every iteration changes the whole text.
template<typename Toggle>
void selectAllAndToggleBold(benchmark::State &state, QTextEdit &edit, Toggle toggle)
{
    bool bold = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        edit.selectAll();
        toggle(bold);
        settleLayout(edit);
        state.SetIterationTime(seconds(start, Clock::now()));
        bold = !bold;
    }
}

void BM_SelectAllBold_Action(benchmark::State &state)
{
    QList<QAction *> actions;
    auto widget = widgetWithActions(&actions);
    Window window(widget.get(), actions);
    load(*widget);
    QAction *boldAction = nullptr;
    for (QAction *action : std::as_const(actions)) {
        if (action->objectName() == QLatin1String("format_text_bold"))
            boldAction = action;
    }
    selectAllAndToggleBold(state, *widget, [boldAction](bool bold) {
        boldAction->setChecked(!bold);
        boldAction->trigger();
    });
    window.window.takeCentralWidget();
}

void BM_SelectAllBold_SetTextBold(benchmark::State &state)
{
    auto edit = std::make_unique<TylRichTextEdit>();
    Window window(edit.get());
    load(*edit);
    selectAllAndToggleBold(state, *edit, [&edit](bool bold) { edit->setTextBold(bold); });
    window.window.takeCentralWidget();
}
}

BENCHMARK(BM_Keystroke_RichTextWidget)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_QTextEdit)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorMove_WithActions)
    ->ArgName("acrossFormats")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorMove_WithoutActions)
    ->ArgName("acrossFormats")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateActionStates)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectAllBold_Action)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_SelectAllBold_SetTextBold)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

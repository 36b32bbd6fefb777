// The rich text editor's list operations, clean HTML, character formatting and
// typing, each against the least the toolkit must do for the same result, in
// the same process: the same final structure made directly on a plain
// QTextEdit holding the same document. Every timing of a document change runs
// until the document is laid out again. Each benchmark reports the ratio of
// the editor's time to the direct time as the counter "ratio".
#include "cleanhtmlreference.h"
#include "documentstructure.h"
#include "listreference.h"

#include <tylrichtextedit.h>

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The toolkit lays a large change out lazily from a timer unless something
// needs a position further down; both sides are timed until the document is
// laid out again, so deferred work is not counted as saved.
void settleLayout(QTextEdit &edit)
{
    edit.document()->documentLayout()->documentSize();
}

void show(QTextEdit &edit)
{
    edit.resize(800, 600);
    edit.show();
    QCoreApplication::processEvents();
    settleLayout(edit);
}

// Seven items a group, nested three deep; every level-1 item in one list, the
// items under each level-1 (level-2) item in one list, and so on, as the
// editor's own regrouping leaves them.
constexpr int groupSize = 7;
constexpr int groupLevels[groupSize] = {1, 2, 3, 3, 2, 1, 1};
enum GroupItem { FirstOfGroup, NestedWithChildren, LastNested = 4, ShallowLeaf = 6 };

QString listHtml(int items)
{
    QString html = QStringLiteral("<ol>");
    int level = 1;
    for (int i = 0; i < items; ++i) {
        const int wanted = groupLevels[i % groupSize];
        for (; level < wanted; ++level)
            html += level == 1 ? QStringLiteral("<ul type=\"circle\">") : QStringLiteral("<ul>");
        for (; level > wanted; --level)
            html += QStringLiteral("</li></ul>");
        if (i > 0 && groupLevels[(i - 1) % groupSize] >= wanted)
            html += QStringLiteral("</li>");
        html += QStringLiteral("<li>item %1 with <b>some</b> <i>text</i>").arg(i);
    }
    for (; level > 1; --level)
        html += QStringLiteral("</li></ul>");
    return html + QStringLiteral("</li></ol>");
}

// Headings, bold and italic runs, links, empty paragraphs and lists nested three deep.
QString richHtml(qsizetype size)
{
    QString html;
    for (int section = 0; html.size() < size * 3; ++section) {
        html += QStringLiteral("<h2>Section %1</h2><p>Plain text with <b>bold words</b>, "
                               "<i>italic words</i> and <a href=\"http://example.org/%1\">a "
                               "link</a> in it, long enough to wrap once in the window.</p><p></p>")
                    .arg(section);
        html += QStringLiteral("<ul><li>one<ul><li>two<ul><li>three</li><li>three "
                               "again</li></ul></li></ul></li><li>one again</li></ul><p></p>");
    }
    QTextDocument probe;
    probe.setHtml(html);
    // Trimmed to about the size asked for, in characters of text.
    QTextCursor cursor(&probe);
    cursor.setPosition(int(qMin<qsizetype>(size, probe.characterCount() - 1)));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return probe.toHtml();
}

/**
 * A TylRichTextEdit and a plain QTextEdit holding the same document. The
 * document loaded second is measurably slower to edit, its memory lying
 * elsewhere; @p plainFirst loads it first.
 */
struct Pair
{
    explicit Pair(const QString &html, bool plainFirst = false)
    {
        editor.setCheckSpellingEnabled(false);
        if (plainFirst)
            plain.setHtml(html);
        editor.setTextOrHtml(html);
        if (!plainFirst)
            plain.setHtml(html);
        show(editor);
        show(plain);
        editor.document()->clearUndoRedoStacks();
        plain.document()->clearUndoRedoStacks();
    }
    TylRichTextEdit editor;
    QTextEdit plain;
};

Pair &listPair(int items)
{
    static std::map<int, std::unique_ptr<Pair>> pairs;
    auto &pair = pairs[items];
    if (!pair)
        pair = std::make_unique<Pair>(listHtml(items));
    return *pair;
}

Pair &richPair(qsizetype size, bool plainFirst = false)
{
    static std::map<std::pair<qsizetype, bool>, std::unique_ptr<Pair>> pairs;
    auto &pair = pairs[{size, plainFirst}];
    if (!pair)
        pair = std::make_unique<Pair>(richHtml(size), plainFirst);
    return *pair;
}

void placeAt(QTextEdit &edit, int block)
{
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(block)));
}

void sendKey(QWidget *widget, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}

/** One list operation: the editor's way, and the same result made directly. */
struct ListOperation
{
    GroupItem item;
    std::function<void(TylRichTextEdit &)> editor;
    std::function<void(QTextEdit &, const QTextBlock &)> direct;
};

QTextList *levelOneList(QTextDocument *document)
{
    return document->begin().textList();
}

void nestUnderPrevious(QTextEdit &, const QTextBlock &block)
{
    QTextListFormat format = block.textList()->format();
    format.setIndent(2);
    QTextCursor(block).createList(format);
}

void joinLevelOne(QTextEdit &edit, const QTextBlock &block)
{
    levelOneList(edit.document())->add(block);
}

void styleLevelOne(QTextEdit &edit, int index)
{
    QTextList *list = levelOneList(edit.document());
    QTextListFormat format = list->format();
    format.setStyle(QTextListFormat::Style(-index));
    list->setFormat(format);
}

void leaveList(QTextEdit &, const QTextBlock &block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setObjectIndex(-1);
    format.setIndent(0);
    QTextCursor(block).setBlockFormat(format);
}

std::map<std::string, ListOperation> listOperations()
{
    std::map<std::string, ListOperation> operations = {
        {"Tab", {ShallowLeaf, [](auto &e) { sendKey(&e, Qt::Key_Tab); }, nestUnderPrevious}},
        {"IndentMore", {ShallowLeaf, [](auto &e) { e.indentListMore(); }, nestUnderPrevious}},
        {"IndentLess", {NestedWithChildren, [](auto &e) { e.indentListLess(); }, joinLevelOne}},
        {"Backspace", {LastNested, [](auto &e) { sendKey(&e, Qt::Key_Backspace); }, joinLevelOne}},
        {"Style0", {ShallowLeaf, [](auto &e) { e.setListStyle(0); }, leaveList}},
    };
    for (int index = 1; index <= 8; ++index) {
        operations["Style" + std::to_string(index)] = {
            ShallowLeaf, [index](auto &e) { e.setListStyle(index); },
            [index](QTextEdit &edit, const QTextBlock &) { styleLevelOne(edit, index); }};
    }
    return operations;
}

int middleItem(int items, GroupItem item)
{
    return (items / groupSize / 2) * groupSize + item;
}

// The two sides must leave the same structure, and their undo the document they started from.
bool sameResult(Pair &pair, const ListOperation &operation, int block)
{
    const QStringList before = DocumentStructure::lines(pair.plain.document());
    placeAt(pair.editor, block);
    operation.editor(pair.editor);
    QTextCursor cursor(pair.plain.document()->findBlockByNumber(block));
    cursor.beginEditBlock();
    operation.direct(pair.plain, pair.plain.document()->findBlockByNumber(block));
    cursor.endEditBlock();
    const bool same = DocumentStructure::lines(pair.editor.document())
        == DocumentStructure::lines(pair.plain.document());
    pair.editor.undo();
    pair.plain.undo();
    return same && DocumentStructure::lines(pair.editor.document()) == before
        && DocumentStructure::lines(pair.plain.document()) == before;
}

// Kept apart so that an instruction count can be restricted to each side
// (callgrind --toggle-collect=*boldThroughEditor* and *mergeDirectly*, and so
// on for the undo, for typing and for the list operations). The compiler must
// not fold the two sides of a pair into one function where their code is the same.
#if defined(Q_CC_GNU) && !defined(Q_CC_CLANG)
#    define MEASURED __attribute__((noinline, noipa))
#else
#    define MEASURED Q_NEVER_INLINE
#endif

MEASURED void undoThroughEditor(QTextEdit &edit)
{
    edit.undo();
    settleLayout(edit);
}

MEASURED void undoDirectly(QTextEdit &edit)
{
    edit.undo();
    settleLayout(edit);
}

MEASURED void listOperationThroughEditor(const ListOperation &operation, TylRichTextEdit &editor)
{
    operation.editor(editor);
    settleLayout(editor);
}

MEASURED void listOperationDirectly(const ListOperation &operation, QTextEdit &plain,
                                    const QTextBlock &target)
{
    QTextCursor cursor(target);
    cursor.beginEditBlock();
    operation.direct(plain, target);
    cursor.endEditBlock();
    settleLayout(plain);
}

void BM_ListOperation(benchmark::State &state, const std::string &name)
{
    const ListOperation operation = listOperations().at(name);
    const int items = int(state.range(0));
    Pair &pair = listPair(items);
    const int block = middleItem(items, operation.item);
    if (!sameResult(pair, operation, block))
        return state.SkipWithError("the editor and the direct edit differ");
    double editorTime = 0, directTime = 0, editorUndo = 0, directUndo = 0;
    for (auto _ : state) {
        placeAt(pair.editor, block);
        auto start = Clock::now();
        listOperationThroughEditor(operation, pair.editor);
        auto done = Clock::now();
        editorTime += milliseconds(start, done);
        undoThroughEditor(pair.editor);
        editorUndo += milliseconds(done, Clock::now());

        const QTextBlock target = pair.plain.document()->findBlockByNumber(block);
        placeAt(pair.plain, block);
        start = Clock::now();
        listOperationDirectly(operation, pair.plain, target);
        done = Clock::now();
        directTime += milliseconds(start, done);
        undoDirectly(pair.plain);
        directUndo += milliseconds(done, Clock::now());
        state.SetIterationTime((editorTime + directTime) / 1000);
    }
    const double runs = double(state.iterations());
    state.counters["editor_ms"] = editorTime / runs;
    state.counters["direct_ms"] = directTime / runs;
    state.counters["ratio"] = editorTime / directTime;
    state.counters["undo_ratio"] = editorUndo / directUndo;
}

// The operations written out step by step on the toolkit's calls, for scale.
void BM_ListOperationStepByStep(benchmark::State &state, const std::string &name)
{
    const int items = int(state.range(0));
    Pair &pair = listPair(items);
    const int block = middleItem(items, listOperations().at(name).item);
    for (auto _ : state) {
        placeAt(pair.plain, block);
        const auto start = Clock::now();
        const QTextCursor cursor = pair.plain.textCursor();
        if (name == "IndentLess")
            ListReference::changeLevel(cursor, -1);
        else if (name == "IndentMore")
            ListReference::changeLevel(cursor, +1);
        else
            ListReference::applyListStyle(cursor, -4);
        settleLayout(pair.plain);
        state.SetIterationTime(milliseconds(start, Clock::now()) / 1000);
        pair.plain.undo();
        settleLayout(pair.plain);
    }
}

void BM_CleanHtml(benchmark::State &state)
{
    TylRichTextEdit &editor = richPair(state.range(0)).editor;
    if (editor.toCleanHtml() != CleanHtmlReference::corrected(editor.toHtml()))
        return state.SkipWithError("the clean HTML differs from the corrected HTML");
    double clean = 0, html = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(editor.toCleanHtml());
        auto done = Clock::now();
        clean += milliseconds(start, done);
        benchmark::DoNotOptimize(editor.toHtml());
        html += milliseconds(done, Clock::now());
        state.SetIterationTime((clean + html) / 1000);
    }
    state.counters["characters"] = editor.document()->characterCount();
    state.counters["clean_ms"] = clean / double(state.iterations());
    state.counters["html_ms"] = html / double(state.iterations());
    state.counters["ratio"] = clean / html;
}

MEASURED void boldThroughEditor(TylRichTextEdit &editor)
{
    editor.selectAll();
    editor.setTextBold(true);
    settleLayout(editor);
}

MEASURED void mergeDirectly(QTextEdit &plain)
{
    plain.selectAll();
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    plain.mergeCurrentCharFormat(format);
    settleLayout(plain);
}

void BM_SelectAllBold(benchmark::State &state)
{
    Pair &pair = richPair(state.range(0));
    double editor = 0, direct = 0, editorUndo = 0, directUndo = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        boldThroughEditor(pair.editor);
        auto done = Clock::now();
        editor += milliseconds(start, done);
        undoThroughEditor(pair.editor);
        editorUndo += milliseconds(done, Clock::now());
        start = Clock::now();
        mergeDirectly(pair.plain);
        done = Clock::now();
        direct += milliseconds(start, done);
        undoDirectly(pair.plain);
        directUndo += milliseconds(done, Clock::now());
        state.SetIterationTime((editor + direct) / 1000);
    }
    state.counters["editor_ms"] = editor / double(state.iterations());
    state.counters["direct_ms"] = direct / double(state.iterations());
    state.counters["ratio"] = editor / direct;
    state.counters["undo_ratio"] = editorUndo / directUndo;
}

MEASURED void typeIntoEditor(QTextEdit &editor)
{
    sendKey(&editor, Qt::Key_X, QStringLiteral("x"));
    settleLayout(editor);
}

MEASURED void typeDirectly(QTextEdit &plain)
{
    sendKey(&plain, Qt::Key_X, QStringLiteral("x"));
    settleLayout(plain);
}

// A letter typed in the middle of the document, in a paragraph or in a list
// item, on two pairs of documents loaded in either order.
void BM_Keystroke(benchmark::State &state)
{
    Pair *pairs[] = {&richPair(state.range(0)), &richPair(state.range(0), true)};
    const QString marker =
        state.range(1) ? QStringLiteral("three again") : QStringLiteral("wrap once");
    auto typeInto = [&](QTextEdit &edit, void (*type)(QTextEdit &)) {
        const int at =
            edit.document()->find(marker, edit.document()->characterCount() / 2).selectionStart();
        QTextCursor cursor(edit.document());
        cursor.setPosition(at);
        edit.setTextCursor(cursor);
        const auto start = Clock::now();
        type(edit);
        const double time = milliseconds(start, Clock::now());
        edit.undo();
        settleLayout(edit);
        return time;
    };
    double editor = 0, direct = 0;
    for (auto _ : state) {
        for (Pair *pair : pairs) {
            editor += typeInto(pair->editor, typeIntoEditor);
            direct += typeInto(pair->plain, typeDirectly);
        }
        state.SetIterationTime((editor + direct) / 1000);
    }
    state.counters["editor_ms"] = editor / double(2 * state.iterations());
    state.counters["direct_ms"] = direct / double(2 * state.iterations());
    state.counters["ratio"] = editor / direct;
}

const bool registered = [] {
    for (const auto &[name, operation] : listOperations()) {
        benchmark::RegisterBenchmark(("BM_ListOperation/" + name).c_str(), BM_ListOperation, name)
            ->Arg(10000)
            ->Arg(50000)
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const char *name : {"IndentLess", "IndentMore", "Style4"}) {
        benchmark::RegisterBenchmark((std::string("BM_ListOperationStepByStep/") + name).c_str(),
                                     BM_ListOperationStepByStep, std::string(name))
            ->Arg(1000)
            ->Arg(4000)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
}

BENCHMARK(BM_CleanHtml)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllBold)
    ->Arg(1 << 20)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke)
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

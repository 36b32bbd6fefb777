// Replace-all and find-next walks through TylTextEdit against the same work
// done by hand with QTextCursor / QTextDocument::find.
#include <tylfind.h>
#include <tylfinddialog.h>
#include <tylreplace.h>
#include <tylreplacedialog.h>
#include <tyltextedit.h>

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTextDocument>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

const QString pattern = QStringLiteral("the");
const QString replacement = QStringLiteral("THE!");
const QString shorterReplacement = QStringLiteral("t");

class BenchEdit : public TylTextEdit
{
public:
    using TylTextEdit::slotDoFind;
    using TylTextEdit::slotDoReplace;
    using TylTextEdit::slotFind;
    using TylTextEdit::slotFindNext;
    using TylTextEdit::slotReplace;
};

// One paragraph of 100 characters with a single match at its start.
QString makeDocument(qsizetype size)
{
    // Built once and shared by every call. The three letters of the pattern plus the filler come
    // to 103 characters, so resize() cuts the text to 99, and the newline makes 100. The dots are
    // padding that appears only if the filler is made shorter than that.
    static const QString paragraph = [] {
        QString text = pattern
            + QStringLiteral(" lorem ipsum dolor sit amet, consectetur adipiscing "
                             "elit, sed do eiusmod tempor incididunt ut labore");
        text.resize(99, QLatin1Char('.'));
        return text + QLatin1Char('\n');
    }();
    QString text;
    text.reserve(size);
    // Only whole paragraphs are added, so the result may fall short of the size: 256 << 10 is
    // 262144, which gives 2621 paragraphs or 262100 characters. A size below 100 gives an empty
    // text.
    while (text.size() + paragraph.size() <= size)
        text += paragraph;
    return text;
}

// Collects the match offsets in ascending order, which replaceAllByHand() needs for its running
// shift. Benchmarks call it before their timed part, so the search is not in the hand-made
// replace's time.
QList<int> matchPositions(const QString &text)
{
    QList<int> positions;
    for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern, at + 1))
        positions << int(at);
    return positions;
}

/**
 * Closes the final message box as soon as it shows; notes when that was,
 * after running @p whenShown (the work the box's own cost must not hide).
 */
class FinalMessageCloser
{
public:
    // Needs a running event loop to work, such as the nested one of a modal box. Whatever
    // whenShown captures by reference must outlive this object.
    explicit FinalMessageCloser(std::function<void()> whenShown = {})
    {
        // With an interval of 0 the timer fires on each pass of the event loop, so the box is
        // noticed almost at once. Passes without a modal widget return early and leave the timer
        // running.
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, whenShown] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Runs before the clock is read, so this work counts in the measured time while
            // closing the box does not.
            if (whenShown)
                whenShown();
            shownAt = Clock::now();
            // Stopped before the box is closed, so that shownAt is stamped only once.
            timer.stop();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer.start();
    }
    // Stays at the clock's epoch until a box was seen; BM_FindWalk_Editor compares against that
    // default to tell whether its walk has ended.
    Clock::time_point shownAt;

private:
    QTimer timer;
};

// The toolkit lays a large change out lazily from a timer unless something
// needs a position further down; both sides are timed until the document is
// laid out again, so deferred work is not counted as saved.
void settleLayout(QTextEdit &edit)
{
    // Called for its side effect: asking for the full size makes the layout finish down to the
    // last paragraph. The result is not needed.
    edit.document()->documentLayout()->documentSize();
}

// Shows the editor at a fixed size, so both sides wrap lines at the same widget width, then works
// off pending events and the first layout before a caller starts its clock.
void prepare(QTextEdit &edit, const QString &text)
{
    edit.resize(800, 600);
    edit.show();
    edit.setPlainText(text);
    QCoreApplication::processEvents();
    settleLayout(edit);
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Tells the combo boxes apart by their content, so the dialog's pattern must be set first: the box
// holding it is skipped and other editable ones receive the replacement.
void setReplacementText(TylReplaceDialog *dialog, const QString &with)
{
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        if (combo->isEditable() && combo->currentText() != pattern)
            combo->setEditText(with);
    }
}

void replaceAllThroughEditor(BenchEdit &edit, Clock::time_point *done,
                             const QString &with = replacement)
{
    edit.slotReplace();
    auto *dialog = edit.findChild<TylReplaceDialog *>();
    dialog->setPattern(pattern);
    setReplacementText(dialog, with);
    // No option is set, not even MatchCase. The generated text has the pattern in lower case only,
    // so the matches are still those of the case-sensitive matchPositions().
    dialog->setOptions(0);
    // Must exist before slotDoReplace(), since shownAt is read as soon as that call returns. The
    // layout is settled inside the callback, so the editor's time includes it.
    FinalMessageCloser closer([&edit] { settleLayout(edit); });
    edit.slotDoReplace();
    *done = closer.shownAt;
}

void replaceAllByHand(QTextEdit &edit, const QList<int> &positions,
                      const QString &with = replacement)
{
    edit.viewport()->setUpdatesEnabled(false);
    QTextCursor cursor(edit.document());
    // The edit block makes all the replacements one undo step, which is why a single undo() in
    // BM_UndoReplaceAll_QTextCursor reverts them all.
    cursor.beginEditBlock();
    // The positions refer to the unchanged text, so each is moved by the growth so far. With
    // "THE!" for "the" the shift rises by 1 per match: 0, 100, 200 become 0, 101, 202. With "t" it
    // falls by 2: 0, 98, 196.
    int shift = 0;
    for (int position : positions) {
        cursor.setPosition(position + shift);
        // KeepAnchor selects the match, and insertText() then replaces the selection.
        cursor.setPosition(position + shift + int(pattern.size()), QTextCursor::KeepAnchor);
        cursor.insertText(with);
        shift += int(with.size() - pattern.size());
    }
    cursor.endEditBlock();
    edit.viewport()->setUpdatesEnabled(true);
    edit.viewport()->update();
}

// The editor's replace-all and the same replacements made by hand, one after
// the other in each iteration: the time is the editor's, and the counters
// give both and their ratio from the same run.
void BM_ReplaceAll_EditorAgainstQTextCursor(benchmark::State &state, const QString &with)
{
    const QString text = makeDocument(state.range(0));
    const QList<int> positions = matchPositions(text);
    double editorTime = 0;
    double cursorTime = 0;
    for (auto _ : state) {
        // Declared outside the inner block so that the first editor is destroyed before the second
        // is created, and the two never exist together.
        double editorSeconds = 0;
        {
            BenchEdit edit;
            prepare(edit, text);
            // The clock starts before the replace dialog is opened and filled, so that is part of
            // the editor's figure.
            const auto start = Clock::now();
            Clock::time_point done;
            replaceAllThroughEditor(edit, &done, with);
            editorSeconds = seconds(start, done);
        }
        QTextEdit edit;
        prepare(edit, text);
        const auto start = Clock::now();
        replaceAllByHand(edit, positions, with);
        settleLayout(edit);
        cursorTime += seconds(start, Clock::now());
        editorTime += editorSeconds;
        state.SetIterationTime(editorSeconds);
    }
    state.counters["matches"] = double(positions.size());
    state.counters["editor_ms"] =
        benchmark::Counter(editorTime * 1000, benchmark::Counter::kAvgIterations);
    state.counters["qtextcursor_ms"] =
        benchmark::Counter(cursorTime * 1000, benchmark::Counter::kAvgIterations);
    // A quotient of the two sums, so the iteration count cancels out and no averaging flag is
    // needed: 60 ms against 30 ms over three iterations gives 2, as 20 against 10 would.
    state.counters["ratio"] = cursorTime > 0 ? editorTime / cursorTime : 0;
}

// The engine's share: the same replace over its own copy of the text, no document.
void BM_ReplaceAll_EngineOnly(benchmark::State &state)
{
    const QString text = makeDocument(state.range(0));
    for (auto _ : state) {
        // A new engine for each iteration, built before the clock starts; handing over the text
        // with setData() is timed along with the replace.
        TylReplace engine(pattern, replacement, 0, nullptr);
        const auto start = Clock::now();
        engine.setData(text, 0);
        engine.replace();
        state.SetIterationTime(seconds(start, Clock::now()));
    }
}

void BM_UndoReplaceAll_Editor(benchmark::State &state)
{
    const QString text = makeDocument(state.range(0));
    for (auto _ : state) {
        BenchEdit edit;
        prepare(edit, text);
        Clock::time_point done;
        replaceAllThroughEditor(edit, &done);
        // The ended replace is deleted once the event loop runs, as it would
        // long before a user's undo.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Replacing and its layout are over by now, so only the undo and the layout it causes are
        // timed.
        const auto start = Clock::now();
        edit.undo();
        settleLayout(edit);
        state.SetIterationTime(seconds(start, Clock::now()));
    }
}

void BM_UndoReplaceAll_QTextCursor(benchmark::State &state)
{
    const QString text = makeDocument(state.range(0));
    const QList<int> positions = matchPositions(text);
    for (auto _ : state) {
        QTextEdit edit;
        prepare(edit, text);
        replaceAllByHand(edit, positions);
        // Finishes the layout left over from the replacements, which would otherwise be charged to
        // the undo.
        settleLayout(edit);
        const auto start = Clock::now();
        edit.undo();
        settleLayout(edit);
        state.SetIterationTime(seconds(start, Clock::now()));
    }
}

void BM_FindWalk_Editor(benchmark::State &state)
{
    const QString text = makeDocument(state.range(0));
    for (auto _ : state) {
        BenchEdit edit;
        prepare(edit, text);
        edit.slotFind();
        auto *dialog = edit.findChild<TylFindDialog *>();
        dialog->setPattern(pattern);
        // Matches FindCaseSensitively in BM_FindWalk_QTextDocument, so both walks do the same
        // comparison.
        dialog->setOptions(TylFind::MatchCase);
        FinalMessageCloser closer;
        const auto start = Clock::now();
        edit.slotDoFind();
        // Two conditions are needed: a box still open shows as the modal widget, while one the
        // closer has already dismissed is known only by its stamped shownAt.
        while (!QApplication::activeModalWidget() && closer.shownAt == Clock::time_point())
            edit.slotFindNext();
        state.SetIterationTime(seconds(start, closer.shownAt));
    }
}

void BM_FindWalk_QTextDocument(benchmark::State &state)
{
    const QString text = makeDocument(state.range(0));
    for (auto _ : state) {
        QTextEdit edit;
        prepare(edit, text);
        const auto start = Clock::now();
        QTextCursor cursor(edit.document());
        for (;;) {
            // Searching from a cursor with a selection continues after its end, so each pass moves
            // on to the next match; a null cursor means there are no more.
            cursor = edit.document()->find(pattern, cursor, QTextDocument::FindCaseSensitively);
            if (cursor.isNull())
                break;
            // Selecting and scrolling to each match is part of the timed walk, so it covers more
            // than the bare search.
            edit.setTextCursor(cursor);
            edit.ensureCursorVisible();
        }
        state.SetIterationTime(seconds(start, Clock::now()));
    }
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20);
    // Manual time makes the library use the values given to SetIterationTime(), which keeps the
    // preparation out of the results. Three iterations are fixed because that untimed work would
    // otherwise be repeated many times.
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
}

// Adds a fourth size, 16777216 characters or 167772 matches, to the three from sizes().
BENCHMARK_CAPTURE(BM_ReplaceAll_EditorAgainstQTextCursor, longer, replacement)
    ->Apply(sizes)
    ->Arg(16 << 20);
// Here the text shrinks with each match, from three characters to one, so the shift in
// replaceAllByHand() runs negative.
BENCHMARK_CAPTURE(BM_ReplaceAll_EditorAgainstQTextCursor, shorter, shorterReplacement)
    ->Apply(sizes)
    ->Arg(16 << 20);
BENCHMARK(BM_ReplaceAll_EngineOnly)->Apply(sizes);
BENCHMARK(BM_UndoReplaceAll_Editor)->Apply(sizes);
BENCHMARK(BM_UndoReplaceAll_QTextCursor)->Apply(sizes);
BENCHMARK(BM_FindWalk_Editor)->Apply(sizes);
BENCHMARK(BM_FindWalk_QTextDocument)->Apply(sizes);

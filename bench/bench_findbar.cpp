// The find bar on a 16 MB document: its count against the same count done
// directly with QString::indexOf and QRegularExpression (the same text fetch
// on both sides), the longest stall of the event loop while a pattern is
// typed, the highlight work of each scroll step, and how soon a runaway
// expression is reported. After the runs the ratios are printed.

#include "benchclock.h"

#include <tylfind.h>
#include <tylfindbar.h>
#include <tyltextedit.h>

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr qsizetype DocumentSize = 16 << 20;

// English-like lines of about 75 characters.
QString makeText(qsizetype size)
{
    static const char *const words[] = {
        "the",   "of",   "and",    "a",        "to",     "in",      "is",     "you",
        "that",  "it",   "was",    "for",      "on",     "are",     "with",   "as",
        "they",  "be",   "at",     "one",      "have",   "this",    "from",   "word",
        "water", "long", "little", "mountain", "people", "between", "rivers", "other",
    };
    std::mt19937 random(20261222);
    QString text;
    text.reserve(size + 32);
    int column = 0;
    while (text.size() < size) {
        const char *word = words[random() % std::size(words)];
        text += QLatin1String(word);
        column += int(std::strlen(word)) + 1;
        const bool newLine = column > 70 && random() % 3 == 0;
        text += QLatin1Char(newLine ? '\n' : ' ');
        column = newLine ? 0 : column;
    }
    text.truncate(size);
    return text;
}

const QString &documentText()
{
    static const QString text = makeText(DocumentSize);
    return text;
}

/**
 * The time the paints of a viewport take from where this filter sits among
 * its event filters on: the filters installed after it come first, those
 * before it and the widget within what it measures.
 */
class PaintClock : public QObject
{
public:
    double ms = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || busy)
            return false;
        busy = true;
        const double start = threadCpuMs();
        QCoreApplication::sendEvent(watched, event);
        ms += threadCpuMs() - start;
        busy = false;
        return true;
    }

private:
    bool busy = false;
};

/** A window with an editor and the bar under it, as an application has them. */
template<typename Edit> struct Window
{
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(bar);
        layout->addWidget(other);
        window.resize(800, 600);
        // Before the bar's filter: what it measures is the editor's own painting.
        edit->viewport()->installEventFilter(&editorPaint);
        bar->setEditor(edit);
    }

    void show(const QString &text)
    {
        edit->setPlainText(text);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    PaintClock editorPaint;
    PaintClock wholePaint;
    QWidget window;
    Edit *edit = new Edit(&window);
    TylFindBar *bar = new TylFindBar(&window);
    QLineEdit *other = new QLineEdit(&window);
};

QLineEdit *findField(TylFindBar *bar)
{
    return bar->findChild<QComboBox *>()->lineEdit();
}

QString status(TylFindBar *bar)
{
    return bar->findChild<QLabel *>()->text();
}

void waitForCount(TylFindBar *bar)
{
    while (bar->isCounting())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

/** The longest time between two ticks of a 1 ms timer while it runs. */
class StallMeter
{
public:
    StallMeter()
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        timer.start();
    }
    double longestMs() const { return double(longest) / 1e6; }

private:
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
};

// The direct count: every match, the next search starting at the end of the last one.
qsizetype countDirectly(const QString &text, const QString &word)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(word, at + word.size(), Qt::CaseInsensitive))
        ++count;
    return count;
}

qsizetype countByExpression(const QString &text, const QString &pattern)
{
    const QRegularExpression expression(pattern,
                                        QRegularExpression::UseUnicodePropertiesOption
                                            | QRegularExpression::CaseInsensitiveOption);
    qsizetype count = 0;
    for (auto it = expression.globalMatch(text, 0, QRegularExpression::NormalMatch,
                                          QRegularExpression::DontCheckSubjectStringMatchOption);
         it.hasNext(); it.next())
        ++count;
    return count;
}

struct Count
{
    const char *name;
    QString pattern;
    long options;
};

// The last one has no direct twin: its ratio is what ignoring accents costs.
const Count counts[] = {
    {"word", QStringLiteral("the"), 0},
    {"regex", QStringLiteral("\\bthe\\b"), TylFind::PatternIsRegex},
    {"word-ignoring-accents", QStringLiteral("the"), TylFindBar::IgnoreAccents},
};

Window<QPlainTextEdit> &countingWindow()
{
    static const auto window = [] {
        auto *w = new Window<QPlainTextEdit>;
        w->show(documentText());
        return w;
    }();
    return *window;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Both sides in each iteration, one after the other, so that the ratio is
// of one run on one machine state.
void BM_Count(benchmark::State &state, const Count &count)
{
    auto &window = countingWindow();
    QTextDocument *document = window.edit->document();
    window.bar->show();
    window.bar->setOptions(count.options);
    window.bar->setPattern(count.pattern);
    waitForCount(window.bar);
    double direct = 0;
    double bar = 0;
    std::vector<double> ratios;
    qsizetype directMatches = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            const QString text = document->toPlainText();
            directMatches = (count.options & TylFind::PatternIsRegex)
                ? countByExpression(text, count.pattern)
                : countDirectly(text, count.pattern);
        }
        const double directMs = elapsedMs(timer);
        timer.restart();
        // Attached again, the bar fetches the text and counts from scratch.
        window.bar->setEditor(nullptr);
        window.bar->setEditor(window.edit);
        waitForCount(window.bar);
        const double barMs = elapsedMs(timer);
        direct += directMs;
        bar += barMs;
        ratios.push_back(barMs / directMs);
    }
    // The machine is shared: the median of the pairs is steadier than their sums.
    std::sort(ratios.begin(), ratios.end());
    const auto n = double(state.iterations());
    state.counters["direct_ms"] = direct / n;
    state.counters["bar_ms"] = bar / n;
    state.counters["ratio_of_means"] = bar / direct;
    state.counters["median_ratio"] = ratios[ratios.size() / 2];
    state.counters["matches"] = window.bar->matchCount();
    state.counters["same_count"] = window.bar->matchCount() == directMatches;
    window.bar->hide();
}

// Types ten characters into the bar, one every 30 ms, on a shown document,
// and waits until the count is done; the longest stall is reported.
template<typename Edit>
void typeAndMeasure(benchmark::State &state, Window<Edit> &window, QLineEdit *target)
{
    const QString typed = QStringLiteral("little wat");
    double stall = 0;
    double countMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        target->clear();
        window.bar->setPattern(QString());
        state.ResumeTiming();
        StallMeter meter;
        for (const QChar c : typed) {
            QTest::keyClick(target, c.toLatin1());
            QTest::qWait(30);
        }
        QElapsedTimer counting;
        counting.start();
        waitForCount(window.bar);
        countMs = double(counting.nsecsElapsed()) / 1e6;
        QTest::qWait(50);
        stall = meter.longestMs();
    }
    state.counters["longest_stall_ms"] = stall;
    state.counters["count_after_last_key_ms"] = countMs;
    state.counters["matches"] = window.bar->matchCount();
}

template<typename Edit> Window<Edit> &typingWindow()
{
    static const auto window = [] {
        auto *w = new Window<Edit>;
        w->show(documentText());
        if constexpr (std::is_base_of_v<QTextEdit, Edit>) {
            // Laid out before typing starts, so that the layout's own work is
            // not taken for the bar's.
            w->edit->document()->documentLayout()->documentSize();
        }
        QTest::qWait(200);
        return w;
    }();
    return *window;
}

template<typename Edit> void BM_Typing(benchmark::State &state, bool intoBar)
{
    auto &window = typingWindow<Edit>();
    window.bar->openFind();
    typeAndMeasure(state, window, intoBar ? findField(window.bar) : window.other);
    window.bar->hide();
}

struct Frames
{
    double total = 0;
    double cpu = 0;
    // The paints of the viewport, whole and the editor's part of them.
    double paint = 0;
    double editorPaint = 0;
    double longest = 0;
    int count = 0;
    std::vector<double> cpuTimes;

    double mean() const { return count ? total / count : 0.0; }
    double meanCpu() const { return count ? cpu / count : 0.0; }
    double meanBarPaint() const { return count ? (paint - editorPaint) / count : 0.0; }
    double meanEditorPaint() const { return count ? editorPaint / count : 0.0; }
    // Less moved than the mean by the frames another process slowed down.
    double medianCpu() const { return median(cpuTimes); }
};

enum class Scroll { Wheel, Page, Jump };

// Repaints what the editor asked to repaint, as the event loop would.
void paintPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
}

// One frame: the scroll and the repaint of what it uncovered, in which the
// bar finds and paints the highlights of the part repainted.
template<typename Edit> Frames scrollThrough(Window<Edit> &window, Scroll how)
{
    constexpr int Steps = 200;
    QScrollBar *scrollBar = window.edit->verticalScrollBar();
    const int start = how == Scroll::Jump ? 0 : scrollBar->maximum() / 3;
    const int step = how == Scroll::Wheel ? 3 * scrollBar->singleStep()
        : how == Scroll::Page             ? scrollBar->pageStep()
                                          : scrollBar->maximum() / Steps;
    scrollBar->setValue(start);
    paintPending();
    // After the bar's filter: the whole of each paint, the bar's part in it.
    window.edit->viewport()->installEventFilter(&window.wholePaint);
    window.wholePaint.ms = window.editorPaint.ms = 0;
    Frames frames;
    for (int i = 1; i <= Steps; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        scrollBar->setValue(start + i * step);
        paintPending();
        const double ms = elapsedMs(timer);
        const double cpuMs = threadCpuMs() - cpuStart;
        frames.cpu += cpuMs;
        frames.cpuTimes.push_back(cpuMs);
        frames.total += ms;
        frames.longest = std::max(frames.longest, ms);
        ++frames.count;
    }
    window.edit->viewport()->removeEventFilter(&window.wholePaint);
    frames.paint = window.wholePaint.ms;
    frames.editorPaint = window.editorPaint.ms;
    return frames;
}

// The same scrolling with highlight-all on (the pattern "the", about every
// 25 characters; "e" for a dense view, about every 9) and with the bar
// closed, in each iteration: the bar's work per frame is the difference.
template<typename Edit> void BM_Scroll(benchmark::State &state, Scroll how, const char *pattern)
{
    auto &window = typingWindow<Edit>();
    Frames with;
    Frames without;
    qsizetype matches = 0;
    for (auto _ : state) {
        window.bar->openFind();
        window.bar->setPattern(QLatin1String(pattern));
        waitForCount(window.bar);
        matches = window.bar->matchCount();
        with = scrollThrough(window, how);
        window.bar->hide();
        without = scrollThrough(window, how);
    }
    state.counters["frame_ms_with"] = with.mean();
    state.counters["frame_ms_without"] = without.mean();
    state.counters["highlight_ms_per_frame"] = with.mean() - without.mean();
    state.counters["frame_cpu_ms_with"] = with.meanCpu();
    state.counters["frame_cpu_ms_without"] = without.meanCpu();
    state.counters["highlight_cpu_ms_per_frame"] = with.meanCpu() - without.meanCpu();
    state.counters["highlight_cpu_ms_median_frame"] = with.medianCpu() - without.medianCpu();
    // The bar's part of each repaint and the editor's, timed in the same
    // frame. The lines the bar measures are shaped for the editor too, which
    // paints them next for less: its own work is its part less that saving.
    const double saved = without.meanEditorPaint() - with.meanEditorPaint();
    state.counters["bar_paint_cpu_ms_per_frame"] = with.meanBarPaint();
    state.counters["editor_paint_cpu_ms_per_frame_with"] = with.meanEditorPaint();
    state.counters["editor_paint_cpu_ms_per_frame_without"] = without.meanEditorPaint();
    state.counters["highlight_net_cpu_ms_per_frame"] = with.meanBarPaint() - saved;
    state.counters["longest_frame_ms_with"] = with.longest;
    state.counters["longest_frame_ms_without"] = without.longest;
    state.counters["matches"] = double(matches);
}

void BM_TooComplex(benchmark::State &state)
{
    Window<QPlainTextEdit> window;
    window.show(QString(100000, QLatin1Char('a')) + QLatin1Char('b'));
    window.bar->openFind();
    window.bar->setOptions(TylFind::PatternIsRegex);
    double stall = 0;
    QString shown;
    for (auto _ : state) {
        state.PauseTiming();
        window.bar->setPattern(QString());
        state.ResumeTiming();
        StallMeter meter;
        window.bar->setPattern(QStringLiteral("(a+)+$"));
        waitForCount(window.bar);
        state.PauseTiming();
        QTest::qWait(20);
        stall = meter.longestMs();
        shown = status(window.bar);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = stall;
    state.counters["reported_too_complex"] = shown == QLatin1String("Expression too complex");
}

void registerAll()
{
    for (const Count &count : counts) {
        benchmark::RegisterBenchmark((std::string("Count/") + count.name).c_str(), BM_Count, count)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(11);
    }
    benchmark::RegisterBenchmark("Typing/TylTextEdit/bar", BM_Typing<TylTextEdit>, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Typing/TylTextEdit/lineedit", BM_Typing<TylTextEdit>, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Typing/QPlainTextEdit/bar", BM_Typing<QPlainTextEdit>, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    const std::pair<const char *, Scroll> scrolls[] = {
        {"wheel", Scroll::Wheel}, {"page", Scroll::Page}, {"jump", Scroll::Jump}};
    for (const auto &[name, how] : scrolls) {
        benchmark::RegisterBenchmark((std::string("Scroll/TylTextEdit/") + name).c_str(),
                                     BM_Scroll<TylTextEdit>, how, "the")
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("Scroll/QPlainTextEdit/") + name).c_str(),
                                     BM_Scroll<QPlainTextEdit>, how, "the")
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("Scroll/TylTextEdit/page-dense", BM_Scroll<TylTextEdit>,
                                 Scroll::Page, "e")
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("TooComplex/(a+)+$", BM_TooComplex)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

// Registered before the shared entry point runs the benchmarks.
const bool registered = (registerAll(), true);
}

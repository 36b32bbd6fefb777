// Stepping a search object through all matches, and an unattended replace-all,
// against the same work done directly with QString and QRegularExpression.
// After the runs the ratio of each pair is printed.

#include "tylfind.h"
#include "tylreplace.h"

#include <QRegularExpression>
#include <QString>

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

namespace
{
constexpr long Backward = TylFind::SearchBackward;

// English-like words with the word "river" (in varying case) about every 100
// characters; "rivers" and "riverbank" are there so that whole words matter.
QString makeText(int size)
{
    static const char *const words[] = {
        "the",   "of",   "and",    "a",        "to",     "in",      "is",     "you",
        "that",  "it",   "was",    "for",      "on",     "are",     "with",   "as",
        "they",  "be",   "at",     "one",      "have",   "this",    "from",   "word",
        "water", "long", "little", "mountain", "people", "between", "rivers", "riverbank",
    };
    static const char *const rivers[] = {"river", "River", "RIVER"};
    std::mt19937 random(20261222);
    QString text;
    text.reserve(size + 32);
    int sinceMatch = 0;
    while (text.size() < size) {
        const bool match = sinceMatch >= 90 && random() % 3 == 0;
        const char *word = match ? rivers[random() % 3] : words[random() % std::size(words)];
        text += QLatin1String(word);
        text += QLatin1Char(random() % 11 == 0 ? ',' : ' ');
        sinceMatch = match ? 0 : sinceMatch + int(std::strlen(word)) + 1;
    }
    text.truncate(size);
    return text;
}

const QString &text(int size)
{
    static std::map<int, QString> texts;
    auto it = texts.find(size);
    if (it == texts.end())
        it = texts.emplace(size, makeText(size)).first;
    return it->second;
}

struct Mode
{
    const char *name;
    QString pattern;
    long options;
};

const Mode modes[] = {
    {"plain", QStringLiteral("river"), TylFind::MatchCase},
    {"nocase", QStringLiteral("river"), 0},
    {"words", QStringLiteral("river"), TylFind::MatchWholeWord | TylFind::MatchCase},
    {"regex", QStringLiteral("r[i]ver\\b"), TylFind::PatternIsRegex | TylFind::MatchCase},
};

bool isWordUnit(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The direct search: every match from one end of the text to the other.
int directSearch(const QString &text, const Mode &mode, bool backward)
{
    int count = 0;
    if (mode.options & TylFind::PatternIsRegex) {
        const QRegularExpression expression(mode.pattern,
                                            QRegularExpression::UseUnicodePropertiesOption);
        for (auto it = expression.globalMatch(text); it.hasNext(); it.next())
            ++count;
        return count;
    }
    const Qt::CaseSensitivity cs =
        (mode.options & TylFind::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool words = mode.options & TylFind::MatchWholeWord;
    const qsizetype n = mode.pattern.size();
    qsizetype pos = backward ? text.size() : 0;
    for (;;) {
        pos = backward ? text.lastIndexOf(mode.pattern, pos, cs)
                       : text.indexOf(mode.pattern, pos, cs);
        if (pos < 0)
            return count;
        if (!words
            || ((pos == 0 || !isWordUnit(text.at(pos - 1)))
                && (pos + n == text.size() || !isWordUnit(text.at(pos + n)))))
            ++count;
        if (backward && pos == 0)
            return count;
        pos += backward ? -1 : 1;
    }
}

int engineSearch(const QString &text, const Mode &mode, bool backward)
{
    TylFind find(mode.pattern, mode.options | (backward ? Backward : 0), nullptr);
    find.closeFindNextDialog();
    int reported = 0;
    QObject::connect(&find, &TylFind::textFound, &find,
                     [&reported](const QString &, int, int) { ++reported; });
    find.setData(text, -1);
    while (find.find() == TylFind::Found) { }
    return reported;
}

void BM_Find(benchmark::State &state, const Mode &mode, bool backward, bool engine)
{
    const QString &subject = text(int(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        count =
            engine ? engineSearch(subject, mode, backward) : directSearch(subject, mode, backward);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = count;
}

// Replacing "river" by a word of the same length, or of another length, so
// that every replacement moves the rest of the text.
void BM_Replace(benchmark::State &state, const QString &replacement, int way)
{
    const QString &subject = text(int(state.range(0)));
    const QString pattern = QStringLiteral("river");
    qsizetype result = 0;
    for (auto _ : state) {
        QString copy = subject;
        if (way == 0) {
            copy.replace(pattern, replacement);
            result = copy.size();
        } else if (way == 1) {
            // The same replacements one at a time, as a caller mirroring each must.
            for (qsizetype pos = copy.indexOf(pattern); pos >= 0;
                 pos = copy.indexOf(pattern, pos + replacement.size()))
                copy.replace(pos, pattern.size(), replacement);
            result = copy.size();
        } else {
            TylReplace replace(pattern, replacement, TylFind::MatchCase, nullptr);
            QObject::connect(
                &replace, &TylReplace::textReplaced, &replace,
                [&result](const QString &text, int, int, int) { result = text.size(); });
            replace.setData(copy, 0);
            copy.clear();
            replace.replace();
        }
        benchmark::DoNotOptimize(result);
    }
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

const char *const sizes[] = {"262144", "1048576"};

void registerAll()
{
    for (const Mode &mode : modes) {
        for (const bool backward : {false, true}) {
            for (const bool engine : {false, true}) {
                const std::string name = std::string("Find/") + mode.name
                    + (backward ? "/backward" : "/forward") + (engine ? "/engine" : "/direct");
                benchmark::RegisterBenchmark(name.c_str(), BM_Find, mode, backward, engine)
                    ->Arg(1 << 18)
                    ->Arg(1 << 20)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    const char *ways[] = {"qstring", "inplace", "engine"};
    for (const auto &[lengthName, replacement] : {std::pair{"same", QStringLiteral("creek")},
                                                  std::pair{"longer", QStringLiteral("stream")}}) {
        for (int way = 0; way < 3; ++way) {
            const std::string name = std::string("Replace/") + lengthName + "/" + ways[way];
            benchmark::RegisterBenchmark(name.c_str(), BM_Replace, replacement, way)
                ->Arg(1 << 18)
                ->Arg(1 << 20)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

void printRatios(const std::map<std::string, double> &times)
{
    auto time = [&times](const std::string &name) {
        const auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    };
    auto ratio = [&time](const std::string &a, const std::string &b) {
        const double t = time(b);
        return t > 0 ? time(a) / t : 0.0;
    };
    std::printf("\nRatios (engine / direct):\n");
    for (const Mode &mode : modes) {
        for (const char *way : {"forward", "backward"}) {
            for (const char *size : sizes) {
                const std::string base = std::string("Find/") + mode.name + "/" + way;
                std::printf("  find %-7s %-9s %8s: %.2f\n", mode.name, way, size,
                            ratio(base + "/engine/" + size, base + "/direct/" + size));
            }
        }
    }
    for (const char *length : {"same", "longer"}) {
        const std::string base = std::string("Replace/") + length;
        for (const char *size : sizes) {
            std::printf("  replace-all %-6s %8s: engine / QString::replace %.2f, engine / in-place "
                        "loop %.2f\n",
                        length, size, ratio(base + "/engine/" + size, base + "/qstring/" + size),
                        ratio(base + "/engine/" + size, base + "/inplace/" + size));
        }
        std::printf("  replace-all %-6s growth 256K -> 1M: engine %.1fx, in-place loop %.1fx, "
                    "QString::replace %.1fx\n",
                    length, ratio(base + "/engine/1048576", base + "/engine/262144"),
                    ratio(base + "/inplace/1048576", base + "/inplace/262144"),
                    ratio(base + "/qstring/1048576", base + "/qstring/262144"));
    }
}
}

int main(int argc, char **argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.times);
    benchmark::Shutdown();
    return 0;
}

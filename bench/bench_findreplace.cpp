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
// Measures searching and replacing on generated text and prints how the times of the two sides
// relate. registerAll() builds one benchmark for each combination of mode, direction, way and
// size, and each fetches its text from the cache in text() before its timed loop starts.
// RatioReporter keeps the times under "name/size" while the usual console table is printed, and
// printRatios() rebuilds the same keys to look them up. The names and sizes used for registering
// and for printing must therefore agree, and the ratios can be printed only after all runs are
// over.
constexpr long Backward = TylFind::SearchBackward;

// English-like words with the word "river" (in varying case) about every 100
// characters; "rivers" and "riverbank" are there so that whole words matter.
QString makeText(int size)
{
    // None of these words contains an "x", which BM_ReplaceEmptyMatches() relies on: its "x*" then
    // matches nothing but empty strings.
    static const char *const words[] = {
        "the",   "of",   "and",    "a",        "to",     "in",      "is",     "you",
        "that",  "it",   "was",    "for",      "on",     "are",     "with",   "as",
        "they",  "be",   "at",     "one",      "have",   "this",    "from",   "word",
        "water", "long", "little", "mountain", "people", "between", "rivers", "riverbank",
    };
    static const char *const rivers[] = {"river", "River", "RIVER"};
    // The fixed seed gives the same text in every run, so times and match counts can be compared
    // between runs.
    std::mt19937 random(20261222);
    QString text;
    // The last word may overshoot the size by up to nine characters, with its separator, before
    // truncate() cuts it back; the 32 spare ones keep the string from being reallocated.
    text.reserve(size + 32);
    int sinceMatch = 0;
    while (text.size() < size) {
        // At least 90 characters must have passed since the last match, then each word has a
        // chance of one in three. The short circuit draws no random number before that, so
        // changing the threshold changes the whole text after it.
        const bool match = sinceMatch >= 90 && random() % 3 == 0;
        const char *word = match ? rivers[random() % 3] : words[random() % std::size(words)];
        text += QLatin1String(word);
        // Neither separator is a word character, so a "river" between two words counts as a whole
        // word.
        text += QLatin1Char(random() % 11 == 0 ? ',' : ' ');
        sinceMatch = match ? 0 : sinceMatch + int(std::strlen(word)) + 1;
    }
    text.truncate(size);
    return text;
}

// The text is made on the first call for a size and kept until the program ends. The returned
// reference stays valid when other sizes are added, because a std::map does not move its elements.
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

// On this text "words" and "regex" find the same places, the lower-case "river" on its own, while
// "plain" also counts the start of "rivers" and "riverbank". "nocase" adds "River" and "RIVER".
const Mode modes[] = {
    {"plain", QStringLiteral("river"), TylFind::MatchCase},
    {"nocase", QStringLiteral("river"), 0},
    {"words", QStringLiteral("river"), TylFind::MatchWholeWord | TylFind::MatchCase},
    {"regex", QStringLiteral("r[i]ver\\b"), TylFind::PatternIsRegex | TylFind::MatchCase},
};

// The underscore counts as part of a word, as it does for \b in an expression, so "river_" holds
// no whole word "river".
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
        // globalMatch() only runs forward, so the direct side of the regex mode does the same work
        // for both directions.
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
        // A match at either end of the text has a boundary there, and testing for the ends first
        // keeps at() within the string. In "a riverbank" the match is at 2, the unit at 2 + 5 = 7
        // is "b", and the match is not counted.
        if (!words
            || ((pos == 0 || !isWordUnit(text.at(pos - 1)))
                && (pos + n == text.size() || !isWordUnit(text.at(pos + n)))))
            ++count;
        // Without this exit the next start would be -1, which lastIndexOf() takes as the last
        // character, and the search would begin again from the end for ever.
        if (backward && pos == 0)
            return count;
        // Moving by one character rather than by the pattern's length also finds overlapping
        // matches: "aa" is counted twice in "aaa".
        pos += backward ? -1 : 1;
    }
}

// Matches are counted by the signal, not by the turns of the loop, so the slot is connected before
// the first find(). The loop ends at the first result other than Found. Creating the search object
// is part of the measured time.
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
    // The count of the last iteration is shown beside the time, so that the engine and the direct
    // search can be checked against each other.
    state.counters["matches"] = count;
}

// Replacing "river" by a word of the same length, or of another length, so
// that every replacement moves the rest of the text. The engine alone has no
// receiver of textReplaced(); the reader receives it and reads the text, as an
// application mirroring each replacement may.
enum class Way { QStringReplace, InPlace, Engine, Reader };

void BM_Replace(benchmark::State &state, const QString &replacement, Way way)
{
    const QString &subject = text(int(state.range(0)));
    const QString pattern = QStringLiteral("river");
    qsizetype result = 0;
    for (auto _ : state) {
        // The copy shares its data with the cached text until it is first written to. The two
        // direct ways thus pay for one copy of the whole text within the measured time, and the
        // cached text stays unchanged.
        QString copy = subject;
        if (way == Way::QStringReplace) {
            copy.replace(pattern, replacement);
            result = copy.size();
        } else if (way == Way::InPlace) {
            // The same replacements one at a time, as a caller mirroring each must.
            for (qsizetype pos = copy.indexOf(pattern); pos >= 0;
                 pos = copy.indexOf(pattern, pos + replacement.size()))
                copy.replace(pos, pattern.size(), replacement);
            result = copy.size();
        } else {
            // MatchCase matches the direct ways, as QString::replace() and indexOf() respect case
            // by default: "River" and "RIVER" stay, and "rivers" becomes "creeks".
            TylReplace replace(pattern, replacement, TylFind::MatchCase, nullptr);
            if (way == Way::Reader) {
                QObject::connect(
                    &replace, &TylReplace::textReplaced, &replace,
                    [&result](const QString &text, int, int, int) { result = text.size(); });
            }
            replace.setData(copy, 0);
            // Gives up this function's own share of the text before the run; the cached text still
            // holds it.
            copy.clear();
            replace.replace();
            // The sum only gives the optimizer a value it cannot drop. Without the reader it grows
            // from one iteration to the next, so it is not a result to report.
            result += replace.numReplacements();
        }
        benchmark::DoNotOptimize(result);
    }
}

// An expression that matches the empty string at every place of the text:
// as many steps as characters, forward and backward.
void BM_ReplaceEmptyMatches(benchmark::State &state, bool backward)
{
    const QString &subject = text(int(state.range(0)));
    for (auto _ : state) {
        TylReplace replace(QStringLiteral("x*"), QStringLiteral("-"),
                           TylFind::PatternIsRegex | (backward ? Backward : 0), nullptr);
        replace.setData(subject, -1);
        replace.replace();
        benchmark::DoNotOptimize(replace.numReplacements());
    }
}

// The time of each benchmark by name and size: with repetitions their median.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // The key leaves out the other parts of a run's name, such as the number of
            // repetitions, so the lookups still match when those are set on the command line.
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times[name] = run.GetAdjustedRealTime();
        }
        // The base class prints the table; without this call only the ratios would appear.
        ConsoleReporter::ReportRuns(runs);
    }
    // A median is preferred to a single run. A benchmark that did not run, for example because a
    // filter left it out, gives 0.
    double time(const std::string &name) const
    {
        for (const auto *map : {&medians, &times}) {
            const auto it = map->find(name);
            if (it != map->end())
                return it->second;
        }
        return 0.0;
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, double> times;
};

// These are the registered arguments written out, 1 << 18 being 262144 and 1 << 20 being 1048576.
// A size that is not registered raises no error, its ratio is just printed as 0.00.
const char *const sizes[] = {"262144", "1048576"};
const char *const replaceSizes[] = {"262144", "1048576", "4194304"};
const char *const emptySizes[] = {"1024", "16384", "262144", "1048576"};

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
    const std::pair<const char *, Way> ways[] = {{"qstring", Way::QStringReplace},
                                                 {"inplace", Way::InPlace},
                                                 {"engine", Way::Engine},
                                                 {"reader", Way::Reader}};
    // "river" has five letters, so "creek" leaves the rest of the text in place, "stream" moves it
    // up by one character for each match and "rill" down by one.
    for (const auto &[lengthName, replacement] :
         {std::pair{"same", QStringLiteral("creek")}, std::pair{"longer", QStringLiteral("stream")},
          std::pair{"shorter", QStringLiteral("rill")}}) {
        for (const auto &[wayName, way] : ways) {
            const std::string name = std::string("Replace/") + lengthName + "/" + wayName;
            benchmark::RegisterBenchmark(name.c_str(), BM_Replace, replacement, way)
                ->Arg(1 << 18)
                ->Arg(1 << 20)
                ->Arg(1 << 22)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const bool backward : {false, true}) {
        const std::string name =
            std::string("ReplaceEmptyMatches/") + (backward ? "backward" : "forward");
        benchmark::RegisterBenchmark(name.c_str(), BM_ReplaceEmptyMatches, backward)
            ->Arg(1 << 10)
            ->Arg(1 << 14)
            ->Arg(1 << 18)
            ->Arg(1 << 20)
            ->Unit(benchmark::kMillisecond);
    }
}

void printRatios(const RatioReporter &reporter)
{
    // Divides the time of a by that of b, so 12 ms against 8 ms gives 1.50. A missing time on
    // either side gives 0 instead of a division by zero.
    auto ratio = [&reporter](const std::string &a, const std::string &b) {
        const double t = reporter.time(b);
        return t > 0 ? reporter.time(a) / t : 0.0;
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
    for (const char *length : {"same", "longer", "shorter"}) {
        const std::string base = std::string("Replace/") + length;
        for (const char *size : replaceSizes) {
            std::printf("  replace-all %-7s %8s: engine / QString::replace %.2f, reader / in-place "
                        "loop %.2f\n",
                        length, size, ratio(base + "/engine/" + size, base + "/qstring/" + size),
                        ratio(base + "/reader/" + size, base + "/inplace/" + size));
        }
        for (const auto &[from, to] :
             {std::pair{"262144", "1048576"}, std::pair{"1048576", "4194304"}}) {
            // Time that grows in step with the text shows as about 4x; moving the rest of the text
            // for every match would tend towards 16x, with four times the matches each moving four
            // times as much.
            std::printf("  replace-all %-7s growth %s -> %s (4x text): engine %.1fx, "
                        "QString::replace %.1fx, reader %.1fx\n",
                        length, from, to, ratio(base + "/engine/" + to, base + "/engine/" + from),
                        ratio(base + "/qstring/" + to, base + "/qstring/" + from),
                        ratio(base + "/reader/" + to, base + "/reader/" + from));
        }
    }
    for (const char *size : emptySizes) {
        std::printf("  replace-all empty matches %8s: backward / forward %.2f\n", size,
                    ratio(std::string("ReplaceEmptyMatches/backward/") + size,
                          std::string("ReplaceEmptyMatches/forward/") + size));
    }
}
}

int main(int argc, char **argv)
{
    registerAll();
    // Takes the library's own options out of argc and argv; it has to come before the run for a
    // filter or repetitions to apply.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

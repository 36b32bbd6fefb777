// The static matching operation: any text, pattern, index and option bits
// give -1 with length 0 or a range inside the text; a search object that
// steps through the text reports exactly what the static calls give.

#include "fuzzinput.h"
#include "tylfind.h"

#include <QList>
#include <QPair>
#include <QRegularExpressionMatch>

#include <cstdlib>

namespace
{
void check(bool condition)
{
    // Unlike assert(), this also stops the run in builds with NDEBUG.
    if (!condition)
        std::abort();
}

QList<QPair<int, int>> walkStatic(const QString &text, const QString &pattern, long options)
{
    QList<QPair<int, int>> steps;
    const bool backward = options & TylFind::SearchBackward;
    int pos = backward ? int(text.size()) : 0;
    // Matches can start at 0 to size, so a proper walk has at most size + 1 steps. One more is let
    // through, so that a walk that never ends shows up as too long instead of hanging.
    while (steps.size() <= text.size() + 1) {
        int length = 0;
        pos = TylFind::find(text, pattern, pos, options, &length, nullptr);
        if (pos == -1)
            break;
        steps.append({pos, length});
        if (backward && pos == 0)
            break;
        // Moves one place from the start of the match, not past its end, so overlapping matches
        // count: "aa" in "aaa" is found at 0 and at 1.
        pos += backward ? -1 : 1;
    }
    return steps;
}

QList<QPair<int, int>> walkEngine(const QString &text, const QString &pattern, long options)
{
    QList<QPair<int, int>> steps;
    TylFind find(pattern, options, nullptr);
    QObject::connect(&find, &TylFind::textFound, &find,
                     [&steps](const QString &, int index, int length) {
                         steps.append({index, length});
                     });
    find.closeFindNextDialog();
    // With -1 the engine picks its own start, which must be the one walkStatic() uses: the end
    // when going backward, else 0.
    find.setData(text, -1);
    while (steps.size() <= text.size() + 1 && find.find() == TylFind::Found) { }
    return steps;
}
}

constexpr int patternUnits = 12;
constexpr int textUnits = 200;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // One term for each read in LLVMFuzzerTestOneInput(); the two must change together.
    capInputLength(argc, argv,
                   FuzzInput::wordBytes + FuzzInput::stringBytes(patternUnits)
                       + FuzzInput::stringBytes(textUnits) + FuzzInput::indexBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const long options = long(input.word()) & ~long(TylFind::IncrementalSearch);
    const QString pattern = input.string(patternUnits);
    const QString text = input.string(textUnits);
    const int index = input.index(text.size());

    // Starts at -1 so that the check for 0 after a failed search proves that find() set it.
    int length = -1;
    QRegularExpressionMatch match;
    const int pos = TylFind::find(text, pattern, index, options, &length, &match);
    check(pos == -1 ? length == 0
                    : pos >= 0 && length >= 0 && qsizetype(pos) + length <= text.size());
    if ((options & TylFind::PatternIsRegex) && pos != -1)
        check(match.capturedStart(0) == pos && match.capturedLength(0) == length);

    check(walkEngine(text, pattern, options) == walkStatic(text, pattern, options));
    return 0;
}

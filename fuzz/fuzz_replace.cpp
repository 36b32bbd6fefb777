// The static replace: the text afterwards is the text before with the match
// (as the static find reports it) replaced by exactly the reported length of
// new text, and the result is where the next search starts. An unattended
// TylReplace pass makes the same replacements as a loop of static calls, both
// when a receiver reads each step's text and when nobody does (the pass then
// builds its result once; a caller such as the editor mirrors the
// replacements through the engine's own channel).

#include "fuzzinput.h"
#include "tylreplace.h"
#include "tylreplace_p.h"

#include <QList>

#include <cstdlib>
#include <tuple>

namespace
{
void check(bool condition)
{
    if (!condition)
        std::abort();
}

using Replacement = std::tuple<QString, int, int, int>; // text after, index, inserted, matched

void checkStaticReplace(const QString &before, const QString &pattern, const QString &replacement,
                        int index, long options)
{
    int matched = 0;
    const int pos = TylFind::find(before, pattern, index, options, &matched, nullptr);
    QString text = before;
    int inserted = -1;
    const int next = TylReplace::replace(text, pattern, replacement, index, options, &inserted);
    if (pos == -1) {
        check(next == -1 && inserted == -1 && text == before);
        return;
    }
    check(inserted >= 0 && text.size() == before.size() - matched + inserted);
    check(QStringView(text).left(pos) == QStringView(before).left(pos));
    check(QStringView(text).mid(pos + inserted) == QStringView(before).mid(pos + matched));
    if (!(options & TylReplace::ExpandCaptures))
        check(QStringView(text).mid(pos, inserted) == replacement);
    check(next == ((options & TylFind::SearchBackward) ? pos - 1 : pos + inserted));
}

QList<Replacement> staticPass(QString text, const QString &pattern, const QString &replacement,
                              int start, long options)
{
    QList<Replacement> done;
    const bool backward = options & TylFind::SearchBackward;
    int pos = start == -1 ? (backward ? int(text.size()) : 0) : start;
    const qsizetype limit = 2 * text.size() + 2;
    while (done.size() <= limit) {
        int matched = 0;
        const int found = TylFind::find(text, pattern, pos, options, &matched, nullptr);
        if (found == -1)
            break;
        int inserted = 0;
        TylReplace::replace(text, pattern, replacement, pos, options, &inserted);
        done.append({text, found, inserted, matched});
        pos = backward ? found - 1 : found + inserted + (matched == 0 ? 1 : 0);
        if (pos == -1)
            break;
    }
    return done;
}

QList<Replacement> enginePass(const QString &text, const QString &pattern,
                              const QString &replacement, int start, long options)
{
    QList<Replacement> done;
    TylReplace replace(pattern, replacement, options, nullptr);
    const qsizetype limit = 2 * text.size() + 2;
    QObject::connect(&replace, &TylReplace::textReplaced, &replace,
                     [&done, limit](const QString &after, int index, int inserted, int matched) {
                         check(done.size() <= limit);
                         done.append({after, index, inserted, matched});
                     });
    replace.setData(text, start);
    check(replace.replace() == TylFind::NotFound);
    return done;
}

QList<Replacement> mirroredPass(const QString &text, const QString &pattern,
                                const QString &replacement, int start, long options)
{
    QList<Replacement> done;
    TylReplace replace(pattern, replacement, options, nullptr);
    const qsizetype limit = 2 * text.size() + 2;
    QString mirrored = text;
    TylReplacePrivate::get(&replace)->mirror = [&](int index, int matched, const QString &with) {
        check(done.size() <= limit && index >= 0 && qsizetype(index) + matched <= mirrored.size());
        mirrored.replace(index, matched, with);
        done.append({mirrored, index, int(with.size()), matched});
    };
    replace.setData(text, start);
    check(replace.replace() == TylFind::NotFound);
    return done;
}

constexpr int patternUnits = 10;
constexpr int textUnits = 200;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    capInputLength(argc, argv,
                   FuzzInput::wordBytes + 2 * FuzzInput::stringBytes(patternUnits)
                       + FuzzInput::stringBytes(textUnits) + 2 * FuzzInput::indexBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const long options = long(input.word() & 0x3ff);
    const QString pattern = input.string(patternUnits);
    const QString replacement = input.string(patternUnits);
    const QString before = input.string(textUnits);
    const int index = input.index(before.size());

    checkStaticReplace(before, pattern, replacement, index, options);

    // Unattended, and without the bits that would make it ask or search items.
    const long unattended =
        options & ~long(TylReplace::AskBeforeReplace | TylFind::IncrementalSearch);
    const int start = input.index(before.size());
    const QList<Replacement> expected = staticPass(before, pattern, replacement, start, unattended);
    check(enginePass(before, pattern, replacement, start, unattended) == expected);
    check(mirroredPass(before, pattern, replacement, start, unattended) == expected);
    return 0;
}

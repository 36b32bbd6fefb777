// The static replace: the text afterwards is the text before with the match
// (as the static find reports it) replaced by exactly the reported length of
// new text, and the result is where the next search starts.

#include "fuzzinput.h"
#include "tylreplace.h"

#include <cstdlib>

namespace
{
void check(bool condition)
{
    if (!condition)
        std::abort();
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const long options = long(input.byte()) | (long(input.byte() & 3) << 8);
    const QString pattern = input.string(10);
    const QString replacement = input.string(10);
    const QString before = input.string(200);
    const int index = input.index(before.size());

    int matched = 0;
    const int pos = TylFind::find(before, pattern, index, options, &matched, nullptr);
    QString text = before;
    int inserted = -1;
    const int next = TylReplace::replace(text, pattern, replacement, index, options, &inserted);
    if (pos == -1) {
        check(next == -1 && inserted == -1 && text == before);
        return 0;
    }
    check(inserted >= 0 && text.size() == before.size() - matched + inserted);
    check(QStringView(text).left(pos) == QStringView(before).left(pos));
    check(QStringView(text).mid(pos + inserted) == QStringView(before).mid(pos + matched));
    if (!(options & TylReplace::ExpandCaptures))
        check(QStringView(text).mid(pos, inserted) == replacement);
    check(next == ((options & TylFind::SearchBackward) ? pos - 1 : pos + inserted));
    return 0;
}

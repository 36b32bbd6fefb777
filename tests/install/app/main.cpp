// Every installed forwarding header, so a header that does not stand on its
// own, or one missing from the install, breaks this build.
#include ALL_HEADERS

#include <Scrivane6Version>
#include <TylLocalizedString>
#include <TylPluralHandlingSpinBox>
#include <lexicor/dialog.h>

#include <QApplication>

#include <cstdio>
#include <string_view>

// Going through string_view compares the characters at compile time, where == on two literals
// would compare addresses.
static_assert(std::string_view(SCRIVANE_VERSION_STRING) == EXPECTED_VERSION_STRING,
              "SCRIVANE_VERSION_STRING is not the package's version");
static_assert(SCRIVANE_VERSION == EXPECTED_VERSION,
              "SCRIVANE_VERSION is not the package's version");
// Minor and patch take one byte each below the major number: 6 << 16 | 1 << 8 | 2 is 0x060102, so
// versions compare as plain integers.
static_assert(SCRIVANE_VERSION_CHECK(6, 1, 2) == 0x060102,
              "SCRIVANE_VERSION_CHECK packs like Qt's");
#if SCRIVANE_VERSION < SCRIVANE_VERSION_CHECK(6, 0, 0) \
    || SCRIVANE_VERSION >= SCRIVANE_VERSION_CHECK(7, 0, 0)
#    error "SCRIVANE_VERSION is not usable in #if"
#endif

namespace
{
// The same spin box goes from 1 to 3, so the suffix has to be worked out again from the message
// when the value changes.
bool suffixesAre(const TylLocalizedString &message, const char *one, const char *three)
{
    TylPluralHandlingSpinBox spinBox;
    spinBox.setSuffix(message);
    spinBox.setValue(1);
    const QString forOne = spinBox.suffix();
    spinBox.setValue(3);
    const QString forThree = spinBox.suffix();
    std::printf("consumer: 1%s, 3%s\n", qPrintable(forOne), qPrintable(forThree));
    return forOne == QLatin1String(one) && forThree == QLatin1String(three);
}

// The title is read from a dialog that has no checker and is never shown.
bool spellCheckTitleIs(const char *expected)
{
    const Lexicor::Dialog dialog(nullptr, nullptr);
    std::printf("consumer: %s\n", qPrintable(dialog.windowTitle()));
    return dialog.windowTitle() == QString::fromUtf8(expected);
}
}

// With the argument "xx", the made-up test language must be installed and in use.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool translated = argc > 1 && qstrcmp(argv[1], "xx") == 0;
    // The && stops at the first mismatch, so the title is compared only once both translated
    // suffixes are right; the untranslated run checks suffixes alone.
    const bool ok = translated
        ? suffixesAre(tyli18ndp("scrivane6", " second", " seconds"), " xsecond", " xseconds-many")
            && spellCheckTitleIs("Rechtschreibung prüfen")
        : suffixesAre(tyli18ndp("scrivane6", " day", " days"), " day", " days");
    return ok ? 0 : 1;
}

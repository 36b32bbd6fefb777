// Every installed forwarding header, so a header that does not stand on its
// own, or one missing from the install, breaks this build.
#include ALL_HEADERS

#include <TylLocalizedString>
#include <TylPluralHandlingSpinBox>

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TylPluralHandlingSpinBox spinBox;
    spinBox.setSuffix(tyli18ndp("scrivane6", " day", " days"));
    spinBox.setValue(1);
    const QString one = spinBox.suffix();
    spinBox.setValue(3);
    const QString three = spinBox.suffix();
    if (one != QLatin1String(" day") || three != QLatin1String(" days")) {
        std::fprintf(stderr, "unexpected suffixes '%s' and '%s'\n", qPrintable(one),
                     qPrintable(three));
        return 1;
    }
    std::printf("consumer ran: 1%s, 3%s\n", qPrintable(one), qPrintable(three));
    return 0;
}

// Built with nothing but the flags pkg-config gives for scrivane6.
#include <TylLocalizedString>
#include <scrivane6_version.h>

#include <QCoreApplication>

#include <string_view>

static_assert(std::string_view(SCRIVANE_VERSION_STRING) == EXPECTED_VERSION,
              "SCRIVANE_VERSION_STRING is not the version pkg-config gives");

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString text = tyli18nd("scrivane6", "%1 of %2").subs(1).subs(2).toString();
    return text == QLatin1String("1 of 2") ? 0 : 1;
}

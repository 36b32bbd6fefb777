// Not a test: prints the languages Lexicor offers, for the tests that need a
// fresh process to see what Lexicor remembers between runs.

#include <lexicor/speller.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::puts(qPrintable(Lexicor::Speller().availableLanguages().join(u' ')));
    return 0;
}

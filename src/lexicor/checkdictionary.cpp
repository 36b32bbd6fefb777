// lexicor6-checkdictionary <affix file> <word list>
//
// Loads one dictionary the way Lexicor does and uses it once, so that a
// dictionary that crashes or hangs the spelling engine does it here, in a
// process of its own, and not in the application. Prints "usable" and exits
// with 0 when all went well.

#include <hunspell/hunspell.hxx>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: lexicor6-checkdictionary <affix file> <word list>\n", stderr);
        return 2;
    }
    {
        Hunspell engine(argv[1], argv[2]);
        const std::string word = "lexicor";
        engine.get_dict_encoding();
        engine.spell(word);
        engine.suggest(word);
        engine.add(word);
    }
    std::puts("usable");
    return 0;
}

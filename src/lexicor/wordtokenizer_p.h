// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_WORDTOKENIZER_P_H
#define LEXICOR_WORDTOKENIZER_P_H

#include <QList>
#include <QStringView>

namespace Lexicor
{
struct WordRange
{
    int start;
    int length;
};

/**
 * The words of @p text worth checking, found at Unicode word boundaries:
 * words with digits, all-capital abbreviations and the words of URLs and
 * e-mail addresses are left out.
 */
QList<WordRange> checkableWords(QStringView text);

/** Every segment between Unicode word boundaries. */
QList<WordRange> wordSegments(QStringView text);
/**
 * The segments of @p text, all ASCII, that consist of letters, digits and
 * connectors, found with the word boundary rules restricted to ASCII: the
 * same as those of wordSegments(), at a fraction of the cost.
 */
QList<WordRange> asciiWordSegments(QStringView text);

/** Whether @p word, already isolated, would be checked at all. */
bool isCheckableWord(QStringView word);
}

#endif

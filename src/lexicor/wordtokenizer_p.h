// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_WORDTOKENIZER_P_H
#define LEXICOR_WORDTOKENIZER_P_H

#include <QList>
#include <QStringView>

#include <optional>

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
 * The segments of @p text that consist of letters, digits and connectors
 * (with their combining marks), found with the word boundary rules
 * restricted to alphabets such as Latin, Greek and Cyrillic: the same as
 * those of wordSegments(), at a fraction of the cost. Nothing when @p text
 * holds a character those rules do not cover.
 */
std::optional<QList<WordRange>> simpleWordSegments(QStringView text);

/** Whether @p word, already isolated, would be checked at all. */
bool isCheckableWord(QStringView word);
}

#endif

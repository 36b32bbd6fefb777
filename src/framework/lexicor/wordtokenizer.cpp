/*
 * Picks out the words of a text that are worth checking, as ranges in ascending order.
 * checkableWords() steps through the Unicode word boundaries and, alongside, through the URL and
 * e-mail ranges, dropping words that begin inside one. The rest must pass isCheckableWord(), which
 * turns down words with digits and abbreviations in capitals.
 */
#include "wordtokenizer_p.h"

#include <QTextBoundaryFinder>

namespace Lexicor
{
namespace
{
bool isWordStart(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool looksLikeAddress(QStringView chunk)
{
    if (chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive))
        return true;
    const qsizetype at = chunk.indexOf(u'@');
    return at > 0 && chunk.indexOf(u'.', at) > at + 1;
}

// Ranges of the whitespace-separated chunks that are URLs or e-mail addresses.
QList<WordRange> addressRanges(QStringView text)
{
    QList<WordRange> ranges;
    int start = -1;
    // Goes one step past the end, which counts as a space, so that a chunk touching the end is
    // closed too.
    for (int i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text.at(i).isSpace();
        if (space && start >= 0) {
            if (looksLikeAddress(text.mid(start, i - start)))
                ranges.append({start, i - start});
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return ranges;
}

bool mayHoldAddress(QStringView text)
{
    return text.contains(u'@') || text.contains(u"://")
        || text.contains(u"www.", Qt::CaseInsensitive);
}
}

bool isCheckableWord(QStringView word)
{
    bool hasLower = false;
    int letters = 0;
    for (const QChar c : word) {
        if (c.isDigit())
            return false;
        if (c.isLetter()) {
            ++letters;
            // Letters of scripts without case are not upper case, so words made of them are kept.
            hasLower = hasLower || !c.isUpper();
        }
    }
    // A lone capital ("I", "A") is an ordinary word, two or more an abbreviation.
    return letters > 0 && (hasLower || letters == 1);
}

QList<WordRange> checkableWords(QStringView text)
{
    const QList<WordRange> addresses =
        mayHoldAddress(text) ? addressRanges(text) : QList<WordRange>();
    auto address = addresses.cbegin();
    QList<WordRange> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.data(), int(text.size()));
    int start = 0;
    for (int end = int(finder.toNextBoundary()); end > 0; end = int(finder.toNextBoundary())) {
        const QStringView word = text.mid(start, end - start);
        while (address != addresses.cend() && address->start + address->length <= start)
            ++address;
        const bool inAddress = address != addresses.cend() && address->start <= start;
        if (!inAddress && isWordStart(word.front()) && isCheckableWord(word))
            words.append({start, end - start});
        start = end;
    }
    return words;
}
}

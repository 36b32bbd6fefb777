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

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

enum class Ascii { Letter, Digit, Connector, MidNum, MidBoth, Other };

Ascii classOf(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return Ascii::Letter;
    if (c >= u'0' && c <= u'9')
        return Ascii::Digit;
    switch (c) {
    case u'_':
        return Ascii::Connector;
    // Qt's word boundaries join letters across an apostrophe only, and
    // digits across these four.
    case u',':
    case u';':
    case u'.':
        return Ascii::MidNum;
    case u'\'':
        return Ascii::MidBoth;
    default:
        return Ascii::Other;
    }
}

bool joinsAcross(Ascii before, Ascii middle, Ascii after)
{
    if (before == Ascii::Letter && after == Ascii::Letter)
        return middle == Ascii::MidBoth;
    if (before == Ascii::Digit && after == Ascii::Digit)
        return middle == Ascii::MidNum || middle == Ascii::MidBoth;
    return false;
}

bool isWordPart(Ascii c)
{
    return c == Ascii::Letter || c == Ascii::Digit || c == Ascii::Connector;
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
            hasLower = hasLower || !c.isUpper();
        }
    }
    // A lone capital ("I", "A") is an ordinary word, two or more an abbreviation.
    return letters > 0 && (hasLower || letters == 1);
}

QList<WordRange> asciiWordSegments(QStringView text)
{
    QList<WordRange> segments;
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        if (!isWordPart(classOf(text[i].unicode()))) {
            ++i;
            continue;
        }
        const int start = i++;
        while (i < size) {
            const Ascii here = classOf(text[i].unicode());
            if (isWordPart(here)) {
                ++i;
                continue;
            }
            const Ascii before = classOf(text[i - 1].unicode());
            if (i + 1 < size && joinsAcross(before, here, classOf(text[i + 1].unicode()))) {
                i += 2;
                continue;
            }
            break;
        }
        segments.append({start, i - start});
    }
    return segments;
}

QList<WordRange> wordSegments(QStringView text)
{
    QList<WordRange> segments;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.data(), text.size());
    int start = 0;
    for (int end = int(finder.toNextBoundary()); end > 0; end = int(finder.toNextBoundary())) {
        segments.append({start, end - start});
        start = end;
    }
    return segments;
}

QList<WordRange> checkableWords(QStringView text)
{
    const QList<WordRange> segments = isAscii(text) ? asciiWordSegments(text) : wordSegments(text);
    const QList<WordRange> addresses =
        mayHoldAddress(text) ? addressRanges(text) : QList<WordRange>();
    auto address = addresses.cbegin();
    QList<WordRange> words;
    for (const WordRange &segment : segments) {
        const QStringView word = text.mid(segment.start, segment.length);
        while (address != addresses.cend() && address->start + address->length <= segment.start)
            ++address;
        const bool inAddress = address != addresses.cend() && address->start <= segment.start;
        if (!inAddress && isWordStart(word.front()) && isCheckableWord(word))
            words.append(segment);
    }
    return words;
}
}

#include "wordtokenizer_p.h"

#include <QTextBoundaryFinder>

#include <array>
#include <iterator>
#include <optional>
#include <vector>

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

// How a character takes part in word boundaries, as far as finding the
// words needs to know: word parts, the characters that join word parts
// across them, combining marks and others. Complex is every character the
// simple rules below do not cover (Hebrew and Japanese letters, ideographs,
// emoji, unpaired surrogates...): text holding one is left to the full rules.
enum class WordClass : quint8 {
    Letter,
    Digit,
    Connector,
    MidLetter,
    MidNum,
    MidBoth,
    Extend,
    Other,
    Complex
};

constexpr WordClass asciiClassOf(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return WordClass::Letter;
    if (c >= u'0' && c <= u'9')
        return WordClass::Digit;
    switch (c) {
    case u'_':
        return WordClass::Connector;
    // Qt's word boundaries join letters across an apostrophe only, and
    // digits across these four.
    case u',':
    case u';':
    case u'.':
        return WordClass::MidNum;
    case u'\'':
        return WordClass::MidBoth;
    default:
        return WordClass::Other;
    }
}

// The blocks of alphabets whose characters are classified by asking Qt's own
// word boundaries (Latin, Greek, Cyrillic, Armenian and their marks, and
// general punctuation); anything outside is complex.
struct ProbedRange
{
    char16_t first;
    char16_t last;
};
constexpr ProbedRange probedRanges[] = {{0x0080, 0x058F}, {0x1E00, 0x206F}};

// Short texts around a character, each a word or not as a whole: the answers
// tell its class. "c" stands for the character.
const char16_t *const probes[] = {u"ac", u"ca",  u"1c",  u"c1",  u"_c",  u"c_",   u"aca", u"1c1",
                                  u" c", u"a'c", u"1.c", u"c'a", u"c.1", u"ac'a", u"1c.1"};
constexpr int ProbeCount = int(std::size(probes));

// Which probes come out as one piece, for each of @p characters, from one
// pass of Qt's word boundaries over all probes, each on a line of its own.
std::vector<quint32> probeSignatures(const std::vector<char16_t> &characters)
{
    QString text;
    text.reserve(qsizetype(characters.size()) * ProbeCount * 5);
    std::vector<qsizetype> starts;
    for (const char16_t c : characters) {
        for (const char16_t *probe : probes) {
            starts.push_back(text.size());
            for (const char16_t *at = probe; *at; ++at)
                text += *at == u'c' ? QChar(c) : QChar(*at);
            text += u'\n';
        }
    }
    std::vector<bool> boundary(text.size() + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        boundary[at] = true;
    std::vector<quint32> signatures(characters.size(), 0);
    for (size_t i = 0; i < starts.size(); ++i) {
        const qsizetype start = starts[i];
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] - 1 : text.size() - 1;
        bool whole = true;
        for (qsizetype at = start + 1; at < end; ++at)
            whole = whole && !boundary[at];
        if (whole)
            signatures[i / ProbeCount] |= 1u << (i % ProbeCount);
    }
    return signatures;
}

// A character is of the class whose representative answers the probes as it
// does; letters that Qt would not join to words are complex, as are
// characters like no representative.
class ProbedClasses
{
public:
    ProbedClasses()
    {
        const std::vector<char16_t> representatives{u'a', u'1', u'_', u'\'',
                                                    u'.', u'!', u' ', u'\u0301'};
        const WordClass classes[] = {WordClass::Letter,  WordClass::Digit,  WordClass::Connector,
                                     WordClass::MidBoth, WordClass::MidNum, WordClass::Other,
                                     WordClass::Other,   WordClass::Extend};
        const std::vector<quint32> known = probeSignatures(representatives);
        std::vector<char16_t> characters;
        for (const ProbedRange &range : probedRanges) {
            for (char32_t c = range.first; c <= range.last; ++c)
                characters.push_back(char16_t(c));
        }
        const std::vector<quint32> found = probeSignatures(characters);
        // Joins letters only: an apostrophe that does not join digits.
        const quint32 midLetter = known[3] & ~(1u << 7);
        // Indexed by the character; ASCII is looked up in its own table first.
        m_classes.assign(probedRanges[std::size(probedRanges) - 1].last + 1, WordClass::Complex);
        for (size_t i = 0; i < characters.size(); ++i) {
            WordClass wordClass = WordClass::Complex;
            for (size_t k = 0; k < known.size() && wordClass == WordClass::Complex; ++k) {
                if (found[i] == known[k])
                    wordClass = classes[k];
            }
            if (wordClass == WordClass::Complex && found[i] == midLetter)
                wordClass = WordClass::MidLetter;
            m_classes[characters[i]] = checked(characters[i], wordClass);
        }
    }

    WordClass of(char16_t c) const
    {
        return c < m_classes.size() ? m_classes[c] : WordClass::Complex;
    }

private:
    // A letter on its own is a word (a lone "I"); other characters on their
    // own are none, so it does not matter where Qt's rules put them.
    static WordClass checked(char16_t c, WordClass wordClass)
    {
        const bool startsWords = QChar(c).isLetter();
        const bool joinsOrSeparates = wordClass == WordClass::Other
            || wordClass == WordClass::MidLetter || wordClass == WordClass::MidNum
            || wordClass == WordClass::MidBoth;
        return joinsOrSeparates && startsWords ? WordClass::Complex : wordClass;
    }

    std::vector<WordClass> m_classes;
};

constexpr std::array<WordClass, 0x80> asciiClasses = [] {
    std::array<WordClass, 0x80> classes{};
    for (char16_t c = 0; c < 0x80; ++c)
        classes[c] = asciiClassOf(c);
    return classes;
}();

// Qt is asked once, and only when a text holds more than ASCII.
class WordClasses
{
public:
    WordClass of(char16_t c)
    {
        if (c < 0x80)
            return asciiClasses[c];
        if (!m_probed) {
            static const ProbedClasses probed;
            m_probed = &probed;
        }
        return m_probed->of(c);
    }

private:
    const ProbedClasses *m_probed = nullptr;
};

bool joinsAcross(WordClass before, WordClass middle, WordClass after)
{
    if (before == WordClass::Letter && after == WordClass::Letter)
        return middle == WordClass::MidBoth || middle == WordClass::MidLetter;
    if (before == WordClass::Digit && after == WordClass::Digit)
        return middle == WordClass::MidNum || middle == WordClass::MidBoth;
    return false;
}

bool isWordPart(WordClass c)
{
    return c == WordClass::Letter || c == WordClass::Digit || c == WordClass::Connector;
}

bool isW(QChar c)
{
    return c == u'w' || c == u'W';
}

// One look at each character: a search for "www." ignoring case costs more
// than checking the whole block otherwise does.
bool mayHoldAddress(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'@')
            return true;
        if (c == u':' && text.mid(i + 1, 2) == u"//")
            return true;
        if (c == u'.' && i >= 3 && isW(text[i - 1]) && isW(text[i - 2]) && isW(text[i - 3]))
            return true;
    }
    return false;
}
}

bool isCheckableWord(QStringView word)
{
    bool hasLower = false;
    int letters = 0;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            const WordClass wordClass = asciiClasses[u];
            if (wordClass == WordClass::Digit)
                return false;
            if (wordClass == WordClass::Letter) {
                ++letters;
                hasLower = hasLower || u >= u'a';
            }
            continue;
        }
        const QChar::Category category = c.category();
        if (category == QChar::Number_DecimalDigit)
            return false;
        if (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other) {
            ++letters;
            hasLower = hasLower || category != QChar::Letter_Uppercase;
        }
    }
    // A lone capital ("I", "A") is an ordinary word, two or more an abbreviation.
    return letters > 0 && (hasLower || letters == 1);
}

// The word-part segments by the rules of the classes above; a combining mark
// belongs to the character before it. Nothing when a character needs more.
std::optional<QList<WordRange>> simpleWordSegments(QStringView text)
{
    QList<WordRange> segments;
    WordClasses classes;
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        const WordClass first = classes.of(text[i].unicode());
        if (first == WordClass::Complex || first == WordClass::Extend)
            return std::nullopt;
        if (!isWordPart(first)) {
            ++i;
            continue;
        }
        const int start = i++;
        WordClass before = first;
        while (i < size) {
            const WordClass here = classes.of(text[i].unicode());
            if (here == WordClass::Extend || isWordPart(here)) {
                before = here == WordClass::Extend ? before : here;
                ++i;
                continue;
            }
            if (here == WordClass::Complex)
                return std::nullopt;
            const WordClass after =
                i + 1 < size ? classes.of(text[i + 1].unicode()) : WordClass::Other;
            if (!joinsAcross(before, here, after))
                break;
            before = after;
            i += 2;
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
    const std::optional<QList<WordRange>> simple = simpleWordSegments(text);
    const QList<WordRange> segments = simple ? *simple : wordSegments(text);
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

/*
 * Takes accents off text one UTF-16 unit at a time and translates positions between the source and
 * the folded text. A table built on first use gives for each unit either its replacement or the
 * mark that drops it. fold() runs the text through the table and records a break after each run of
 * dropped units; the breaks are in ascending order, which the binary searches in toSource() and
 * toFolded() rely on.
 */
#include "tylaccentfolding_p.h"

#include <algorithm>
#include <array>
#include <memory>

namespace
{
// Lies outside the 16-bit range, so it cannot be confused with a real unit; this is why table
// entries are 32 bits wide.
constexpr char32_t Dropped = 0xFFFFFFFF;

// The combining marks that are accents on letters: the combining diacritical
// blocks, Hebrew points and Arabic vowel marks. Other marks (Indic vowel
// signs, the kana voicing marks) change the letter and stay.
bool isAccentMark(char16_t u)
{
    struct Range
    {
        char16_t first, last;
    };
    static constexpr Range ranges[] = {
        {0x0300, 0x036F}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
        {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC},
        {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
        {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [u](const Range &r) { return u >= r.first && u <= r.last; });
}

// Letters with a stroke or bar have no decomposition, yet readers take the
// stroke for an accent.
char16_t strokeBase(char16_t u)
{
    switch (u) {
    case 0x00D8:
        return u'O';
    case 0x00F8:
        return u'o';
    case 0x0110:
        return u'D';
    case 0x0111:
        return u'd';
    case 0x0126:
        return u'H';
    case 0x0127:
        return u'h';
    case 0x0141:
        return u'L';
    case 0x0142:
        return u'l';
    case 0x0166:
        return u'T';
    case 0x0167:
        return u't';
    default:
        return 0;
    }
}

char16_t baseLetter(char16_t u)
{
    if (const char16_t stroke = strokeBase(u))
        return stroke;
    // Compatibility forms such as ligatures are left alone; only canonical decompositions are
    // followed.
    if (QChar::decompositionTag(u) != QChar::Canonical)
        return u;
    const QString parts = QChar::decomposition(u);
    if (parts.isEmpty() || parts.front().isSurrogate())
        return u;
    const bool onlyAccents = std::all_of(parts.cbegin() + 1, parts.cend(),
                                         [](QChar c) { return isAccentMark(c.unicode()); });
    // Recursion handles bases that fold further: U+01FE splits into U+00D8 and an accent, and
    // U+00D8 then becomes 'O'.
    return onlyAccents ? baseLetter(parts.front().unicode()) : u;
}

using FoldTable = std::array<char32_t, 0x10000>;

std::unique_ptr<FoldTable> makeTable()
{
    auto table = std::make_unique<FoldTable>();
    for (char32_t u = 0; u < 0x10000; ++u) {
        const auto unit = char16_t(u);
        (*table)[u] = QChar::isSurrogate(u) ? u : isAccentMark(unit) ? Dropped : baseLetter(unit);
    }
    return table;
}

const FoldTable &table()
{
    static const std::unique_ptr<FoldTable> instance = makeTable();
    return *instance;
}
}

// For 'e', U+0301, 'a' the result is "ea" with the break {1, 1}: folded position 1 is source
// position 2.
void TylAccentFolding::fold(QStringView text)
{
    const FoldTable &map = table();
    m_breaks.clear();
    m_sourceSize = text.size();
    m_folded.resize(text.size());
    QChar *out = m_folded.data();
    qsizetype written = 0;
    qsizetype shift = 0;
    bool skipped = false;
    for (const QChar c : text) {
        const char32_t to = map[c.unicode()];
        if (to == Dropped) {
            ++shift;
            skipped = true;
            continue;
        }
        if (skipped) {
            m_breaks.push_back({written, shift});
            skipped = false;
        }
        out[written++] = QChar(char16_t(to));
    }
    // Accents at the very end need a break too, so that the end of the folded text maps to the end
    // of the source.
    if (skipped)
        m_breaks.push_back({written, shift});
    m_folded.truncate(written);
}

void TylAccentFolding::clear()
{
    m_folded.clear();
    m_breaks.clear();
    m_sourceSize = 0;
}

qsizetype TylAccentFolding::toSource(qsizetype folded) const
{
    // The break before the first one that starts beyond the position holds the shift in force
    // there.
    const auto after =
        std::upper_bound(m_breaks.begin(), m_breaks.end(), folded,
                         [](qsizetype position, const Break &b) { return position < b.folded; });
    const qsizetype shift = after == m_breaks.begin() ? 0 : std::prev(after)->shift;
    return std::min(folded + shift, m_sourceSize);
}

qsizetype TylAccentFolding::toFolded(qsizetype source) const
{
    const auto after = std::upper_bound(
        m_breaks.begin(), m_breaks.end(), source,
        [](qsizetype position, const Break &b) { return position < b.folded + b.shift; });
    const qsizetype shift = after == m_breaks.begin() ? 0 : std::prev(after)->shift;
    // With 'e', two accents and 'a', the break is {1, 2}. Source position 2 comes before its
    // source position 3, so the shift is still 0 and gives 2, which the break's folded position
    // limits to 1, the 'a'.
    qsizetype folded = source - shift;
    // Inside a run of dropped accents: the next kept character.
    if (after != m_breaks.end())
        folded = std::min(folded, after->folded);
    return std::clamp<qsizetype>(folded, 0, m_folded.size());
}

// Uses the same table as fold(), so pattern and text agree. A pattern made only of accents comes
// out empty.
QString TylAccentFolding::folded(QStringView text)
{
    TylAccentFolding folding;
    folding.fold(text);
    return folding.m_folded;
}

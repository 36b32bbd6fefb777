/*
 * Turns a file's line ends into '\n' for editing and back again for saving. read() settles the
 * commonest style and, only when the ends differ, keeps one byte per line end in m_ends; write()
 * puts back either those ends or the one style throughout. write() changes nothing in the object,
 * so saved() has to follow a successful save with the same arguments.
 */
#include "padlineends.h"

#include <array>

namespace
{
// What ends a line in a text document: the three styles first, then the
// characters that the document also takes as paragraph breaks.
const std::array<QStringView, 6> &breaks()
{
    static const std::array<QStringView, 6> table = {u"\n",     u"\r\n",   u"\r",
                                                     u"\u2029", u"\uFDD0", u"\uFDD1"};
    return table;
}

// Gives the index in breaks() of the break that starts at i, or -1 for any other character; 0 to 2
// are also the values of Style.
int breakAt(const QString &text, qsizetype i)
{
    switch (text.at(i).unicode()) {
    case u'\n':
        return 0;
    case u'\r':
        return i + 1 < text.size() && text.at(i + 1) == u'\n' ? 1 : 2;
    case 0x2029:
        return 3;
    case 0xFDD0:
        return 4;
    case 0xFDD1:
        return 5;
    default:
        return -1;
    }
}

bool hasOnlyNewlines(const QString &text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\r' || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1)
            return false;
    }
    return true;
}
}

QString PadLineEnds::read(const QString &text)
{
    m_style = LF;
    m_ends.clear();
    if (hasOnlyNewlines(text))
        return text;
    QString lines;
    lines.reserve(text.size());
    QByteArray ends;
    std::array<qsizetype, 3> counts = {0, 0, 0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int kind = breakAt(text, i);
        if (kind < 0) {
            lines.append(text.at(i));
            continue;
        }
        lines.append(u'\n');
        ends.append(char(kind));
        // The Unicode breaks have no Style, so they are remembered but not counted.
        if (kind < 3)
            ++counts[kind];
        // In "a\r\nb" the break at i = 1 is two units long, so i becomes 2 and the loop goes on at
        // 'b'.
        i += breaks()[kind].size() - 1;
    }
    // A tie goes to the earlier style: LF, then CRLF.
    for (int style : {CRLF, CR}) {
        if (counts[style] > counts[m_style])
            m_style = Style(style);
    }
    // With U+2029 as the only break the style stays LF, but the kind 3 is not LF's 0, so the ends
    // are kept.
    if (ends.count(char(m_style)) != ends.size())
        m_ends = ends;
    return lines;
}

bool PadLineEnds::writesAsRead(const QString &text, bool unchanged) const
{
    // The equal count keeps write() from reading past the end of m_ends.
    return unchanged && isMixed() && text.count(u'\n') == m_ends.size();
}

QString PadLineEnds::write(const QString &text, bool unchanged) const
{
    const bool asRead = writesAsRead(text, unchanged);
    if (!asRead && m_style == LF)
        return text;
    QString file;
    file.reserve(text.size() + text.count(u'\n'));
    qsizetype line = 0;
    for (const QChar c : text) {
        if (c != u'\n') {
            file.append(c);
            continue;
        }
        file.append(breaks()[asRead ? int(m_ends.at(line++)) : int(m_style)]);
    }
    return file;
}

void PadLineEnds::saved(const QString &text, bool unchanged)
{
    if (!writesAsRead(text, unchanged))
        m_ends.clear();
}

QString PadLineEnds::name(Style style)
{
    switch (style) {
    case CRLF:
        return QStringLiteral("CRLF");
    case CR:
        return QStringLiteral("CR");
    case LF:
        break;
    }
    return QStringLiteral("LF");
}

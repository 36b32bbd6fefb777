#include "paddocumentformat.h"

#include "padcodec.h"
#include "padi18n.h"

namespace
{
// Where NUL bytes tell a binary file from text.
constexpr qsizetype firstBlock = 8192;

// UTF-16 without a byte order mark can only be told by its text: valid, and
// free of the control characters that binary data decodes to.
bool isUtf16Text(const QByteArray &bytes, const QString &encoding)
{
    if (bytes.size() % 2 != 0)
        return false;
    const std::optional<QString> text = PadCodec::decode(bytes, encoding);
    if (!text)
        return false;
    for (const QChar c : *text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f')
            return false;
    }
    return true;
}

// Text in UTF-16 is mostly characters below U+0100, whose high byte is NUL:
// at odd offsets in little-endian order, at even ones in big-endian.
QString likelyUtf16(const QByteArray &block)
{
    qsizetype even = 0;
    qsizetype odd = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (block.at(i) == '\0')
            ++(i % 2 ? odd : even);
    }
    return odd >= even ? PadCodec::utf16LE() : PadCodec::utf16BE();
}

std::optional<PadDocumentFormat> formatOfByteOrderMark(const QByteArray &bytes)
{
    for (const QString &encoding : {PadCodec::utf8(), PadCodec::utf16LE(), PadCodec::utf16BE()}) {
        const QByteArray mark = PadCodec::byteOrderMark(encoding);
        if (bytes.startsWith(mark) && PadCodec::decode(bytes.mid(mark.size()), encoding))
            return PadDocumentFormat(encoding, true);
    }
    return std::nullopt;
}
}

PadDocumentFormat::PadDocumentFormat()
    : PadDocumentFormat(PadCodec::utf8(), false)
{ }

PadDocumentFormat::PadDocumentFormat(const QString &encoding, bool byteOrderMark)
{
    setEncoding(encoding, byteOrderMark);
}

PadDocumentFormat PadDocumentFormat::detect(const QByteArray &bytes)
{
    if (std::optional<PadDocumentFormat> marked = formatOfByteOrderMark(bytes))
        return *marked;
    const QByteArray block = bytes.left(firstBlock);
    const bool hasNul = block.contains('\0');
    if (hasNul) {
        const QString encoding = likelyUtf16(block);
        if (isUtf16Text(bytes, encoding))
            return PadDocumentFormat(encoding, false);
    }
    PadDocumentFormat format(PadCodec::decode(bytes, PadCodec::utf8()) ? PadCodec::utf8()
                                                                       : PadCodec::windows1252(),
                             false);
    format.m_binary = hasNul;
    return format;
}

PadDocumentFormat PadDocumentFormat::withEncoding(const QByteArray &bytes, const QString &encoding)
{
    const QByteArray mark = PadCodec::byteOrderMark(encoding);
    return PadDocumentFormat(encoding, !mark.isEmpty() && bytes.startsWith(mark));
}

void PadDocumentFormat::setEncoding(const QString &encoding, bool byteOrderMark)
{
    m_encoding = encoding;
    m_bom = byteOrderMark && !PadCodec::byteOrderMark(encoding).isEmpty();
}

QString PadDocumentFormat::displayName() const
{
    const QString name = PadCodec::displayName(m_encoding);
    if (m_bom)
        // i18n: %1 is an encoding such as UTF-8; BOM is its byte order mark.
        return tyli18nd(PAD_DOMAIN, "%1 with BOM").subs(name).toString();
    return name;
}

std::optional<QString> PadDocumentFormat::read(const QByteArray &bytes)
{
    const qsizetype markSize = m_bom ? PadCodec::byteOrderMark(m_encoding).size() : 0;
    const std::optional<QString> text = PadCodec::decode(bytes.mid(markSize), m_encoding);
    if (!text)
        return std::nullopt;
    return m_lineEnds.read(*text);
}

QByteArray PadDocumentFormat::write(const QString &text, bool *unchanged,
                                    QList<int> *unencodable) const
{
    const QByteArray mark = m_bom ? PadCodec::byteOrderMark(m_encoding) : QByteArray();
    QList<int> failed;
    const QByteArray body =
        PadCodec::encode(m_lineEnds.write(text, *unchanged), m_encoding, &failed);
    if (failed.isEmpty())
        return mark + body;
    // Name the characters by their place in the editor's text. When the text
    // itself encodes, a paragraph separator kept as a line end is what the
    // encoding cannot hold: it becomes an ordinary line end.
    PadCodec::encode(text, m_encoding, unencodable);
    if (!unencodable->isEmpty())
        return {};
    *unchanged = false;
    return mark + PadCodec::encode(m_lineEnds.write(text, false), m_encoding, unencodable);
}

void PadDocumentFormat::saved(const QString &text, bool unchanged)
{
    m_lineEnds.saved(text, unchanged);
}

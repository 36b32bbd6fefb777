/*
 * Converts between bytes and text for encodings chosen by name, refusing or reporting whatever
 * would not survive the way back. Windows-1252 and Latin-1 are mapped byte by byte here; other
 * names go to Qt's converters, whose results are checked by converting them back. Byte order marks
 * are neither removed nor added by the conversions: the caller strips the mark before decode() and
 * puts it in front of what encode() returns. No state is kept between calls.
 */
#include "padcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace
{
// ConvertInitialBom keeps a leading U+FEFF as text. If it were dropped, the comparison with the
// original bytes in decodeWithQt() would fail. Stateless keeps an incomplete sequence from being
// carried over to the next call.
constexpr auto flags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. Its five unassigned
// bytes there keep their Latin-1 meaning, so that every byte decodes and
// comes back the same.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Encodings that Qt offers by name when it is built with ICU; each is only
// offered where this Qt knows it.
const char *const namedEncodings[] = {"ISO-8859-15", "windows-1250", "windows-1251", "ISO-8859-2",
                                      "KOI8-R",      "Shift_JIS",    "EUC-JP",       "GB18030",
                                      "Big5",        "EUC-KR"};

bool isUnicode(const QString &encoding)
{
    return encoding == PadCodec::utf8() || encoding == PadCodec::utf16LE()
        || encoding == PadCodec::utf16BE();
}

// Every byte gives exactly one QChar, which fills the uninitialized string completely. Byte 0x80
// takes entry 0 of the table, U+20AC; 0x41 stays U+0041.
QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        // Plain char may be signed: 0x80 would then be -128 and miss the range check below.
        const auto value = uchar(byte);
        *out++ =
            (value >= 0x80 && value < 0xA0) ? QChar(windows1252High[value - 0x80]) : QChar(value);
    }
    return text;
}

// The reverse of decodeWindows1252(), or -1 when no byte stands for the character. U+20AC is found
// at index 0 and gives 0x80; U+0080 is not in the table and gives -1.
int windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (std::size_t i = 0; i < windows1252High.size(); ++i) {
        if (windows1252High[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

int latin1Byte(char32_t c)
{
    return c <= 0xFF ? int(c) : -1;
}

// Calls @p visit(position, length, codePoint) for every code point of @p text;
// an unpaired surrogate comes as a code point of its own.
template<typename Visit> void forEachCodePoint(const QString &text, Visit visit)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            visit(i, 2, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            // The low surrogate was visited together with the high one.
            ++i;
        } else {
            visit(i, 1, char32_t(unit));
        }
    }
}

// An unpaired surrogate is no character: no Unicode encoding holds it.
void findUnpairedSurrogates(const QString &text, QList<int> *positions)
{
    forEachCodePoint(text, [positions](qsizetype position, qsizetype length, char32_t c) {
        if (length == 1 && QChar::isSurrogate(c))
            positions->append(int(position));
    });
}

// Characters without a byte are left out of the result, so it is complete only if no position was
// added. Positions count UTF-16 units: in Latin-1, "a", U+1F600, "b" gives the bytes "ab" and
// position 1.
QByteArray encodeEightBit(const QString &text, int (*byteOf)(char32_t), QList<int> *unencodable)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    forEachCodePoint(text, [&](qsizetype position, qsizetype, char32_t c) {
        const int byte = byteOf(c);
        if (byte < 0)
            unencodable->append(int(position));
        else
            bytes.append(char(byte));
    });
    return bytes;
}

std::optional<QString> decodeWithQt(const QByteArray &bytes, const QString &encoding)
{
    const QByteArray name = encoding.toLatin1();
    QStringDecoder decoder(name.constData(), flags);
    if (!decoder.isValid())
        return std::nullopt;
    // The decoder's call returns a proxy that converts only when assigned to a QString. With auto
    // here, hasError() would be asked before anything was decoded.
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // Half a surrogate pair in UTF-16 could encode back to the same bytes, so the comparison
    // further down cannot be relied on to catch it.
    if (isUnicode(encoding)) {
        QList<int> unpaired;
        findUnpairedSurrogates(text, &unpaired);
        if (!unpaired.isEmpty())
            return std::nullopt;
    }
    // Some decoders replace what they cannot read without saying so (an odd
    // byte at the end of UTF-16); only a text that encodes back to the very
    // same bytes is taken.
    QStringEncoder encoder(name.constData(), flags);
    if (QByteArray(encoder(text)) != bytes)
        return std::nullopt;
    return text;
}

// The characters of @p text that @p encoding cannot hold, found one by one:
// only called once the whole text failed.
void findUnencodable(const QString &text, const QByteArray &name, QList<int> *unencodable)
{
    QStringEncoder encoder(name.constData(), flags);
    QStringDecoder decoder(name.constData(), flags);
    forEachCodePoint(text, [&](qsizetype position, qsizetype length, char32_t) {
        // A surrogate pair is passed as one piece of two units, because neither half can be
        // encoded alone.
        const QStringView piece = QStringView(text).mid(position, length);
        const QByteArray bytes = encoder(piece);
        // Decoding the piece again also catches a character that was replaced without an error
        // being reported.
        if (encoder.hasError() || QString(decoder(bytes)) != piece) {
            unencodable->append(int(position));
            // The error state lasts until it is reset; otherwise one failure would count against
            // the characters after it.
            encoder.resetState();
            decoder.resetState();
        }
    });
}

// Returned bytes are valid only if no position was added. When Qt does not know the encoding,
// every character is reported and the result is empty.
QByteArray encodeWithQt(const QString &text, const QString &encoding, QList<int> *unencodable)
{
    const QByteArray name = encoding.toLatin1();
    QStringEncoder encoder(name.constData(), flags);
    if (!encoder.isValid()) {
        forEachCodePoint(text, [unencodable](qsizetype position, qsizetype, char32_t) {
            unencodable->append(int(position));
        });
        return {};
    }
    const QByteArray bytes = encoder(text);
    // The Unicode encodings need no decoding back, since encode() has already turned away unpaired
    // surrogates. For the others, a refused decoding is an empty optional, which never equals the
    // text.
    if (!encoder.hasError() && (isUnicode(encoding) || decodeWithQt(bytes, encoding) == text))
        return bytes;
    findUnencodable(text, name, unencodable);
    return bytes;
}
}

// These names are compared exactly, including case: "utf-8" would get no byte order mark and would
// not count as Unicode here.
QString PadCodec::utf8()
{
    return QStringLiteral("UTF-8");
}

QString PadCodec::utf16LE()
{
    return QStringLiteral("UTF-16LE");
}

QString PadCodec::utf16BE()
{
    return QStringLiteral("UTF-16BE");
}

QString PadCodec::windows1252()
{
    return QStringLiteral("windows-1252");
}

QString PadCodec::latin1()
{
    return QStringLiteral("ISO-8859-1");
}

QStringList PadCodec::encodings()
{
    QStringList list{utf8(), utf16LE(), utf16BE(), windows1252(), latin1()};
    for (const char *name : namedEncodings) {
        // Both directions must work, since a file opened in an encoding is also saved in it.
        if (QStringDecoder(name).isValid() && QStringEncoder(name).isValid())
            list.append(QString::fromLatin1(name));
    }
    return list;
}

QString PadCodec::displayName(const QString &encoding)
{
    if (encoding == utf16LE())
        return QStringLiteral("UTF-16 LE");
    if (encoding == utf16BE())
        return QStringLiteral("UTF-16 BE");
    if (encoding == latin1())
        return QStringLiteral("ISO-8859-1 (Latin-1)");
    // Drops the eight characters of "windows-": "windows-1250" becomes "Windows-1250".
    if (encoding.startsWith(QLatin1String("windows-")))
        return QStringLiteral("Windows-") + encoding.mid(8);
    return encoding;
}

QByteArray PadCodec::byteOrderMark(const QString &encoding)
{
    if (encoding == utf8())
        return QByteArrayLiteral("\xEF\xBB\xBF");
    if (encoding == utf16LE())
        return QByteArrayLiteral("\xFF\xFE");
    if (encoding == utf16BE())
        return QByteArrayLiteral("\xFE\xFF");
    return {};
}

// Only the Qt path can refuse bytes; the two eight-bit encodings have a character for every byte.
std::optional<QString> PadCodec::decode(const QByteArray &bytes, const QString &encoding)
{
    if (encoding == windows1252())
        return decodeWindows1252(bytes);
    if (encoding == latin1())
        return QString::fromLatin1(bytes);
    return decodeWithQt(bytes, encoding);
}

QByteArray PadCodec::encode(const QString &text, const QString &encoding, QList<int> *unencodable)
{
    if (encoding == windows1252())
        return encodeEightBit(text, windows1252Byte, unencodable);
    if (encoding == latin1())
        return encodeEightBit(text, latin1Byte, unencodable);
    if (isUnicode(encoding)) {
        // The list may already hold the caller's entries, so only its growth tells whether this
        // text failed.
        const qsizetype before = unencodable->size();
        findUnpairedSurrogates(text, unencodable);
        if (unencodable->size() != before)
            return {};
    }
    return encodeWithQt(text, encoding, unencodable);
}

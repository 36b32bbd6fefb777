/*
 * Feeds small byte sequences and strings to the classes that turn a file into text and back.
 * Detection is tested as a full round trip: the format found for some bytes must read them and
 * then write the same bytes again. Decoding and encoding are also tried alone with input that does
 * not fit the encoding, where the decoder must give no text and the encoder must list the
 * positions it cannot hold. Line ends are tested on strings, apart from any encoding. The cases
 * are table rows, so a new one needs no new test code.
 */
#include "padcodec.h"
#include "paddocumentformat.h"
#include "padfixture.h"

#include <QTest>

// How the pad tells a file's encoding and line ends, below the window.
class TestPadDocumentFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detectsTheEncoding_data();
    void detectsTheEncoding();
    void refusesLossyDecoding_data();
    void refusesLossyDecoding();
    void reportsCharactersTheEncodingCannotHold_data();
    void reportsCharactersTheEncodingCannotHold();
    void lineEndMajority_data();
    void lineEndMajority();
};

void TestPadDocumentFormat::detectsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<bool>("binary");
    QTest::newRow("ASCII") << QByteArray("plain\n") << PadCodec::utf8() << false << false;
    QTest::newRow("UTF-8 BOM") << QByteArray("\xef\xbb\xbfx") << PadCodec::utf8() << true << false;
    // bytesOf() keeps the NUL, where a QByteArray made from the bare literal would end at it.
    // After the mark, 00 78 is "x" with the high byte first.
    QTest::newRow("UTF-16 BE BOM")
        << bytesOf("\xfe\xff\0x") << PadCodec::utf16BE() << true << false;
    // Without a mark, the zero high bytes in 00 61 00 62 are what points to big-endian "ab". These
    // NULs must not make the file look binary.
    QTest::newRow("UTF-16 BE without BOM")
        << bytesOf("\0a\0b") << PadCodec::utf16BE() << false << false;
    // An odd byte after a UTF-16 mark: no UTF-16 at all.
    QTest::newRow("UTF-16 LE BOM, odd length")
        << bytesOf("\xff\xfex\0y") << PadCodec::windows1252() << false << true;
    QTest::newRow("NUL in ASCII") << bytesOf("a\0\0\0b") << PadCodec::utf8() << false << true;
    // C3 opens a two-byte sequence that never ends, so the bytes are not UTF-8 and are read as
    // Windows-1252.
    QTest::newRow("truncated UTF-8")
        << QByteArray("caf\xc3") << PadCodec::windows1252() << false << false;
    // ED A0 80 would be U+D800, a surrogate, which UTF-8 does not allow.
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xa0\x80") << PadCodec::windows1252() << false << false;
    // The NUL sits at offset 9000 and is not noticed, so only the beginning of a file decides
    // whether it looks binary.
    QTest::newRow("NUL after the first block")
        << QByteArray(9000, 'a') + QByteArray(1, '\0') << PadCodec::utf8() << false << false;
}

void TestPadDocumentFormat::detectsTheEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(bool, bom);
    QFETCH(bool, binary);
    PadDocumentFormat format = PadDocumentFormat::detect(bytes);
    QCOMPARE(format.encoding(), encoding);
    QCOMPARE(format.hasByteOrderMark(), bom);
    QCOMPARE(format.looksBinary(), binary);
    const std::optional<QString> text = format.read(bytes);
    QVERIFY(text);
    bool unchanged = true;
    QList<int> unencodable;
    // Whatever was detected, writing the text unedited must give back the same bytes, including
    // the byte order mark and the line ends, even for the rows that look binary.
    QCOMPARE(format.write(*text, &unchanged, &unencodable), bytes);
}

void TestPadDocumentFormat::refusesLossyDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("odd byte in UTF-16") << bytesOf("a\0b") << PadCodec::utf16LE();
    // These bytes are D800 and then "a", a high surrogate without its low half. The literal is
    // split because "a" is a hex digit and would otherwise be taken into the escape \xd8.
    QTest::newRow("unpaired surrogate in UTF-16") << bytesOf("\0\xd8"
                                                             "a\0")
                                                  << PadCodec::utf16LE();
    // E9 announces a three-byte sequence in UTF-8, but the text ends there.
    QTest::newRow("Latin-1 in UTF-8") << QByteArray("caf\xe9") << PadCodec::utf8();
    QTest::newRow("unknown encoding") << QByteArray("x") << QStringLiteral("no-such-encoding");
}

void TestPadDocumentFormat::refusesLossyDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QVERIFY(!PadCodec::decode(bytes, encoding));
}

void TestPadDocumentFormat::reportsCharactersTheEncodingCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("euro in Latin-1")
        << QStringLiteral("5 \u20ac") << PadCodec::latin1() << QList<int>{2};
    // Byte 80 is the euro sign in Windows-1252, which leaves no byte for U+0080. U+0081 is
    // accepted, so only position 0 is reported.
    QTest::newRow("C1 control in Windows-1252")
        << QStringLiteral("\u0080\u0081") << PadCodec::windows1252() << QList<int>{0};
    // Positions count UTF-16 units. The emoji takes units 1 and 2 but is reported once, at 1; "b"
    // is at 3 and U+0151 at 4.
    QTest::newRow("emoji in Windows-1252, one place")
        << QStringLiteral("a\U0001F600b\u0151") << PadCodec::windows1252() << QList<int>{1, 4};
    QTest::newRow("unpaired surrogate in UTF-8")
        << QStringLiteral("ab") + QChar(0xDC00) << PadCodec::utf8() << QList<int>{2};
    QTest::newRow("everything in UTF-16")
        << QStringLiteral("\u20ac\U0001F600") << PadCodec::utf16BE() << QList<int>{};
}

void TestPadDocumentFormat::reportsCharactersTheEncodingCannotHold()
{
    QFETCH(QString, text);
    QFETCH(QString, encoding);
    QFETCH(QList<int>, positions);
    QList<int> unencodable;
    PadCodec::encode(text, encoding, &unencodable);
    QCOMPARE(unencodable, positions);
}

void TestPadDocumentFormat::lineEndMajority_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<QString>("edited");
    QTest::newRow("no line end") << QStringLiteral("x") << int(PadLineEnds::LF) << false
                                 << QStringLiteral("x");
    // One CRLF against one LF is a tie. The edited text then uses LF throughout.
    QTest::newRow("tie goes to LF")
        << QStringLiteral("a\r\nb\nc") << int(PadLineEnds::LF) << true << QStringLiteral("a\nb\nc");
    QTest::newRow("CR majority") << QStringLiteral("a\rb\rc\n") << int(PadLineEnds::CR) << true
                                 << QStringLiteral("a\rb\rc\r");
    // Counted as separate characters, these would be two CRs and two LFs, and the file would be
    // mixed.
    QTest::newRow("CR then LF is one CRLF") << QStringLiteral("a\r\n\r\n") << int(PadLineEnds::CRLF)
                                            << false << QStringLiteral("a\r\n\r\n");
}

void TestPadDocumentFormat::lineEndMajority()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, mixed);
    QFETCH(QString, edited);
    PadLineEnds ends;
    const QString text = ends.read(file);
    QCOMPARE(int(ends.style()), style);
    QCOMPARE(ends.isMixed(), mixed);
    // With true, write() restores the line ends the file had, mixed ones included. With false, it
    // gives all lines the majority style.
    QCOMPARE(ends.write(text, true), file);
    QCOMPARE(ends.write(text, false), edited);
}

QTEST_MAIN(TestPadDocumentFormat)
#include "tst_paddocumentformat.moc"

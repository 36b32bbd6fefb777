#ifndef PADDOCUMENTFORMAT_H
#define PADDOCUMENTFORMAT_H

#include "padlineends.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

/**
 * How a document's text is stored in its file: the encoding, whether the
 * file starts with a byte order mark, and its line ends. Reading and writing
 * with the same format gives back the same bytes.
 */
class PadDocumentFormat
{
public:
    /** UTF-8 without a byte order mark, lines ending with LF. */
    PadDocumentFormat();
    PadDocumentFormat(const QString &encoding, bool byteOrderMark);

    /**
     * The format of @p bytes: the encoding of its byte order mark; else, when
     * its first block holds NUL bytes, UTF-16 if the bytes are valid UTF-16
     * text; else UTF-8 if they are valid UTF-8; else Windows-1252, which
     * reads every byte.
     */
    static PadDocumentFormat detect(const QByteArray &bytes);
    /** The format of @p bytes read as @p encoding: with its byte order mark if they start with it.
     */
    static PadDocumentFormat withEncoding(const QByteArray &bytes, const QString &encoding);
    /** Whether detect() found NUL bytes in a file that is not UTF-16 text: a binary file. */
    bool looksBinary() const { return m_binary; }

    QString encoding() const { return m_encoding; }
    /** Writes with @p encoding from now on, keeping the line ends; a mark only where it has one. */
    void setEncoding(const QString &encoding, bool byteOrderMark);
    bool hasByteOrderMark() const { return m_bom; }
    /** The encoding as the user reads it, such as "UTF-8 with BOM". */
    QString displayName() const;
    const PadLineEnds &lineEnds() const { return m_lineEnds; }

    /** The text of @p bytes with '\n' line ends, or nothing when they are not valid in this format.
     */
    std::optional<QString> read(const QByteArray &bytes);
    /**
     * The file's bytes for @p text. @p unchanged says whether the text is
     * still the one read or last saved, so that mixed line ends are written
     * as they were; it is cleared when they could not be. The positions in
     * @p text of the characters the encoding cannot hold go to
     * @p unencodable; the bytes are then not to be written.
     */
    QByteArray write(const QString &text, bool *unchanged, QList<int> *unencodable) const;
    /** The file now holds what write() gave for these arguments. */
    void saved(const QString &text, bool unchanged);

private:
    QString m_encoding;
    bool m_bom = false;
    bool m_binary = false;
    PadLineEnds m_lineEnds;
};

#endif

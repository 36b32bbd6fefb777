#ifndef PADCODEC_H
#define PADCODEC_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * The text encodings the pad reads and writes, by name ("UTF-8",
 * "UTF-16LE", "windows-1252", ...). Conversions never lose anything: bytes
 * that would not come back the same are refused, and characters an encoding
 * cannot hold are reported instead of replaced.
 */
namespace PadCodec
{
QString utf8();
QString utf16LE();
QString utf16BE();
QString windows1252();
QString latin1();

/** The encodings to offer: the built-in ones, then those the Qt build adds. */
QStringList encodings();
QString displayName(const QString &encoding);
/** The byte order mark of @p encoding; empty for those that have none. */
QByteArray byteOrderMark(const QString &encoding);
/** @p bytes as text, or nothing when they are not valid in @p encoding. */
std::optional<QString> decode(const QByteArray &bytes, const QString &encoding);
/**
 * @p text in @p encoding. The positions of the characters that the
 * encoding cannot hold are appended to @p unencodable; the bytes are then
 * not to be written.
 */
QByteArray encode(const QString &text, const QString &encoding, QList<int> *unencodable);
}

#endif

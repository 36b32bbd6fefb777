#ifndef PADFILE_H
#define PADFILE_H

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFileDevice;
class QIODevice;

/**
 * Reading and saving the pad's files. Only regular files are read or
 * replaced; a save goes to a temporary file that replaces the old one only
 * once every byte is written, so a full disk, a vanished folder or a killed
 * process never leaves a truncated file behind.
 */
class PadFile
{
public:
    /** Larger files are only opened once the user agreed. */
    static constexpr qint64 largeSize = 64 * 1024 * 1024;
    /** Larger files are not opened: the editor could not hold their text. */
    static constexpr qint64 maximumSize = 512 * 1024 * 1024;

    /** The contents of the file at @p path; on failure nothing, with the reason in @p error. */
    static std::optional<QByteArray> read(const QString &path, QString *error);
    /** Why @p path cannot be read, or an empty string when it can be tried. */
    static QString readProblem(const QString &path);

    /** Saves @p bytes at @p path; an empty string on success, else the reason. */
    QString save(const QString &path, const QByteArray &bytes) const;

    /**
     * Makes every save write through the open device that @p wrapper
     * returns around the file being written, such as one that simulates a
     * full disk; an empty function writes to the file directly.
     */
    using DeviceWrapper = std::function<std::unique_ptr<QIODevice>(QIODevice *file)>;
    void setDeviceWrapper(DeviceWrapper wrapper) { m_wrapper = std::move(wrapper); }

private:
    QString saveInPlace(const QString &path, const QByteArray &bytes) const;
    QString write(QFileDevice *file, const QByteArray &bytes) const;

    DeviceWrapper m_wrapper;
};

#endif

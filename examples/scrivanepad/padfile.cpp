#include "padfile.h"

#include "padi18n.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{
QString notRegular(const QFileInfo &info)
{
    return info.isDir() ? i18n("it is a folder") : i18n("it is not a regular file");
}

// The superuser may write to any file, but one marked read-only is not to be
// replaced behind its owner's back.
bool isReadOnly(const QFileInfo &info)
{
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & writeBits);
}

QString writeAll(QIODevice *device, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = device->write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return device->errorString();
        done += written;
    }
    return {};
}
}

QString PadFile::readProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return notRegular(info);
    if (info.size() > maximumSize)
        return i18n("it is too large for the editor");
    return {};
}

std::optional<QByteArray> PadFile::read(const QString &path, QString *error)
{
    *error = readProblem(path);
    if (!error->isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    // The path may have become a device or a pipe since it was checked.
    if (file.isSequential()) {
        *error = i18n("it is not a regular file");
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

QString PadFile::save(const QString &path, const QByteArray &bytes) const
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return notRegular(info);
    if (info.exists() && isReadOnly(info))
        return i18n("the file is read-only");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // The folder allows no temporary file: a file that is there and
        // writable is still saved, in place.
        return info.exists() ? saveInPlace(path, bytes) : file.errorString();
    }
    if (const QString error = write(&file, bytes); !error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    return file.commit() ? QString() : file.errorString();
}

QString PadFile::saveInPlace(const QString &path, const QByteArray &bytes) const
{
    QFile file(path);
    // Not truncated on opening: the old text goes only once the new one is written.
    if (!file.open(QIODevice::ReadWrite))
        return file.errorString();
    if (const QString error = write(&file, bytes); !error.isEmpty())
        return error;
    return file.resize(bytes.size()) ? QString() : file.errorString();
}

QString PadFile::write(QFileDevice *file, const QByteArray &bytes) const
{
    const std::unique_ptr<QIODevice> wrapped = m_wrapper ? m_wrapper(file) : nullptr;
    const QString error = writeAll(wrapped ? wrapped.get() : file, bytes);
    if (!error.isEmpty())
        return error;
    // A buffered write only fails when the buffer reaches the disk.
    return file->flush() ? QString() : file->errorString();
}

#ifndef PADFIXTURE_H
#define PADFIXTURE_H

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

/** Keeps the tests' settings in a folder of their own, removed afterwards. */
class PadSettingsGuard
{
public:
    PadSettingsGuard()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

/**
 * A disk that fills up: passes the first @p capacity bytes on to the file
 * being saved, then fails every write as a full disk does.
 */
class FullDiskDevice : public QIODevice
{
public:
    FullDiskDevice(QIODevice *file, qint64 capacity)
        : m_file(file)
        , m_capacity(capacity)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 room = qMin(size, m_capacity - m_written);
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 written = m_file->write(data, room);
        m_written += qMax<qint64>(written, 0);
        return written;
    }

private:
    QIODevice *m_file;
    qint64 m_capacity;
    qint64 m_written = 0;
};

/** An entry of @p window by the texts of its menus, without their '&' marks. */
inline QAction *entryOf(const QMainWindow *window, const QStringList &path)
{
    QList<QAction *> actions = window->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &text : path) {
        found = nullptr;
        for (QAction *action : actions) {
            if (action->text().remove(QLatin1Char('&')) == text)
                found = action;
        }
        if (!found)
            return nullptr;
        if (found->menu())
            actions = found->menu()->actions();
    }
    return found;
}

/** The bytes of a string literal, NUL bytes included. */
template<std::size_t size> QByteArray bytesOf(const char (&literal)[size])
{
    return QByteArray(literal, size - 1);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#endif

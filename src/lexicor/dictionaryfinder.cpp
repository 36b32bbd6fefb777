#include "dictionaryfinder_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace Lexicor
{
namespace
{
// Hunspell sizes its table by the count on the first line; the largest real
// word lists hold a few million entries.
constexpr qint64 MaxWordCount = 10000000;
// A folder changed this shortly before it was read may change again within
// the same tick of its clock: it is read again next time.
constexpr qint64 ClockTickMs = 2000;

QStringList standardFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

QStringList environmentFolders()
{
    const QString value = qEnvironmentVariable("LEXICOR_DICTIONARY_PATH");
    return value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Hunspell itself gives no error for a broken dictionary, so check the
// parts it relies on before handing the files over.
bool isUsableDicFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isUsableWordCountLine(file.readLine(256));
}

bool isUsableAffFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && info.size() > 0;
}

QList<DictionaryFiles> dictionariesOf(const QString &folder)
{
    const QDir dir(folder);
    QList<DictionaryFiles> found;
    const QStringList dicFiles =
        dir.entryList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &dicFile : dicFiles) {
        const QString language = QFileInfo(dicFile).completeBaseName();
        const QString aff = dir.filePath(language + QStringLiteral(".aff"));
        const QString dic = dir.filePath(dicFile);
        if (isUsableAffFile(aff) && isUsableDicFile(dic))
            found.append({language, aff, dic});
    }
    return found;
}
}

QStringList dictionarySearchPath()
{
    QStringList folders = environmentFolders();
    if (qEnvironmentVariableIntValue("LEXICOR_NO_SYSTEM_DICTIONARIES") == 0)
        folders += standardFolders();
    return folders;
}

// The count, after an optional byte order mark and blanks, may be followed
// by anything, as in "4 # numbers".
bool isUsableWordCountLine(QByteArrayView line)
{
    if (line.startsWith("\xEF\xBB\xBF"))
        line = line.sliced(3);
    qsizetype from = 0;
    while (from < line.size() && (line.at(from) == ' ' || line.at(from) == '\t'))
        ++from;
    qsizetype to = from;
    while (to < line.size() && line.at(to) >= '0' && line.at(to) <= '9')
        ++to;
    if (to == from || to - from > 10)
        return false;
    bool ok = false;
    const qint64 count = line.sliced(from, to - from).toLongLong(&ok);
    return ok && count <= MaxWordCount;
}

DictionaryFinder &DictionaryFinder::instance()
{
    static DictionaryFinder finder;
    return finder;
}

QMap<QString, DictionaryFiles> DictionaryFinder::find()
{
    const QStringList path = dictionarySearchPath();
    bool changed = path != m_path;
    for (const QString &folder : path)
        changed = refresh(folder, m_folders[folder]) || changed;
    if (changed || !m_foundValid) {
        m_found = choose(path);
        m_path = path;
        m_foundValid = true;
    }
    return m_found;
}

// Reads @p path again if it changed since it was last read; returns whether it did.
bool DictionaryFinder::refresh(const QString &path, Folder &folder)
{
    const QFileInfo info(path);
    const QDateTime modified = info.isDir() ? info.lastModified() : QDateTime();
    const bool racy =
        folder.modified.isValid() && folder.modified.msecsTo(folder.readAt) < ClockTickMs;
    if (folder.read && modified == folder.modified && !racy)
        return false;
    folder.read = true;
    folder.modified = modified;
    folder.readAt = QDateTime::currentDateTimeUtc();
    folder.dictionaries = modified.isValid() ? dictionariesOf(path) : QList<DictionaryFiles>();
    return true;
}

// Each language is taken from the first folder whose dictionary of it is
// safe to load; one that is not gives way to the next folder's.
QMap<QString, DictionaryFiles> DictionaryFinder::choose(const QStringList &path)
{
    QMap<QString, DictionaryFiles> found;
    QSet<QString> refused;
    for (;;) {
        QList<DictionaryFiles> wanted;
        QSet<QString> languages;
        for (const QString &folder : path) {
            for (const DictionaryFiles &files : std::as_const(m_folders[folder].dictionaries)) {
                if (found.contains(files.language) || languages.contains(files.language)
                    || refused.contains(files.dicPath))
                    continue;
                wanted.append(files);
                languages.insert(files.language);
            }
        }
        if (wanted.isEmpty())
            return found;
        const QList<DictionaryFiles> usable = DictionaryChecker::instance().usable(wanted);
        for (const DictionaryFiles &files : usable)
            found.insert(files.language, files);
        for (const DictionaryFiles &files : std::as_const(wanted)) {
            if (!found.contains(files.language))
                refused.insert(files.dicPath);
        }
    }
}
}

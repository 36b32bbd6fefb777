// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_DICTIONARYFINDER_P_H
#define LEXICOR_DICTIONARYFINDER_P_H

#include "dictionarychecker_p.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QStringList>

namespace Lexicor
{
/** The folders searched for dictionaries, in order. */
QStringList dictionarySearchPath();

/** Whether @p line, the first line of a word list, gives a word count the engine can use. */
bool isUsableWordCountLine(QByteArrayView line);

/**
 * Finds the dictionaries of the search path. A folder is read again only
 * when it changed, so that asking often costs a look at each folder's
 * modification time, and a dictionary installed meanwhile still appears.
 */
class DictionaryFinder
{
public:
    static DictionaryFinder &instance();

    /** Every usable dictionary; the first folder that has a safe one wins for a language. */
    QMap<QString, DictionaryFiles> find();

private:
    struct Folder
    {
        bool read = false;
        QDateTime modified;
        QDateTime readAt;
        QList<DictionaryFiles> dictionaries;
    };

    bool refresh(const QString &path, Folder &folder);
    QMap<QString, DictionaryFiles> choose(const QStringList &path);

    QHash<QString, Folder> m_folders;
    QStringList m_path;
    QMap<QString, DictionaryFiles> m_found;
    bool m_foundValid = false;
};
}

#endif

// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_DICTIONARYCHECKER_P_H
#define LEXICOR_DICTIONARYCHECKER_P_H

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <vector>

namespace Lexicor
{
/** A .dic/.aff pair found on disk. */
struct DictionaryFiles
{
    QString language;
    QString affPath;
    QString dicPath;
};

/**
 * Decides whether a dictionary can be loaded without taking the application
 * down: the first time a pair of files is seen (by path, size and
 * modification time) a short-lived helper process loads it; the verdict is
 * kept for the process and in the user's cache folder.
 */
class DictionaryChecker
{
public:
    enum Verdict { Unknown, Usable, Crashed, Hung, Failed };

    static DictionaryChecker &instance();

    /** The dictionaries of @p candidates that are safe to load, checking those not seen yet. */
    QList<DictionaryFiles> usable(const QList<DictionaryFiles> &candidates);

private:
    struct Check;

    void lookUpStored(std::vector<Check> &checks);
    void runChecks(std::vector<Check> &checks);
    void start(Check &check, const QString &program);
    void finish(Check &check);
    void remember(const std::vector<Check *> &checked);
    void warnAbout(const DictionaryFiles &files, Verdict verdict);
    void checkerFailedToStart(const QString &program);
    QString checkerProgram();

    QHash<QString, Verdict> m_verdicts;
    QSet<QString> m_warned;
    bool m_checkerLooked = false;
    QString m_checker;
};
}

#endif

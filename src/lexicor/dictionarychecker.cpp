/*
 * Has a helper process load each dictionary first, so that a crash or an endless load stays out of
 * the calling process. usable() takes a verdict from memory, then from the cache file, and last
 * from the helper, each step filling in only what is still Unknown. New verdicts go through
 * remember() to both places. When no helper can be run, the dictionaries count as Usable for this
 * process only, and that verdict is not written to the cache file.
 */
#include "dictionarychecker_p.h"
#include "libraryfolder_p.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <memory>
#include <vector>

namespace Lexicor
{
namespace
{
Q_LOGGING_CATEGORY(lcDictionaries, "lexicor.dictionaries")

constexpr int CheckTimeoutMs = 5000;
// A check that ran out of time may only have met a busy machine: it is
// asked again after a while, where a crash is remembered for good.
constexpr qint64 HungVerdictDays = 7;
constexpr int MaxParallelChecks = 8;

// Indexed by Verdict, so the order must follow the enum. The cache file holds these names too:
// after renaming one, its old entries read as Unknown.
const char *const verdictNames[] = {"unknown", "usable", "crashed", "hung", "failed"};

QString verdictName(DictionaryChecker::Verdict verdict)
{
    return QString::fromLatin1(verdictNames[verdict]);
}

DictionaryChecker::Verdict verdictNamed(const QString &name)
{
    for (int verdict = DictionaryChecker::Usable; verdict <= DictionaryChecker::Failed; ++verdict) {
        if (name == QLatin1String(verdictNames[verdict]))
            return DictionaryChecker::Verdict(verdict);
    }
    return DictionaryChecker::Unknown;
}

QString stampOf(const QFileInfo &info)
{
    // A file of 1200 bytes modified 5000 ms after the epoch gives "1200@5000"; when either number
    // changes, an older verdict no longer matches.
    return QStringLiteral("%1@%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

QString canonicalPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist; the path as given then stands
    // in.
    return canonical.isEmpty() ? path : canonical;
}

// Verdicts depend on the engine that gave them.
QString storeGroup()
{
    return QStringLiteral("hunspell-" LEXICOR_HUNSPELL_VERSION);
}

QString storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/lexicor6/dictionary-checks.ini");
}

QString storeKey(const QString &id)
{
    // The id holds slashes, which QSettings would take for nested groups, so its hash serves as
    // the key.
    return QString::fromLatin1(
        QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString findChecker()
{
    const QString given = qEnvironmentVariable("LEXICOR_DICTIONARY_CHECKER");
    // A path set in the environment is the only one tried, even when it names nothing that can be
    // run.
    QStringList candidates{given};
    if (given.isEmpty()) {
        // Beside the library wherever it is installed, and in the build tree.
        const QString folder = libraryFolder();
        if (!folder.isEmpty())
            candidates << folder + QStringLiteral("/" LEXICOR_CHECKER_RELATIVE_PATH)
                       << folder + QStringLiteral("/" LEXICOR_CHECKER_NAME);
        candidates << QStringLiteral(LEXICOR_CHECKER_INSTALL_PATH);
    }
    for (const QString &candidate : std::as_const(candidates)) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    qCWarning(lcDictionaries,
              "Lexicor: the dictionary checker %s was not found; dictionaries are loaded "
              "without being checked first",
              qPrintable(candidates.constLast()));
    return {};
}
}

struct DictionaryChecker::Check
{
    DictionaryFiles files;
    QString id;
    QString stamps;
    std::unique_ptr<QProcess> process;
    QElapsedTimer clock;
    Verdict verdict = Unknown;

    // The stamps are part of the key, so a dictionary changed while the program runs does not get
    // its earlier verdict.
    QString key() const { return id + u'|' + stamps; }
};

DictionaryChecker &DictionaryChecker::instance()
{
    static DictionaryChecker checker;
    return checker;
}

QList<DictionaryFiles> DictionaryChecker::usable(const QList<DictionaryFiles> &candidates)
{
    std::vector<Check> checks;
    checks.reserve(size_t(candidates.size()));
    for (const DictionaryFiles &files : candidates) {
        Check check;
        check.files = files;
        check.id = canonicalPath(files.dicPath) + u'|' + canonicalPath(files.affPath);
        check.stamps = stampOf(QFileInfo(files.dicPath)) + u'|' + stampOf(QFileInfo(files.affPath));
        check.verdict = m_verdicts.value(check.key(), Unknown);
        checks.push_back(std::move(check));
    }
    lookUpStored(checks);
    runChecks(checks);
    QList<DictionaryFiles> usable;
    for (const Check &check : checks) {
        if (check.verdict == Usable)
            usable.append(check.files);
        else
            warnAbout(check.files, check.verdict);
    }
    return usable;
}

void DictionaryChecker::lookUpStored(std::vector<Check> &checks)
{
    const auto unknown = [](const Check &check) { return check.verdict == Unknown; };
    // Once every verdict is in memory the cache file is not opened at all.
    if (std::none_of(checks.cbegin(), checks.cend(), unknown))
        return;
    QSettings store(storePath(), QSettings::IniFormat);
    store.beginGroup(storeGroup());
    for (Check &check : checks) {
        if (!unknown(check))
            continue;
        const QStringList entry = store.value(storeKey(check.id)).toStringList();
        // An entry is id, stamps, verdict name and time, as remember() writes it. The stamps are
        // in the value and not in the key, so the new verdict of a changed dictionary replaces its
        // old entry.
        if (entry.size() != 4 || entry.at(0) != check.id || entry.at(1) != check.stamps)
            continue;
        const Verdict verdict = verdictNamed(entry.at(2));
        const QDateTime when = QDateTime::fromString(entry.at(3), Qt::ISODate);
        // The check stays Unknown and runChecks() tries it again: a verdict stored on the 1st
        // holds through the 7th and is dropped from the 8th.
        if (verdict == Hung && when.daysTo(QDateTime::currentDateTimeUtc()) >= HungVerdictDays)
            continue;
        check.verdict = verdict;
        m_verdicts.insert(check.key(), verdict);
    }
}

// The checks run side by side, a few at a time, each with its own time limit.
// The checks run side by side, a few at a time, each with its own time limit;
// languages whose files are links to the same files are checked once.
void DictionaryChecker::runChecks(std::vector<Check> &checks)
{
    std::vector<Check *> pending;
    QHash<QString, Check *> byKey;
    for (Check &check : checks) {
        if (check.verdict == Unknown && !byKey.contains(check.key())) {
            // These pointers lead into checks, which must not grow or shrink until the last loop
            // is done.
            pending.push_back(&check);
            byKey.insert(check.key(), &check);
        }
    }
    if (pending.empty())
        return;
    // With 4 threads, 10 pending checks run as 4, 4 and 2; with 16 threads the limit of 8 applies.
    // A batch starts only when the one before it has ended.
    const size_t parallel = size_t(qBound(1, QThread::idealThreadCount(), MaxParallelChecks));
    for (size_t first = 0; first < pending.size(); first += parallel) {
        const size_t end = std::min(pending.size(), first + parallel);
        for (size_t i = first; i < end; ++i)
            start(*pending[i], checkerProgram());
        for (size_t i = first; i < end; ++i)
            finish(*pending[i]);
    }
    remember(pending);
    for (Check &check : checks) {
        // Only duplicates are still Unknown here; each takes the verdict of the check that ran
        // under its key.
        if (check.verdict == Unknown)
            check.verdict = byKey.value(check.key())->verdict;
    }
}

void DictionaryChecker::remember(const std::vector<Check *> &checked)
{
    QSettings store(storePath(), QSettings::IniFormat);
    store.beginGroup(storeGroup());
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    for (const Check *check : checked) {
        m_verdicts.insert(check->key(), check->verdict);
        // No process means that no helper judged the files. Their Usable stays in memory, so a
        // later run of the program can still check them.
        if (check->process)
            store.setValue(storeKey(check->id),
                           QStringList{check->id, check->stamps, verdictName(check->verdict), now});
    }
}

void DictionaryChecker::start(Check &check, const QString &program)
{
    // Without a checker the dictionaries are loaded as they are, as before
    // there was one; the warning has said so.
    if (program.isEmpty()) {
        check.verdict = Usable;
        return;
    }
    check.process = std::make_unique<QProcess>();
    check.process->setStandardErrorFile(QProcess::nullDevice());
    check.process->setProgram(program);
    check.process->setArguments({check.files.affPath, check.files.dicPath});
    check.clock.start();
    check.process->start(QIODevice::ReadOnly);
}

void DictionaryChecker::finish(Check &check)
{
    QProcess *process = check.process.get();
    if (!process)
        return;
    // The clock has run since start(), so waiting for earlier checks of the batch uses up this
    // one's time too: after 3000 ms, 2000 are left. The minimum of 1 matters because
    // waitForFinished() takes -1, as after 5001 ms, for no limit.
    const qint64 left = qMax<qint64>(1, CheckTimeoutMs - check.clock.elapsed());
    if (!process->waitForFinished(int(left))) {
        if (process->error() == QProcess::FailedToStart) {
            checkerFailedToStart(process->program());
            check.verdict = Usable;
            check.process.reset();
            return;
        }
        process->kill();
        // Collects the killed process before its QProcess is destroyed.
        process->waitForFinished();
        check.verdict = Hung;
    } else if (process->exitStatus() == QProcess::CrashExit) {
        check.verdict = Crashed;
    } else if (process->exitCode() == 0 && process->readAllStandardOutput().trimmed() == "usable") {
        check.verdict = Usable;
    } else {
        check.verdict = Failed;
    }
}

void DictionaryChecker::warnAbout(const DictionaryFiles &files, Verdict verdict)
{
    // Choosing dictionaries can ask about the same file repeatedly; it is reported once per
    // process.
    if (m_warned.contains(files.dicPath))
        return;
    m_warned.insert(files.dicPath);
    const char *reason = verdict == Crashed ? "loading it crashed the spelling engine"
        : verdict == Hung                   ? "loading it did not end within five seconds"
                                            : "the spelling engine could not load it";
    qCWarning(lcDictionaries, "Lexicor: the dictionary %s (%s) is left out: %s",
              qPrintable(files.dicPath), qPrintable(files.affPath), reason);
}

void DictionaryChecker::checkerFailedToStart(const QString &program)
{
    // Several checks of one batch can fail to start; only the first gets past this and warns. With
    // m_checker empty, start() passes later dictionaries as Usable.
    if (m_checker.isEmpty())
        return;
    m_checker.clear();
    qCWarning(lcDictionaries,
              "Lexicor: the dictionary checker %s could not be started; dictionaries are "
              "loaded without being checked first",
              qPrintable(program));
}

QString DictionaryChecker::checkerProgram()
{
    // An empty m_checker can also mean that the search found nothing, so a flag of its own keeps
    // the search and its warning from being repeated.
    if (!m_checkerLooked) {
        m_checkerLooked = true;
        m_checker = findChecker();
    }
    return m_checker;
}
}

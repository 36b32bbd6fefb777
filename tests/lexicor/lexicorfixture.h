#ifndef LEXICORFIXTURE_H
#define LEXICORFIXTURE_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

// Sets where dictionaries are looked for, and restores it. The tests start
// with the fixture dictionaries of tests/data and no system folder, so that
// what they find is the same on every machine.
class DictionaryPathGuard
{
public:
    enum Also { Nothing, Fixtures, SystemFolders };

    explicit DictionaryPathGuard(const QString &folders, Also also = Nothing)
        : m_path(qgetenv("LEXICOR_DICTIONARY_PATH"))
        , m_noSystem(qgetenv("LEXICOR_NO_SYSTEM_DICTIONARIES"))
    {
        QByteArray path = folders.toLocal8Bit();
        if (also == Fixtures)
            path += ':' + m_path;
        qputenv("LEXICOR_DICTIONARY_PATH", path);
        qputenv("LEXICOR_NO_SYSTEM_DICTIONARIES", also == SystemFolders ? "0" : "1");
    }
    ~DictionaryPathGuard()
    {
        qputenv("LEXICOR_DICTIONARY_PATH", m_path);
        qputenv("LEXICOR_NO_SYSTEM_DICTIONARIES", m_noSystem);
    }

private:
    QByteArray m_path;
    QByteArray m_noSystem;
};

// Sets environment variables (an empty value unsets one) and restores them.
class EnvironmentGuard
{
public:
    explicit EnvironmentGuard(const QList<QPair<QByteArray, QByteArray>> &variables)
    {
        for (const auto &[name, value] : variables) {
            m_saved.append({name, qgetenv(name.constData()), qEnvironmentVariableIsSet(name)});
            set(name, value, !value.isEmpty());
        }
    }
    ~EnvironmentGuard()
    {
        for (const Saved &saved : std::as_const(m_saved))
            set(saved.name, saved.value, saved.wasSet);
    }

private:
    struct Saved
    {
        QByteArray name;
        QByteArray value;
        bool wasSet;
    };
    static void set(const QByteArray &name, const QByteArray &value, bool on)
    {
        if (on)
            qputenv(name.constData(), value);
        else
            qunsetenv(name.constData());
    }
    QList<Saved> m_saved;
};

// Keeps the tests away from the user's settings and cache, and from those of
// tests running at the same time, and empties Lexicor's store. Each test
// program starts with no dictionary checked.
class SettingsGuard
{
public:
    SettingsGuard()
    {
        static QTemporaryDir folder;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("cache"))));
        clear();
    }
    ~SettingsGuard() { clear(); }

private:
    static void clear()
    {
        QSettings settings(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
        settings.clear();
        settings.sync();
    }
};

#ifdef LEXICOR_TEST_DATA
// Hand-made dictionaries of other languages and scripts (de_DE, ru_RU with
// Cyrillic letters to try, el_GR with none), to be searched beside the
// English fixture: DictionaryPathGuard(multilingualFixtures(), Fixtures).
inline QString multilingualFixtures()
{
    return QStringLiteral(LEXICOR_TEST_DATA "/multilingual");
}
#endif

// A folder of hand-made dictionaries.
class DictionaryFolder
{
public:
    QString path() const { return m_dir.path(); }

    void write(const QString &name, const QByteArray &contents) const
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }

    void addDictionary(const QString &language, const QByteArray &aff, const QByteArray &dic) const
    {
        write(language + QStringLiteral(".aff"), aff);
        write(language + QStringLiteral(".dic"), dic);
    }

private:
    QTemporaryDir m_dir;
};

#endif

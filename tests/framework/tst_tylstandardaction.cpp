/*
 * Checks the actions that TylStandardAction::_tyl_createInternal() builds: their object name,
 * text, icon, shortcuts and parent. initTestCase() writes an icon theme into a temporary directory
 * once; init() points QIcon's process-wide search path and theme name at it before each test
 * function and data row, and cleanup() puts the saved values back. The key bindings are shared
 * state as well, so cleanup() also resets the one binding that a test changes.
 */
#include "tylstandardaction.h"
#include "tylstandardshortcut.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// Registered as metatypes so that both enums can be the type of a test data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(TylStandardAction::StandardAction)
Q_DECLARE_METATYPE(TylStandardShortcut::StandardShortcut)

class TestTylStandardAction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void createsStandardAction_data();
    void createsStandardAction();
    void actionFollowsReboundShortcut();
    void parentOwnsAction();
    void unknownIdGivesNoAction();
    void missingThemeGivesEmptyIcon();

private:
    // Deletes the theme's files together with the test object, so the theme is there for every
    // test function.
    QTemporaryDir m_themeDir;
    QStringList m_searchPaths;
    QString m_themeName;
};

// A tiny icon theme with one icon per standard action, so icon lookups are
// checked against a theme that is surely there.
void TestTylStandardAction::initTestCase()
{
    const QString theme = m_themeDir.filePath(QStringLiteral("tyltest"));
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // QIcon searches only the folders that "Directories" names, so this entry, its section and the
    // folder made above must agree. Size=16 fits the 16x16 image written below.
    index.write("[Icon Theme]\nName=tyltest\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (const char *name :
         {"edit-find", "go-down-search", "go-up-search", "edit-find-replace", "edit-clear"})
        QVERIFY(image.save(theme + QStringLiteral("/16x16/actions/") + QLatin1String(name)
                           + QStringLiteral(".png")));
}

void TestTylStandardAction::init()
{
    // Read before the two setters below: both values are global to the process, and once replaced
    // the old ones could not be restored.
    m_searchPaths = QIcon::themeSearchPaths();
    m_themeName = QIcon::themeName();
    // Replaces the whole list, so that themes installed on the machine are not searched. The theme
    // is found as a subfolder of this path named like the theme, here "tyltest".
    QIcon::setThemeSearchPaths({m_themeDir.path()});
    QIcon::setThemeName(QStringLiteral("tyltest"));
}

void TestTylStandardAction::cleanup()
{
    QIcon::setThemeSearchPaths(m_searchPaths);
    QIcon::setThemeName(m_themeName);
    // Runs after a failed check too, so that the F7 bound in actionFollowsReboundShortcut() does
    // not reach a later test.
    TylStandardShortcut::resetShortcut(TylStandardShortcut::Find);
}

void TestTylStandardAction::createsStandardAction_data()
{
    QTest::addColumn<TylStandardAction::StandardAction>("id");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iconName");
    QTest::addColumn<TylStandardShortcut::StandardShortcut>("shortcut");
    QTest::newRow("find") << TylStandardAction::Find << QStringLiteral("edit_find")
                          << QStringLiteral("&Find…") << QStringLiteral("edit-find")
                          << TylStandardShortcut::Find;
    QTest::newRow("find next") << TylStandardAction::FindNext << QStringLiteral("edit_find_next")
                               << QStringLiteral("Find &Next") << QStringLiteral("go-down-search")
                               << TylStandardShortcut::FindNext;
    QTest::newRow("find previous")
        << TylStandardAction::FindPrev << QStringLiteral("edit_find_prev")
        << QStringLiteral("Find Pre&vious") << QStringLiteral("go-up-search")
        << TylStandardShortcut::FindPrev;
    QTest::newRow("replace") << TylStandardAction::Replace << QStringLiteral("edit_replace")
                             << QStringLiteral("&Replace…") << QStringLiteral("edit-find-replace")
                             << TylStandardShortcut::Replace;
    // The one row without a shortcut: AccelNone stands for an empty list of keys.
    QTest::newRow("clear") << TylStandardAction::Clear << QStringLiteral("edit_clear")
                           << QStringLiteral("C&lear") << QStringLiteral("edit-clear")
                           << TylStandardShortcut::AccelNone;
}

void TestTylStandardAction::createsStandardAction()
{
    QFETCH(TylStandardAction::StandardAction, id);
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QString, iconName);
    QFETCH(TylStandardShortcut::StandardShortcut, shortcut);
    // Owns the action made below and deletes it at the end of each row.
    QObject parent;
    QAction *action = TylStandardAction::_tyl_createInternal(id, &parent);
    QVERIFY(action);
    QCOMPARE(action->parent(), &parent);
    QCOMPARE(action->objectName(), objectName);
    QCOMPARE(action->text(), text);
    QVERIFY(!action->icon().isNull());
    // All theme images are the same red square, so the name is what tells a wrong icon from the
    // right one.
    QCOMPARE(action->icon().name(), iconName);
    QCOMPARE(action->shortcuts(), TylStandardShortcut::shortcut(shortcut));
    // The comparison above would also pass with two empty lists. Here exactly the AccelNone row
    // may be empty: "find" compares false with false, "clear" true with true.
    QCOMPARE(action->shortcuts().isEmpty(), shortcut == TylStandardShortcut::AccelNone);
}

void TestTylStandardAction::actionFollowsReboundShortcut()
{
    const QList<QKeySequence> keys{QKeySequence(Qt::Key_F7)};
    // Bound before the action is created: the test shows that a new action takes the current
    // binding instead of the default.
    TylStandardShortcut::setShortcut(TylStandardShortcut::Find, keys);
    QObject parent;
    QCOMPARE(TylStandardAction::_tyl_createInternal(TylStandardAction::Find, &parent)->shortcuts(),
             keys);
}

void TestTylStandardAction::parentOwnsAction()
{
    auto *parent = new QObject;
    // A QPointer turns null when its object is destroyed, so the last check sees the deletion
    // without touching freed memory.
    QPointer<QAction> action =
        TylStandardAction::_tyl_createInternal(TylStandardAction::Clear, parent);
    QVERIFY(action);
    delete parent;
    QVERIFY(!action);
}

void TestTylStandardAction::unknownIdGivesNoAction()
{
    QObject parent;
    QVERIFY(!TylStandardAction::_tyl_createInternal(TylStandardAction::ActionNone, &parent));
    // A number cast into the enum has to be turned down at run time like ActionNone, since the
    // compiler accepts it.
    QVERIFY(
        !TylStandardAction::_tyl_createInternal(TylStandardAction::StandardAction(23), &parent));
    // An action that was created and then merely not returned would still be a child of the
    // parent.
    QVERIFY(parent.children().isEmpty());
}

void TestTylStandardAction::missingThemeGivesEmptyIcon()
{
    QTemporaryDir empty;
    // Overrides what init() has set. The saved values in the members are untouched, so cleanup()
    // still restores the right ones.
    QIcon::setThemeSearchPaths({empty.path()});
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    QObject parent;
    QAction *action = TylStandardAction::_tyl_createInternal(TylStandardAction::FindNext, &parent);
    QVERIFY(action);
    QVERIFY(action->icon().isNull());
    // A missing icon must not cost the action its other properties.
    QCOMPARE(action->text(), QStringLiteral("Find &Next"));
}

QTEST_MAIN(TestTylStandardAction)
#include "tst_tylstandardaction.moc"

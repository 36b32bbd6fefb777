/*
 * Checks that a TylGuiItem's text, icon, tool tip and help text reach a button through
 * TylGuiItem::assign, and that the ready-made items carry the right labels and icon names. Qt Test
 * runs init and cleanup around each test, which keeps a test's changes to the process-wide icon
 * theme away from the next one. The items are compared row by row through a data table, so a new
 * one needs just another row.
 */
#include "tylguiitem.h"
#include "tylstandardguiitem.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Lets an item travel inside a QVariant, which addColumn, newRow and QFETCH rely on to hand it
// from the data table to the test.
Q_DECLARE_METATYPE(TylGuiItem)

class TestTylGuiItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void assignGivesButtonEverything();
    void assignWithoutIconClearsIcon();
    void missingThemeGivesEmptyIcons();
    void standardItems_data();
    void standardItems();

private:
    QStringList m_searchPaths;
    QString m_themeName;
};

void TestTylGuiItem::init()
{
    // The theme settings belong to the whole process, so they are saved before a test can change
    // them.
    m_searchPaths = QIcon::themeSearchPaths();
    m_themeName = QIcon::themeName();
}

void TestTylGuiItem::cleanup()
{
    QIcon::setThemeSearchPaths(m_searchPaths);
    QIcon::setThemeName(m_themeName);
}

void TestTylGuiItem::assignGivesButtonEverything()
{
    QPushButton button;
    TylGuiItem::assign(&button,
                       TylGuiItem(QStringLiteral("&Restart"), QStringLiteral("edit-find"),
                                  QStringLiteral("Start again"), QStringLiteral("Restarts")));
    QCOMPARE(button.text(), QStringLiteral("&Restart"));
    QCOMPARE(button.toolTip(), QStringLiteral("Start again"));
    QCOMPARE(button.whatsThis(), QStringLiteral("Restarts"));
    // Compares against a direct theme lookup instead of demanding an icon, so the test also holds
    // on a machine whose theme lacks "edit-find".
    QCOMPARE(button.icon().isNull(), QIcon::fromTheme(QStringLiteral("edit-find")).isNull());
}

void TestTylGuiItem::assignWithoutIconClearsIcon()
{
    QPushButton button;
    // The button starts with an icon and a tool tip, so empty values afterwards prove that assign
    // overwrites old contents.
    button.setIcon(QIcon(QPixmap(4, 4)));
    button.setToolTip(QStringLiteral("old"));
    TylGuiItem::assign(&button,
                       TylGuiItem(QStringLiteral("Stop"), QString(), QString(), QString()));
    QCOMPARE(button.text(), QStringLiteral("Stop"));
    QVERIFY(button.icon().isNull());
    QVERIFY(button.toolTip().isEmpty());
    // Nothing is compared here; the call passes by returning normally for a null button.
    TylGuiItem::assign(nullptr, TylGuiItem(QStringLiteral("Stop")));
}

void TestTylGuiItem::missingThemeGivesEmptyIcons()
{
    QTemporaryDir empty;
    QIcon::setThemeSearchPaths({empty.path()});
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    const TylGuiItem item = TylStandardGuiItem::find();
    QCOMPARE(item.iconName(), QStringLiteral("edit-find"));
    // The icon name stays readable although the theme offers no picture for it.
    QVERIFY(item.icon().isNull());
    QPushButton button;
    TylGuiItem::assign(&button, item);
    QVERIFY(button.icon().isNull());
    QCOMPARE(button.text(), QStringLiteral("&Find"));
}

void TestTylGuiItem::standardItems_data()
{
    QTest::addColumn<TylGuiItem>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iconName");
    QTest::newRow("continue") << TylStandardGuiItem::cont() << QStringLiteral("C&ontinue")
                              << QStringLiteral("arrow-right");
    QTest::newRow("find") << TylStandardGuiItem::find() << QStringLiteral("&Find")
                          << QStringLiteral("edit-find");
    QTest::newRow("stop") << TylStandardGuiItem::stop() << QStringLiteral("&Stop")
                          << QStringLiteral("process-stop");
    QTest::newRow("ok") << TylStandardGuiItem::ok() << QStringLiteral("&OK")
                        << QStringLiteral("dialog-ok");
    QTest::newRow("cancel") << TylStandardGuiItem::cancel() << QStringLiteral("&Cancel")
                            << QStringLiteral("dialog-cancel");
    QTest::newRow("close") << TylStandardGuiItem::close() << QStringLiteral("&Close")
                           << QStringLiteral("window-close");
    QTest::newRow("save") << TylStandardGuiItem::save() << QStringLiteral("&Save")
                          << QStringLiteral("document-save");
    QTest::newRow("discard") << TylStandardGuiItem::discard() << QStringLiteral("&Discard")
                             << QStringLiteral("edit-delete");
}

void TestTylGuiItem::standardItems()
{
    QFETCH(TylGuiItem, item);
    QFETCH(QString, text);
    QFETCH(QString, iconName);
    QCOMPARE(item.text(), text);
    QCOMPARE(item.iconName(), iconName);
}

QTEST_MAIN(TestTylGuiItem)
#include "tst_tylguiitem.moc"

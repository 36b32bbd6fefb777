/*
 * Checks that TylColorScheme takes its brushes from the application palette. Each test runs with a
 * palette in which init() has set known colours, and looks up a brush by colour group, colour set
 * and role. The palette is global to the application, so cleanup() puts the saved one back before
 * the next test.
 */
#include "tylcolorscheme.h"

#include <QGuiApplication>
#include <QTest>

class TestTylColorScheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void colorsComeFromPalette_data();
    void colorsComeFromPalette();
    void followsPaletteChanges();
    void extraRolesAreDistinctColors();

private:
    // The palette found by init(), kept so that cleanup() can undo what init() and
    // followsPaletteChanges() install.
    QPalette m_original;
};

void TestTylColorScheme::init()
{
    m_original = QGuiApplication::palette();
    // Starts from a copy, so roles not set below keep the platform's values.
    QPalette palette = m_original;
    // The colours all differ, so a scheme that reads the wrong group or role fails the comparison
    // instead of passing by chance.
    palette.setColor(QPalette::Active, QPalette::Text, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Active, QPalette::Link, QColor(0x00, 0x44, 0xee));
    palette.setColor(QPalette::Active, QPalette::LinkVisited, QColor(0x88, 0x00, 0x88));
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0x44, 0x44, 0x44));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x99, 0x99, 0x99));
    palette.setColor(QPalette::Disabled, QPalette::Link, QColor(0x77, 0x77, 0xaa));
    QGuiApplication::setPalette(palette);
}

void TestTylColorScheme::cleanup()
{
    QGuiApplication::setPalette(m_original);
}

// Maps scheme lookups to the palette entries they must read. The same NormalText role gives Text
// in the View set (#112233) but WindowText in the Window set (#444444), and the Disabled group has
// its own values.
void TestTylColorScheme::colorsComeFromPalette_data()
{
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<TylColorScheme::ColorSet>("set");
    QTest::addColumn<TylColorScheme::ForegroundRole>("role");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("normal text") << QPalette::Active << TylColorScheme::View
                                 << TylColorScheme::NormalText << QColor(0x11, 0x22, 0x33);
    QTest::newRow("link") << QPalette::Active << TylColorScheme::View << TylColorScheme::LinkText
                          << QColor(0x00, 0x44, 0xee);
    QTest::newRow("visited link") << QPalette::Active << TylColorScheme::View
                                  << TylColorScheme::VisitedText << QColor(0x88, 0x00, 0x88);
    QTest::newRow("window text") << QPalette::Active << TylColorScheme::Window
                                 << TylColorScheme::NormalText << QColor(0x44, 0x44, 0x44);
    QTest::newRow("disabled text") << QPalette::Disabled << TylColorScheme::View
                                   << TylColorScheme::NormalText << QColor(0x99, 0x99, 0x99);
    QTest::newRow("disabled link") << QPalette::Disabled << TylColorScheme::View
                                   << TylColorScheme::LinkText << QColor(0x77, 0x77, 0xaa);
}

void TestTylColorScheme::colorsComeFromPalette()
{
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(TylColorScheme::ColorSet, set);
    QFETCH(TylColorScheme::ForegroundRole, role);
    QFETCH(QColor, expected);
    QCOMPARE(TylColorScheme(group, set, QString()).foreground(role).color(), expected);
}

void TestTylColorScheme::followsPaletteChanges()
{
    // Built before the palette changes, so it passes only if the scheme does not fix its colours
    // at construction. The casts from numbers also pin enum values: 0 is the Active group in Qt,
    // and role 3 must yield the link colour.
    const TylColorScheme scheme(QPalette::ColorGroup(0), TylColorScheme::ColorSet(0), QString());
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Link, Qt::darkGreen);
    QGuiApplication::setPalette(palette);
    QCOMPARE(scheme.foreground(TylColorScheme::ForegroundRole(3)).color(), QColor(Qt::darkGreen));
}

void TestTylColorScheme::extraRolesAreDistinctColors()
{
    const TylColorScheme scheme;
    const QColor normal = scheme.foreground().color();
    // These roles are checked only against the default foreground and not against each other, so
    // two of them may share a colour.
    for (auto role : {TylColorScheme::NegativeText, TylColorScheme::NeutralText,
                      TylColorScheme::PositiveText, TylColorScheme::InactiveText}) {
        const QBrush brush = scheme.foreground(role);
        // A default QBrush has a valid black colour but the NoBrush style, so the validity check
        // alone would not notice a role that returns an empty brush.
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QVERIFY(brush.color().isValid());
        QVERIFY(brush.color() != normal);
    }
}

QTEST_MAIN(TestTylColorScheme)
#include "tst_tylcolorscheme.moc"

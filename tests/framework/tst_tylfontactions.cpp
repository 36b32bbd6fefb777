/*
 * Checks the font family and font size actions, both on their own and as combo boxes in a tool
 * bar. The tests cover two directions: setFont() and setFontSize() update the marked item and the
 * combo silently, while a choice made by the user emits exactly one signal and updates the stored
 * value. Each test gets a new window with a tool bar; the actions are children of that window.
 */
#include "tylfontaction.h"
#include "tylfontsizeaction.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

class TestTylFontActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fontActionOffersFamilies();
    void setFontMarksFamily();
    void fontActionEmitsChosenFamily();
    void fontActionToolBarShowsFontComboBox();
    void fontComboBoxFollowsSetFont();
    void fontSizeActionOffersStandardSizes();
    void setFontSizeMarksSize_data();
    void setFontSizeMarksSize();
    void fontSizeFromMenuEmitsSize();
    void typedFontSizeEmitsSize_data();
    void typedFontSizeEmitsSize();

private:
    // Parent of the tool bar and of the actions. Actions made with new are deleted along with it,
    // and those on the stack detach themselves when the test returns, before cleanup() runs.
    QWidget *m_window = nullptr;
    QToolBar *m_toolBar = nullptr;
};

void TestTylFontActions::init()
{
    m_window = new QWidget;
    m_toolBar = new QToolBar(m_window);
}

void TestTylFontActions::cleanup()
{
    // Also deletes the tool bar and its combo boxes. The pointers are not cleared, because init()
    // sets both again before the next test.
    delete m_window;
}

void TestTylFontActions::fontActionOffersFamilies()
{
    TylFontAction action(QStringLiteral("&Font"), m_window);
    QCOMPARE(action.text(), QStringLiteral("&Font"));
    QCOMPARE(action.items(), QFontDatabase::families());
    QVERIFY(!action.items().isEmpty());
    // There is one checkable child action for each family. Other tests rely on both lists having
    // the same order, for instance when they compare the first or last of each.
    QCOMPARE(action.actions().size(), action.items().size());
}

void TestTylFontActions::setFontMarksFamily()
{
    TylFontAction action(QStringLiteral("&Font"), m_window);
    const QString family = action.items().constLast();
    // The name is matched without regard to case, and font() returns the spelling from the list
    // and not the one passed in.
    action.setFont(family.toUpper());
    QCOMPARE(action.font(), family);
    QVERIFY(action.actions().constLast()->isChecked());
    // An unknown family has to clear the earlier mark, so that the menu does not show a font that
    // is not set.
    action.setFont(QStringLiteral("No Such Family 123"));
    QVERIFY(!action.actions().constLast()->isChecked());
}

void TestTylFontActions::fontActionEmitsChosenFamily()
{
    TylFontAction action(QStringLiteral("&Font"), m_window);
    QSignalSpy textSpy(&action, &TylSelectAction::textTriggered);
    // Triggering a child action stands for a choice in the menu, so the signal and font() must
    // both report that family.
    action.actions().constFirst()->trigger();
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(textSpy.at(0).at(0).toString(), action.items().constFirst());
    QCOMPARE(action.font(), action.items().constFirst());
}

void TestTylFontActions::fontActionToolBarShowsFontComboBox()
{
    auto *action = new TylFontAction(QStringLiteral("&Font"), m_window);
    // The Down key needs a second entry to move to, and some test platforms offer only one family.
    if (action->items().size() < 2)
        QSKIP("needs two font families");
    action->setFont(action->items().at(0));
    m_toolBar->addAction(action);
    auto *combo = qobject_cast<QFontComboBox *>(m_toolBar->widgetForAction(action));
    QVERIFY(combo);
    QSignalSpy textSpy(action, &TylSelectAction::textTriggered);
    // The combo already shows the first family, so this must not emit. The single signal counted
    // below comes from the Down key.
    combo->setCurrentIndex(0);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(textSpy.at(0).at(0).toString(), combo->currentText());
    QCOMPARE(action->font(), combo->currentText());
}

void TestTylFontActions::fontComboBoxFollowsSetFont()
{
    auto *action = new TylFontAction(QStringLiteral("&Font"), m_window);
    if (action->items().size() < 2)
        QSKIP("needs two font families");
    m_toolBar->addAction(action);
    auto *combo = qobject_cast<QFontComboBox *>(m_toolBar->widgetForAction(action));
    QVERIFY(combo);
    // No font has been set yet, so the combo must show no selection instead of pretending that the
    // first family is chosen.
    QCOMPARE(combo->currentIndex(), -1);
    QSignalSpy textSpy(action, &TylSelectAction::textTriggered);
    // Goes to the second family and then back to the first, so each call changes the selection.
    // Setting the font from code must not emit textTriggered.
    for (const QString &family : {action->items().at(1), action->items().at(0)}) {
        action->setFont(family);
        QCOMPARE(combo->currentText(), family);
        QCOMPARE(combo->currentFont().family(), family);
    }
    QCOMPARE(textSpy.count(), 0);
}

void TestTylFontActions::fontSizeActionOffersStandardSizes()
{
    TylFontSizeAction action(QStringLiteral("Font &Size"), m_window);
    QVERIFY(action.isEditable());
    QStringList sizes;
    // Items are texts, so the standard sizes are converted to strings for an exact comparison of
    // content and order.
    for (int size : QFontDatabase::standardSizes())
        sizes.append(QString::number(size));
    QCOMPARE(action.items(), sizes);
    m_toolBar->addAction(&action);
    auto *combo = qobject_cast<QComboBox *>(m_toolBar->widgetForAction(&action));
    QVERIFY(combo && combo->isEditable());
}

void TestTylFontActions::setFontSizeMarksSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");
    QTest::newRow("standard") << 12 << 12;
    QTest::newRow("unusual") << 13 << 13;
    QTest::newRow("zero") << 0 << 0;
    // Negative sizes are stored as 0.
    QTest::newRow("negative") << -4 << 0;
}

void TestTylFontActions::setFontSizeMarksSize()
{
    QFETCH(int, size);
    QFETCH(int, expected);
    TylFontSizeAction action(QStringLiteral("Font &Size"), m_window);
    QSignalSpy sizeSpy(&action, &TylFontSizeAction::fontSizeChanged);
    // Sets a size first, so that the rows expecting 0 prove that an earlier value is replaced.
    action.setFontSize(10);
    action.setFontSize(size);
    QCOMPARE(action.fontSize(), expected);
    QCOMPARE(sizeSpy.count(), 0);
    const QStringList items = action.items();
    // Compares as numbers, because as text "10" would sort before "9". The strict comparison also
    // rules out duplicates: 13 has to be inserted between its neighbours, and 12 must not be
    // listed twice.
    for (int i = 1; i < items.size(); ++i)
        QVERIFY(items.at(i - 1).toInt() < items.at(i).toInt());
}

void TestTylFontActions::fontSizeFromMenuEmitsSize()
{
    TylFontSizeAction action(QStringLiteral("Font &Size"), m_window);
    QSignalSpy sizeSpy(&action, &TylFontSizeAction::fontSizeChanged);
    const int index = action.items().indexOf(QStringLiteral("24"));
    // Stops the test if 24 is not offered, since the index is used below to pick the matching
    // child action.
    QVERIFY(index >= 0);
    action.actions().at(index)->trigger();
    QCOMPARE(sizeSpy.count(), 1);
    QCOMPARE(sizeSpy.at(0).at(0).toInt(), 24);
    QCOMPARE(action.fontSize(), 24);
}

// An emitted value of 0 marks input that must be rejected: text that is no number, zero itself,
// and 100000, which is too large. Surrounding spaces are accepted, so " 17 " gives 17.
void TestTylFontActions::typedFontSizeEmitsSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("emitted");
    QTest::newRow("listed") << QStringLiteral("18") << 18;
    QTest::newRow("new") << QStringLiteral("15") << 15;
    QTest::newRow("spaces") << QStringLiteral(" 17 ") << 17;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("huge") << QStringLiteral("100000") << 0;
}

void TestTylFontActions::typedFontSizeEmitsSize()
{
    QFETCH(QString, typed);
    QFETCH(int, emitted);
    auto *action = new TylFontSizeAction(QStringLiteral("Font &Size"), m_window);
    // Gives rejected input a known size to fall back to.
    action->setFontSize(12);
    m_toolBar->addAction(action);
    auto *combo = qobject_cast<QComboBox *>(m_toolBar->widgetForAction(action));
    QVERIFY(combo);
    QSignalSpy sizeSpy(action, &TylFontSizeAction::fontSizeChanged);
    combo->lineEdit()->setText(typed);
    // Setting the text only fills the line; the Return key is what commits it.
    QTest::keyClick(combo, Qt::Key_Return);
    // Rejected input emits nothing, keeps size 12 and puts "12" back into the combo, so the text
    // shown and the stored size stay the same.
    if (emitted == 0) {
        QCOMPARE(sizeSpy.count(), 0);
        QCOMPARE(action->fontSize(), 12);
        QCOMPARE(combo->currentText(), QStringLiteral("12"));
        return;
    }
    QCOMPARE(sizeSpy.count(), 1);
    QCOMPARE(sizeSpy.at(0).at(0).toInt(), emitted);
    QCOMPARE(action->fontSize(), emitted);
    // The combo shows the plain number afterwards, so " 17 " is displayed as "17".
    QCOMPARE(combo->currentText(), QString::number(emitted));
}

QTEST_MAIN(TestTylFontActions)
#include "tst_tylfontactions.moc"

/*
 * Tests an action that offers one choice out of several, as a submenu in menus and as a combo box
 * in tool bars. Both views and the action's current item must agree, whichever of them was
 * changed. Picks made through an entry or the combo box emit indexTriggered and textTriggered,
 * while setting the current item from code does not emit indexTriggered. The toggle action, a
 * plain checkable action, is covered by one test here too.
 */
#include "tylselectaction.h"
#include "tyltoggleaction.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

class TestTylSelectAction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void toggleActionIsCheckable();
    void menuShowsExclusiveCheckableEntries();
    void pickingMenuEntryEmitsSignals();
    void pickingCurrentEntryAgainKeepsIt();
    void pickingInShownSubmenuEmitsSignals();
    void toolBarShowsComboBox();
    void pickingInComboBoxEmitsSignals();
    void setCurrentItemUpdatesMenuAndComboBox_data();
    void setCurrentItemUpdatesMenuAndComboBox();
    void setCurrentActionIgnoresCase();
    void setItemsRefillsAndKeepsCurrent();
    void editableComboBoxAcceptsNewText();

private:
    static QStringList entryTexts(const QMenu *menu);

    // Parent of the tool bar and the action below, which are therefore deleted with it.
    QWidget *m_window = nullptr;
    QToolBar *m_toolBar = nullptr;
    TylSelectAction *m_action = nullptr;
};

void TestTylSelectAction::init()
{
    m_window = new QWidget;
    m_toolBar = new QToolBar(m_window);
    m_action = new TylSelectAction(QIcon(), QStringLiteral("List Style"), m_window);
    // The other tests count on these positions: None is 0, Disc is 1 and Circle is 2.
    m_action->setItems({QStringLiteral("None"), QStringLiteral("Disc"), QStringLiteral("Circle")});
}

void TestTylSelectAction::cleanup()
{
    // Takes the tool bar and the action with it. The pointers are not reset, because init assigns
    // all three again before the next test.
    delete m_window;
}

QStringList TestTylSelectAction::entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *entry : menu->actions())
        texts.append(entry->text());
    return texts;
}

void TestTylSelectAction::toggleActionIsCheckable()
{
    TylToggleAction toggle(QIcon(), QStringLiteral("&Bold"), nullptr);
    QVERIFY(toggle.isCheckable());
    QCOMPARE(toggle.text(), QStringLiteral("&Bold"));
    QSignalSpy toggled(&toggle, &QAction::toggled);
    // Triggering a checkable action flips it: once on, once off, which makes the two toggled
    // signals counted below.
    toggle.trigger();
    QVERIFY(toggle.isChecked());
    toggle.trigger();
    QVERIFY(!toggle.isChecked());
    QCOMPARE(toggled.count(), 2);
    QVERIFY(TylToggleAction(QStringLiteral("x"), nullptr).isCheckable());
}

void TestTylSelectAction::menuShowsExclusiveCheckableEntries()
{
    QMenu menu;
    menu.addAction(m_action);
    menu.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // An entry with a submenu, not an embedded combo box.
    QVERIFY(menu.findChildren<QComboBox *>().isEmpty());
    // A valid rectangle shows that the action was really laid out as a menu entry.
    QVERIFY(menu.actionGeometry(m_action).isValid());
    menu.close();
    QVERIFY(m_action->menu());
    QCOMPARE(
        entryTexts(m_action->menu()),
        (QStringList{QStringLiteral("None"), QStringLiteral("Disc"), QStringLiteral("Circle")}));
    QCOMPARE(m_action->actions().size(), 3);
    for (const QAction *entry : m_action->actions())
        QVERIFY(entry->isCheckable());
    // Sets two entries in turn, so that the first one has to lose its check mark when the second
    // gains it.
    m_action->setCurrentItem(1);
    m_action->setCurrentItem(2);
    QVERIFY(!m_action->actions().at(1)->isChecked());
    QVERIFY(m_action->actions().at(2)->isChecked());
}

void TestTylSelectAction::pickingMenuEntryEmitsSignals()
{
    QSignalSpy indexSpy(m_action, &TylSelectAction::indexTriggered);
    QSignalSpy textSpy(m_action, &TylSelectAction::textTriggered);
    // Triggering the entry stands for a user's click, and one pick must give exactly one signal of
    // each kind.
    m_action->actions().at(2)->trigger();
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(indexSpy.at(0).at(0).toInt(), 2);
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(textSpy.at(0).at(0).toString(), QStringLiteral("Circle"));
    QCOMPARE(m_action->currentItem(), 2);
    QCOMPARE(m_action->currentText(), QStringLiteral("Circle"));
}

void TestTylSelectAction::pickingCurrentEntryAgainKeepsIt()
{
    m_action->setCurrentItem(1);
    QSignalSpy indexSpy(m_action, &TylSelectAction::indexTriggered);
    // The entry is already checked. In an exclusive group it stays checked when triggered again,
    // yet the pick is still reported, so a user can apply the same choice twice.
    m_action->actions().at(1)->trigger();
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(m_action->currentItem(), 1);
}

void TestTylSelectAction::pickingInShownSubmenuEmitsSignals()
{
    QMenu menu;
    menu.addAction(QStringLiteral("First"));
    menu.addAction(m_action);
    m_action->setCurrentItem(1);
    QSignalSpy indexSpy(m_action, &TylSelectAction::indexTriggered);
    QSignalSpy textSpy(m_action, &TylSelectAction::textTriggered);
    menu.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The first Down reaches "First" and the second the action under test.
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    QCOMPARE(menu.activeAction(), m_action);
    QTest::keyClick(&menu, Qt::Key_Right);
    // Keys sent before the submenu is the active popup would not stand for real input, so this
    // waits until it is.
    QTRY_COMPARE(QApplication::activePopupWidget(), m_action->menu());
    // The submenu opens with None highlighted, not the checked Disc, so two steps down lead over
    // Disc to Circle, index 2.
    QTest::keyClick(m_action->menu(), Qt::Key_Down);
    QTest::keyClick(m_action->menu(), Qt::Key_Down);
    QTest::keyClick(m_action->menu(), Qt::Key_Return);
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(indexSpy.at(0).at(0).toInt(), 2);
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(textSpy.at(0).at(0).toString(), QStringLiteral("Circle"));
    QVERIFY(m_action->actions().at(2)->isChecked());
    QVERIFY(!m_action->actions().at(1)->isChecked());
    // Entries of an exclusive group show as radio items.
    QVERIFY(m_action->actions().at(2)->actionGroup()->isExclusive());
    // Picking in the submenu closes the outer menu as well.
    QVERIFY(!menu.isVisible());
}

void TestTylSelectAction::toolBarShowsComboBox()
{
    // Chosen before the combo box exists, so the new widget has to take over the current item when
    // it is created.
    m_action->setCurrentItem(1);
    m_toolBar->addAction(m_action);
    auto *combo = qobject_cast<QComboBox *>(m_toolBar->widgetForAction(m_action));
    // An ordinary action would get a tool button, for which the cast gives null.
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(2), QStringLiteral("Circle"));
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(!combo->isEditable());
}

void TestTylSelectAction::pickingInComboBoxEmitsSignals()
{
    m_toolBar->addAction(m_action);
    auto *combo = qobject_cast<QComboBox *>(m_toolBar->widgetForAction(m_action));
    QVERIFY(combo);
    // Fixes the starting point before the spies are attached, so that Down moves from 0 to 1 and
    // only that step is recorded.
    m_action->setCurrentItem(0);
    QSignalSpy indexSpy(m_action, &TylSelectAction::indexTriggered);
    QSignalSpy textSpy(m_action, &TylSelectAction::textTriggered);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(indexSpy.at(0).at(0).toInt(), 1);
    QCOMPARE(textSpy.at(0).at(0).toString(), QStringLiteral("Disc"));
    QCOMPARE(m_action->currentItem(), 1);
    // The choice made in the combo box has to reach the menu entry as well.
    QVERIFY(m_action->actions().at(1)->isChecked());
}

void TestTylSelectAction::setCurrentItemUpdatesMenuAndComboBox_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    QTest::newRow("none") << -1 << -1;
    // An index past the three entries clears the choice; it is not clamped to the last one.
    QTest::newRow("beyond the end") << 3 << -1;
}

void TestTylSelectAction::setCurrentItemUpdatesMenuAndComboBox()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    m_toolBar->addAction(m_action);
    auto *combo = qobject_cast<QComboBox *>(m_toolBar->widgetForAction(m_action));
    QSignalSpy indexSpy(m_action, &TylSelectAction::indexTriggered);
    // Starting from a real choice makes the rows expecting -1 show an actual clearing, not just
    // the initial state.
    m_action->setCurrentItem(1);
    m_action->setCurrentItem(index);
    QCOMPARE(m_action->currentItem(), expected);
    QCOMPARE(combo->currentIndex(), expected);
    // For -1 no entry may stay checked, although an exclusive group normally keeps one once it has
    // been set.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_action->actions().at(i)->isChecked(), i == expected);
    // Changes made from code stay silent here, so setting the item to match a document does not
    // look like a user's pick.
    QCOMPARE(indexSpy.count(), 0);
}

void TestTylSelectAction::setCurrentActionIgnoresCase()
{
    QVERIFY(m_action->setCurrentAction(QStringLiteral("disc")));
    QCOMPARE(m_action->currentItem(), 1);
    // A text that is not found returns false and also drops the previous choice: the current item
    // goes from 1 to -1.
    QVERIFY(!m_action->setCurrentAction(QStringLiteral("Square")));
    QCOMPARE(m_action->currentItem(), -1);
}

void TestTylSelectAction::setItemsRefillsAndKeepsCurrent()
{
    m_toolBar->addAction(m_action);
    auto *combo = qobject_cast<QComboBox *>(m_toolBar->widgetForAction(m_action));
    m_action->setCurrentItem(2);
    // The current choice is followed by its text, not its position: Circle moves from index 2 to 1
    // and stays current.
    m_action->setItems({QStringLiteral("Square"), QStringLiteral("Circle")});
    QCOMPARE(m_action->items(), (QStringList{QStringLiteral("Square"), QStringLiteral("Circle")}));
    QCOMPARE(m_action->actions().size(), 2);
    QCOMPARE(entryTexts(m_action->menu()), m_action->items());
    QCOMPARE(m_action->currentItem(), 1);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Circle"));
    // Circle is no longer offered, so there is no current item rather than some other entry taking
    // its place.
    m_action->setItems({QStringLiteral("Other")});
    QCOMPARE(m_action->currentItem(), -1);
}

void TestTylSelectAction::editableComboBoxAcceptsNewText()
{
    // Set before the action joins the tool bar, so the combo box has to be editable from the
    // start.
    m_action->setEditable(true);
    QVERIFY(m_action->isEditable());
    m_toolBar->addAction(m_action);
    auto *combo = qobject_cast<QComboBox *>(m_toolBar->widgetForAction(m_action));
    QVERIFY(combo && combo->isEditable());
    QSignalSpy indexSpy(m_action, &TylSelectAction::indexTriggered);
    QSignalSpy textSpy(m_action, &TylSelectAction::textTriggered);
    // Triangle is not among the entries and so has no index: the text is reported while
    // indexTriggered stays silent.
    combo->lineEdit()->setText(QStringLiteral("Triangle"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(textSpy.at(0).at(0).toString(), QStringLiteral("Triangle"));
    QCOMPARE(indexSpy.count(), 0);
    // Typing an existing entry counts as picking it, so both signals arrive, with index 1 for
    // Disc.
    combo->lineEdit()->setText(QStringLiteral("Disc"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(textSpy.count(), 2);
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(indexSpy.at(0).at(0).toInt(), 1);
    // Typed text is only reported; Triangle has not been added to the three entries.
    QCOMPARE(combo->count(), 3);
}

QTEST_MAIN(TestTylSelectAction)
#include "tst_tylselectaction.moc"

/*
 * Exercises the history combo box: the order of entries, duplicates, the size limit, the edit text
 * and the completion fed from the history. Each test gets a fresh box with duplicates switched
 * off, fills it through addToHistory or setHistoryItems, and reads it back with historyItems,
 * whose first element is the newest or topmost entry.
 */
#include "tylhistorycombobox.h"

#include <QCompleter>
#include <QLineEdit>
#include <QTest>

class TestTylHistoryComboBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void isEditable();
    void addToHistoryPutsTextOnTop();
    void addToHistoryMovesDuplicateToTop();
    void addToHistoryKeepsDuplicatesWhenAllowed();
    void addToHistoryIgnoresEmptyText();
    void addToHistoryRespectsMaxCount();
    void addToHistoryKeepsEditText();
    void clearHistoryEmptiesHistory();
    void setHistoryItemsReplacesHistory();
    void setHistoryItemsFeedsCompletion();
    void returnDoesNotInsertByItself();

private:
    TylHistoryComboBox *m_box = nullptr;
};

void TestTylHistoryComboBox::init()
{
    m_box = new TylHistoryComboBox;
    // The tests for moved and dropped duplicates depend on this setting; the one that wants
    // duplicates turns it on again for itself.
    m_box->setDuplicatesEnabled(false);
}

void TestTylHistoryComboBox::cleanup()
{
    delete m_box;
    // Cleared so that no pointer to the deleted box lingers between tests.
    m_box = nullptr;
}

void TestTylHistoryComboBox::isEditable()
{
    QVERIFY(m_box->isEditable());
    QVERIFY(m_box->lineEdit());
    QVERIFY(m_box->historyItems().isEmpty());
}

void TestTylHistoryComboBox::addToHistoryPutsTextOnTop()
{
    m_box->addToHistory(QStringLiteral("one"));
    m_box->addToHistory(QStringLiteral("two"));
    QCOMPARE(m_box->historyItems(), (QStringList{QStringLiteral("two"), QStringLiteral("one")}));
}

void TestTylHistoryComboBox::addToHistoryMovesDuplicateToTop()
{
    m_box->setHistoryItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, true);
    // "c" already stands last, so it moves up and the others shift down: a, b, c becomes c, a, b,
    // still three entries.
    m_box->addToHistory(QStringLiteral("c"));
    QCOMPARE(m_box->historyItems(),
             (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    // Duplicates are matched with regard to case: "A" differs from "a", so it is added and the
    // count goes from 3 to 4.
    m_box->addToHistory(QStringLiteral("A"));
    QCOMPARE(m_box->historyItems().size(), 4);
}

void TestTylHistoryComboBox::addToHistoryKeepsDuplicatesWhenAllowed()
{
    m_box->setDuplicatesEnabled(true);
    m_box->addToHistory(QStringLiteral("a"));
    m_box->addToHistory(QStringLiteral("a"));
    QCOMPARE(m_box->historyItems(), (QStringList{QStringLiteral("a"), QStringLiteral("a")}));
}

void TestTylHistoryComboBox::addToHistoryIgnoresEmptyText()
{
    m_box->addToHistory(QString());
    QVERIFY(m_box->historyItems().isEmpty());
}

void TestTylHistoryComboBox::addToHistoryRespectsMaxCount()
{
    m_box->setMaxCount(3);
    // With room for three, each further entry pushes out the oldest at the bottom: after 3, 2, 1
    // comes 4, 3, 2 and then 5, 4, 3.
    for (const char *text : {"1", "2", "3", "4", "5"})
        m_box->addToHistory(QString::fromLatin1(text));
    QCOMPARE(m_box->historyItems(),
             (QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3")}));
    // A list set as a whole is already in top-to-bottom order, so the limit cuts its tail: "d"
    // goes and a, b, c stay.
    m_box->setHistoryItems(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, true);
    QCOMPARE(m_box->historyItems(),
             (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

void TestTylHistoryComboBox::addToHistoryKeepsEditText()
{
    m_box->addToHistory(QStringLiteral("old"));
    // Inserting an entry at the top could change the line edit, so the typed text must still be
    // there after it has been added.
    m_box->setEditText(QStringLiteral("typed"));
    m_box->addToHistory(QStringLiteral("typed"));
    QCOMPARE(m_box->currentText(), QStringLiteral("typed"));
    QCOMPARE(m_box->historyItems().first(), QStringLiteral("typed"));
}

void TestTylHistoryComboBox::clearHistoryEmptiesHistory()
{
    m_box->setHistoryItems({QStringLiteral("a"), QStringLiteral("b")}, true);
    m_box->clearHistory();
    QVERIFY(m_box->historyItems().isEmpty());
    QCOMPARE(m_box->count(), 0);
    // Completion is checked apart from the list, because an empty list alone would not show that
    // the completer has forgotten "a" too.
    m_box->completer()->setCompletionPrefix(QStringLiteral("a"));
    QCOMPARE(m_box->completer()->completionCount(), 0);
}

void TestTylHistoryComboBox::setHistoryItemsReplacesHistory()
{
    m_box->addToHistory(QStringLiteral("old"));
    // The second "x" is dropped and the first keeps its place, giving x, y; "old" does not survive
    // the replacement.
    m_box->setHistoryItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x")}, true);
    QCOMPARE(m_box->historyItems(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

void TestTylHistoryComboBox::setHistoryItemsFeedsCompletion()
{
    m_box->setHistoryItems({QStringLiteral("alpha"), QStringLiteral("beta")}, true);
    // Added after the list was set, so the completer has to follow single additions as well as
    // whole lists.
    m_box->addToHistory(QStringLiteral("gamma"));
    QCompleter *completer = m_box->completer();
    QVERIFY(completer);
    completer->setCompletionPrefix(QStringLiteral("be"));
    QCOMPARE(completer->currentCompletion(), QStringLiteral("beta"));
    completer->setCompletionPrefix(QStringLiteral("ga"));
    QCOMPARE(completer->currentCompletion(), QStringLiteral("gamma"));
}

void TestTylHistoryComboBox::returnDoesNotInsertByItself()
{
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    m_box->lineEdit()->setText(QStringLiteral("typed"));
    // A plain editable QComboBox inserts the typed text on Return by its default insert policy.
    // Here the history must stay empty until someone calls addToHistory.
    QTest::keyClick(m_box->lineEdit(), Qt::Key_Return);
    QVERIFY(m_box->historyItems().isEmpty());
}

QTEST_MAIN(TestTylHistoryComboBox)
#include "tst_tylhistorycombobox.moc"

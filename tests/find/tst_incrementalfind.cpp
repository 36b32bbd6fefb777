/*
 * Checks the incremental mode of TylFind, in which the pattern changes between calls of find() and
 * the search continues, goes back or answers from what it already knows. init() gives every test a
 * fresh object; the tests fill it with setData(id, text, start), change the pattern with type()
 * and read the textFoundAtId reports, which hold item, index and length. The number of
 * validateMatch() calls shows whether an answer needed a new search.
 */
#include "tylfind.h"

#include <QDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace
{
constexpr long Incremental = TylFind::IncrementalSearch;

// Accepts every candidate, so the results are those of TylFind itself and only the count is added.
class CountingFind : public TylFind
{
public:
    using TylFind::TylFind;
    bool validateMatch(const QString &, int, int) override
    {
        ++validations;
        return true;
    }
    int validations = 0;
};
}

class TestIncrementalFind : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typingSearchesFromCurrentMatch();
    void longerPatternAfterFailureEndsAtOnce();
    void deletingAnswersFromMemory();
    void deletingInChangedItemSearchesAgain();
    void reportsCarryItemIndex();
    void searchMovesOnToNextItem_data();
    void searchMovesOnToNextItem();
    void differentPatternRewindsToStart();
    void firstRewindSearchesFirstItem();
    void outOfRangeIdStoresNothing();
    void stepWithoutItemFindsNothing();

private:
    void type(const QString &pattern) { m_find->setPattern(pattern); }

    QPointer<QWidget> m_parent;
    CountingFind *m_find = nullptr;
};

void TestIncrementalFind::init()
{
    m_parent = new QWidget;
    m_find = new CountingFind(QString(), Incremental, m_parent);
}

void TestIncrementalFind::cleanup()
{
    delete m_parent;
    // Carries out pending deleteLater() calls now, so that such objects do not live on into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestIncrementalFind::typingSearchesFromCurrentMatch()
{
    QSignalSpy found(m_find, &TylFind::textFoundAtId);
    m_find->setData(0, QStringLiteral("xxxxxxab ab"), 0);
    type(QStringLiteral("a"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(m_find->index(), 6);
    // The longer pattern is tried again at the current match, index 6. A search from 7 would
    // report the "ab" at 9 instead.
    type(QStringLiteral("ab"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 6, 2}));
    // The count starts anew with the new pattern; the match for "a" is no longer included.
    QCOMPARE(m_find->numMatches(), 1);
    QCOMPARE(m_find->pattern(), QStringLiteral("ab"));
    QVERIFY(m_find->findNextDialog(false)->isVisible());
}

void TestIncrementalFind::longerPatternAfterFailureEndsAtOnce()
{
    QSignalSpy found(m_find, &TylFind::textFoundAtId);
    m_find->setData(0, QStringLiteral("xab"), 0);
    type(QStringLiteral("ab"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    type(QStringLiteral("abx"));
    QCOMPARE(m_find->find(), int(TylFind::NotFound));
    QCOMPARE(m_find->index(), -1);
    QCOMPARE(m_find->pattern(), QStringLiteral("abx"));
    const int validations = m_find->validations;
    // Text without "abx" cannot contain "abxy" either, so no candidate is validated and the only
    // report stays the one for "ab".
    type(QStringLiteral("abxy"));
    QCOMPARE(m_find->find(), int(TylFind::NotFound));
    QCOMPARE(m_find->validations, validations);
    QCOMPARE(found.size(), 1);

    // New data lets the search go on with the prefix that failed.
    QVERIFY(m_find->needData());
    // The text replaces item 0, and "abxy" starts at 3 in it with length 4.
    m_find->setData(0, QStringLiteral("an abxy"), 0);
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 3, 4}));
}

void TestIncrementalFind::deletingAnswersFromMemory()
{
    m_find->closeFindNextDialog();
    QSignalSpy found(m_find, &TylFind::textFoundAtId);
    m_find->setData(0, QStringLiteral("ab abc"), 0);
    type(QStringLiteral("abc"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 3, 3}));
    const int validations = m_find->validations;

    // "ab" was never typed before, yet its match at 0 is reported without a new validation, so it
    // has to be known from the search for "abc".
    type(QStringLiteral("ab"));
    QCOMPARE(m_find->numMatches(), 0);
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 0, 2}));
    QCOMPARE(m_find->validations, validations); // no search at all
    // An answer from memory does not count as a match.
    QCOMPARE(m_find->numMatches(), 0);
    QCOMPARE(m_find->index(), 0);
}

void TestIncrementalFind::deletingInChangedItemSearchesAgain()
{
    QSignalSpy found(m_find, &TylFind::textFoundAtId);
    m_find->setData(0, QStringLiteral("abc abd"), 0);
    type(QStringLiteral("abd"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(m_find->index(), 4);
    QDialog *prompt = m_find->findNextDialog(false);
    prompt->hide();

    // While a match is pending the new content is only stored.
    m_find->setData(0, QStringLiteral("xx ab"), 0);
    QCOMPARE(m_find->index(), 4);
    // In the old text "ab" stood at 0. The report of 3 belongs to "xx ab", and the count of 1
    // shows that this was a real search.
    type(QStringLiteral("ab"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 3, 2}));
    QCOMPARE(m_find->pattern(), QStringLiteral("ab"));
    QCOMPARE(m_find->numMatches(), 1);
    // The prompt was hidden above; the new match shows the same dialog again.
    QVERIFY(prompt->isVisible());
}

void TestIncrementalFind::reportsCarryItemIndex()
{
    QSignalSpy foundAtId(m_find, &TylFind::textFoundAtId);
    QSignalSpy found(m_find, &TylFind::textFound);
    m_find->setData(0, QStringLiteral("zz"), 0);
    m_find->setData(-1, QStringLiteral("a z"), 0); // stored as item 1
    type(QStringLiteral("z"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    // With items in use, each match is reported through textFoundAtId and none through textFound.
    QCOMPARE(found.size(), 0);
    QCOMPARE(foundAtId.size(), 3);
    // The first two matches are the z at 0 and at 1 in item 0; the third is the z at 2 in item 1.
    QCOMPARE(foundAtId.at(2), (QVariantList{1, 2, 1}));
}

void TestIncrementalFind::searchMovesOnToNextItem_data()
{
    QTest::addColumn<long>("options");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariantList>("second");
    // The last column holds item, index and length of the second match. In "abbc" a plain "b" is
    // found at 1, "b+" takes both letters, and the backward search meets the b at 2 first.
    QTest::newRow("plain") << 0L << "b" << QVariantList{1, 1, 1};
    QTest::newRow("regex") << long(TylFind::PatternIsRegex) << "b+" << QVariantList{1, 1, 2};
    QTest::newRow("backward from the end of the next item")
        << long(TylFind::SearchBackward) << "b" << QVariantList{1, 2, 1};
}

void TestIncrementalFind::searchMovesOnToNextItem()
{
    QFETCH(long, options);
    QFETCH(QString, pattern);
    TylFind find(QString(), Incremental | options, m_parent);
    find.closeFindNextDialog();
    QSignalSpy found(&find, &TylFind::textFoundAtId);
    // A start of -1 stands for the end where the search begins: the start of the text going
    // forward, its end going backward.
    find.setData(0, QStringLiteral("xb"), -1);
    find.setData(1, QStringLiteral("abbc"), -1);
    find.setPattern(pattern);
    QCOMPARE(find.find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 1, 1}));
    QCOMPARE(find.find(), int(TylFind::Found));
    QTEST(found.last(), "second");
}

void TestIncrementalFind::differentPatternRewindsToStart()
{
    QSignalSpy found(m_find, &TylFind::textFoundAtId);
    m_find->setData(0, QStringLiteral("cat dog cot"), 0);
    type(QStringLiteral("d"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(m_find->index(), 4);
    type(QStringLiteral("c")); // same length, another pattern
    QCOMPARE(m_find->find(), int(TylFind::Found));
    // Going on from index 4 would report the c of "cot" at 8. The report of 0 shows that the
    // search went back.
    QCOMPARE(found.last(), (QVariantList{0, 0, 1}));
    // "co" extends "c", so the search continues from 0, passes "cat" and reaches "cot" at 8.
    type(QStringLiteral("co"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 8, 2}));
}

// Without a saved start the rewind begins in the first item, not in an
// empty text that would skip it.
void TestIncrementalFind::firstRewindSearchesFirstItem()
{
    QSignalSpy found(m_find, &TylFind::textFoundAtId);
    m_find->setData(0, QStringLiteral("hello world"), 0);
    type(QStringLiteral("wo"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(m_find->index(), 6);
    type(QStringLiteral("h"));
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 0, 1}));
    QCOMPARE(m_find->pattern(), QStringLiteral("h"));
}

void TestIncrementalFind::outOfRangeIdStoresNothing()
{
    QSignalSpy found(m_find, &TylFind::textFoundAtId);
    QSignalSpy foundText(m_find, &TylFind::textFound);
    // The list is still empty, so 2 and 1000 would leave a gap. Of the negative ids only -1 has a
    // meaning, which is to append.
    for (const int id : {2, 1000, -2, INT_MIN, INT_MAX})
        m_find->setData(id, QStringLiteral("zzz"), 0);
    QVERIFY(m_find->needData());
    QCOMPARE(m_find->index(), -1);
    type(QStringLiteral("z"));
    QCOMPARE(m_find->find(), int(TylFind::NotFound));

    m_find->setData(0, QStringLiteral("az"), 0);
    m_find->setData(5, QStringLiteral("zzz"), 1);
    // The refused call leaves the current index alone too, although it came with a start of 1.
    QCOMPARE(m_find->index(), 0);
    QCOMPARE(m_find->find(), int(TylFind::Found));
    QCOMPARE(found.last(), (QVariantList{0, 1, 1}));
    QCOMPARE(m_find->find(), int(TylFind::NotFound)); // no item 1 to move on to
    QCOMPARE(foundText.size(), 0);
}

void TestIncrementalFind::stepWithoutItemFindsNothing()
{
    QSignalSpy found(m_find, &TylFind::textFound);
    QSignalSpy foundAtId(m_find, &TylFind::textFoundAtId);
    type(QStringLiteral("a"));
    QCOMPARE(m_find->find(), int(TylFind::NotFound));
    // Text given without an id outside the item list is searched nowhere either.
    TylFind find(QStringLiteral("a"), Incremental, m_parent);
    find.setData(QStringLiteral("aaa"), 0);
    QCOMPARE(find.find(), int(TylFind::NotFound));
    QCOMPARE(find.index(), -1);
    QVERIFY(find.needData());
    // m_find had no item when find() was called, so neither kind of report may have come from it.
    QCOMPARE(found.size() + foundAtId.size(), 0);
}

// Provides a main() with a QApplication, which the prompt dialogs need. The .moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestIncrementalFind)
#include "tst_incrementalfind.moc"

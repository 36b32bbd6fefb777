/*
 * Checks the key bindings of TylStandardShortcut: their defaults, rebinding, unbinding, resetting
 * and ids out of range. The bindings are shared by the whole process, so init() resets them before
 * each test function and data row, and cleanup() does so again afterwards. Two data tables drive
 * the checks of the defaults: one pairs a getter with its id and Qt's standard key, the other
 * names a key sequence that has to be among the bindings of an id.
 */
#include "tylstandardshortcut.h"

#include <QTest>

using namespace TylStandardShortcut;

using Getter = const QList<QKeySequence> &(*)();
// Lets a test column hold a function pointer. A getter put into a row must have exactly this
// signature, since the type of the value has to match the type of the column.
Q_DECLARE_METATYPE(Getter)
Q_DECLARE_METATYPE(TylStandardShortcut::StandardShortcut)

class TestTylStandardShortcut : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyOperationHasDefaultBinding_data();
    void everyOperationHasDefaultBinding();
    void defaultsForOperationsWithoutStandardKey_data();
    void defaultsForOperationsWithoutStandardKey();
    void pasteSelectionDoesNotShadowPaste();
    void setShortcutRebindsOperation();
    void emptyListUnbindsOperation();
    void resetShortcutRestoresPlatformBinding();
    void invalidIdHasNoBinding();
};

void TestTylStandardShortcut::init()
{
    // Relies on the ids being consecutive, with AccelNone right before the first real one and
    // StandardShortcutCount right after the last.
    for (int id = AccelNone + 1; id < StandardShortcutCount; ++id)
        resetShortcut(StandardShortcut(id));
}

void TestTylStandardShortcut::cleanup()
{
    // Leaves the defaults behind even when a test stopped at a failed check with its own keys
    // still set.
    init();
}

void TestTylStandardShortcut::everyOperationHasDefaultBinding_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<StandardShortcut>("id");
    QTest::addColumn<QKeySequence::StandardKey>("standardKey");
    QTest::newRow("undo") << &undo << Undo << QKeySequence::Undo;
    QTest::newRow("redo") << &redo << Redo << QKeySequence::Redo;
    QTest::newRow("copy") << &copy << Copy << QKeySequence::Copy;
    QTest::newRow("cut") << &cut << Cut << QKeySequence::Cut;
    QTest::newRow("paste") << &paste << Paste << QKeySequence::Paste;
    // UnknownKey marks an operation without a standard key in Qt; the test body then skips the
    // comparison with the platform's bindings.
    QTest::newRow("pasteSelection")
        << &pasteSelection << PasteSelection << QKeySequence::UnknownKey;
    QTest::newRow("find") << &find << Find << QKeySequence::Find;
    QTest::newRow("findNext") << &findNext << FindNext << QKeySequence::FindNext;
    QTest::newRow("findPrev") << &findPrev << FindPrev << QKeySequence::FindPrevious;
    QTest::newRow("replace") << &replace << Replace << QKeySequence::Replace;
    QTest::newRow("deleteWordBack")
        << &deleteWordBack << DeleteWordBack << QKeySequence::DeleteStartOfWord;
    QTest::newRow("deleteWordForward")
        << &deleteWordForward << DeleteWordForward << QKeySequence::DeleteEndOfWord;
    QTest::newRow("backwardWord") << &backwardWord << BackwardWord
                                  << QKeySequence::MoveToPreviousWord;
    QTest::newRow("forwardWord") << &forwardWord << ForwardWord << QKeySequence::MoveToNextWord;
    // Next and Prior are paired with moving by a page, not with the search operations FindNext and
    // FindPrev.
    QTest::newRow("next") << &next << Next << QKeySequence::MoveToNextPage;
    QTest::newRow("prior") << &prior << Prior << QKeySequence::MoveToPreviousPage;
    QTest::newRow("begin") << &begin << Begin << QKeySequence::MoveToStartOfDocument;
    QTest::newRow("end") << &end << End << QKeySequence::MoveToEndOfDocument;
    QTest::newRow("beginningOfLine")
        << &beginningOfLine << BeginningOfLine << QKeySequence::MoveToStartOfLine;
    QTest::newRow("endOfLine") << &endOfLine << EndOfLine << QKeySequence::MoveToEndOfLine;
    QTest::newRow("open") << &open << Open << QKeySequence::Open;
    // The one getter whose name differs from its id by more than case: "new" is a C++ keyword.
    QTest::newRow("openNew") << &openNew << New << QKeySequence::New;
    QTest::newRow("close") << &close << Close << QKeySequence::Close;
    QTest::newRow("save") << &save << Save << QKeySequence::Save;
    QTest::newRow("saveAs") << &saveAs << SaveAs << QKeySequence::SaveAs;
    QTest::newRow("quit") << &quit << Quit << QKeySequence::Quit;
    QTest::newRow("selectAll") << &selectAll << SelectAll << QKeySequence::SelectAll;
}

void TestTylStandardShortcut::everyOperationHasDefaultBinding()
{
    QFETCH(Getter, getter);
    QFETCH(StandardShortcut, id);
    QFETCH(QKeySequence::StandardKey, standardKey);
    // Comes first because the comparisons below would also hold between empty lists.
    QVERIFY(!getter().isEmpty());
    QCOMPARE(getter(), shortcut(id));
    // True only for bindings that nobody has changed, which init() ensures for each row.
    QCOMPARE(getter(), defaultShortcut(id));
    // A platform may have no keys for a standard key. The operation still needs a default then,
    // and the checks above are all that applies. Where the platform has keys, the getter must
    // return the same list in the same order.
    if (standardKey != QKeySequence::UnknownKey
        && !QKeySequence::keyBindings(standardKey).isEmpty())
        QCOMPARE(getter(), QKeySequence::keyBindings(standardKey));
}

void TestTylStandardShortcut::defaultsForOperationsWithoutStandardKey_data()
{
    // Some of these ids do have a standard key in the table above. The rows here name a concrete
    // sequence, so they also count where the platform offers none.
    QTest::addColumn<StandardShortcut>("id");
    QTest::addColumn<QKeySequence>("expected");
    QTest::newRow("deleteWordBack") << DeleteWordBack << QKeySequence(Qt::CTRL | Qt::Key_Backspace);
    QTest::newRow("deleteWordForward")
        << DeleteWordForward << QKeySequence(Qt::CTRL | Qt::Key_Delete);
    QTest::newRow("findPrev") << FindPrev << QKeySequence(Qt::SHIFT | Qt::Key_F3);
    QTest::newRow("findNext") << FindNext << QKeySequence(Qt::Key_F3);
    QTest::newRow("pasteSelection")
        << PasteSelection << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("begin") << Begin << QKeySequence(Qt::CTRL | Qt::Key_Home);
    QTest::newRow("endOfLine") << EndOfLine << QKeySequence(Qt::Key_End);
    QTest::newRow("saveAs") << SaveAs << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("quit") << Quit << QKeySequence(Qt::CTRL | Qt::Key_Q);
}

void TestTylStandardShortcut::defaultsForOperationsWithoutStandardKey()
{
    QFETCH(StandardShortcut, id);
    QFETCH(QKeySequence, expected);
    // Asks for one sequence among possibly several, so further bindings and their order do not
    // matter. The message prints the missing one, "Shift+F3" for the findPrev row.
    QVERIFY2(shortcut(id).contains(expected), qPrintable(expected.toString()));
}

void TestTylStandardShortcut::pasteSelectionDoesNotShadowPaste()
{
    // A sequence in both lists would be ambiguous to Qt when both actions are active, and neither
    // would simply trigger. With an empty pasteSelection() the loop would check nothing;
    // everyOperationHasDefaultBinding() rules that case out.
    for (const QKeySequence &keys : pasteSelection())
        QVERIFY(!paste().contains(keys));
}

void TestTylStandardShortcut::setShortcutRebindsOperation()
{
    // Two sequences, so that the comparisons also cover the number and the order of the keys.
    const QList<QKeySequence> keys{QKeySequence(Qt::ALT | Qt::Key_F), QKeySequence(Qt::Key_F9)};
    setShortcut(Find, keys);
    QCOMPARE(find(), keys);
    QCOMPARE(shortcut(Find), keys);
    // Rebinding one operation must leave its neighbour bound.
    QVERIFY(!findNext().isEmpty());
    // The default has to stay apart from the current binding, or resetShortcut() would have
    // nothing to go back to.
    QVERIFY(defaultShortcut(Find) != keys);
}

void TestTylStandardShortcut::emptyListUnbindsOperation()
{
    // An empty list is a binding in its own right and means "no keys"; it must not be taken as a
    // wish for the default.
    setShortcut(DeleteWordBack, {});
    QVERIFY(deleteWordBack().isEmpty());
}

void TestTylStandardShortcut::resetShortcutRestoresPlatformBinding()
{
    // A copy, not a reference: the getter returns a reference to a list, and through that the
    // final comparison could end up comparing the list with itself.
    const QList<QKeySequence> original = copy();
    setShortcut(Copy, {QKeySequence(Qt::Key_F5)});
    resetShortcut(Copy);
    QCOMPARE(copy(), original);
}

void TestTylStandardShortcut::invalidIdHasNoBinding()
{
    // The two ids just outside the valid range, one at each end.
    QVERIFY(shortcut(AccelNone).isEmpty());
    QVERIFY(shortcut(StandardShortcutCount).isEmpty());
    // Storing comes before reading, so the check shows that keys for an invalid id are dropped and
    // not kept somewhere.
    setShortcut(StandardShortcut(-3), {QKeySequence(Qt::Key_F5)});
    QVERIFY(shortcut(StandardShortcut(-3)).isEmpty());
}

QTEST_MAIN(TestTylStandardShortcut)
#include "tst_tylstandardshortcut.moc"

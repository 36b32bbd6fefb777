/*
 * Checks the context menu that a spell-checking text edit opens: which spelling entries it holds,
 * what picking one does, and which decorator supplies them. Before each test row, init() shows a
 * fresh editor with a known text and requires the misspelled word to be marked already. The tests
 * then go through rightClickAt(), which sends a real context menu event, has the modal menu
 * answered and returns the entry texts. Expected lists are built from the editor's own
 * mousePopupMenu(), so only the spelling entries are spelled out here.
 */
#include "modalanswerer.h"
#include "texteditfixture.h"

#include <lexicor/highlighter.h>
#include <lexicor/spellcheckdecorator.h>
#include <tyltextedit.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <memory>

namespace
{
/** The entries of @p menu as the menu answerer lists them: no separators, no '&'. */
QStringList entryTexts(const QMenu *menu)
{
    // Submenus are listed by their title only, since the walk does not descend into them. Dropping
    // '&' lets texts compare equal whatever their mnemonics are.
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().remove(QLatin1Char('&')));
    }
    return texts;
}

// Takes a position in the whole document and turns it into an offset within its block. In the
// shared text the second block starts at 24, so position 35 becomes offset 11.
bool isMarked(const QTextDocument *document, int position)
{
    const QTextBlock block = document->findBlock(position);
    // The leading :: is needed: this function hides the global overload of the same name, which
    // takes a block and an offset.
    return ::isMarked(block, position - block.position());
}

// The positions below lie inside words, not at their edges: 5 is in the first "speling" (2 to 8),
// 13 in "mistake" (10 to 16) and 35 in the quoted "speling" (33 to 39). Changing the text means
// recounting them.
const QString text = QStringLiteral("A speling mistake here.\n> Quoted speling.");
constexpr int misspelledPosition = 5;
constexpr int correctPosition = 13;
constexpr int quotedMisspelledPosition = 35;
}

class TestTylTextEditSpellMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void spellingEntriesComeFirstOverMisspelledWord_data();
    void spellingEntriesComeFirstOverMisspelledWord();
    void choosingSuggestionReplacesWord();
    void ignoreAndAddUnmarkWord_data();
    void ignoreAndAddUnmarkWord();
    void noSpellingEntriesElsewhere_data();
    void noSpellingEntriesElsewhere();
    void onlyTheLatestDecoratorActs_data();
    void onlyTheLatestDecoratorActs();

private:
    QStringList rightClickAt(int position, const QString &entry = QString(),
                             QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse);

    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<QWidget> window;
    // Owned by the window as its child, so it must not be deleted on its own.
    TylTextEdit *editor = nullptr;
};

void TestTylTextEditSpellMenu::init()
{
    settings = std::make_unique<SettingsGuard>();
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    editor = new QuoteSkippingEdit(window.get());
    editor->setPlainText(text);
    layout->addWidget(editor);
    window->resize(500, 300);
    window->show();
    window->activateWindow();
    // Keyboard focus needs an active window, so this wait has to come before setFocus().
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    editor->setFocus();
    editor->setCheckSpellingEnabled(true);
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    QVERIFY(editor->highlighter());
    // A precondition for the tests: without a mark here, a missing spelling entry would say
    // nothing about the menu. A failure in init() keeps the test function from running.
    QVERIFY(isMarked(editor->document(), misspelledPosition));
}

void TestTylTextEditSpellMenu::cleanup()
{
    // Destroying the window also destroys the editor, which leaves the raw pointer to be cleared.
    // The settings guard goes last so that it outlives the editor.
    window.reset();
    editor = nullptr;
    settings.reset();
}

// Delivers the context menu event of a right-click at @p position (or of the
// menu key with the cursor there) and picks @p entry from the menu it opens,
// or closes the menu; returns its entries.
QStringList TestTylTextEditSpellMenu::rightClickAt(int position, const QString &entry,
                                                   QContextMenuEvent::Reason reason)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    QPoint pos = editor->cursorRect(cursor).center();
    if (reason == QContextMenuEvent::Keyboard) {
        editor->setTextCursor(cursor);
        // The point is a corner of the viewport, not the word, so the spelling entries can only be
        // found through the text cursor.
        pos = QPoint(1, 1);
    }
    // Must exist before the event is sent, because sendEvent() is synchronous and the menu is
    // answered while that call is still running.
    ModalAnswerer answer(ModalAnswerer::MenuEntry, entry);
    QContextMenuEvent event(reason, pos, editor->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(editor->viewport(), &event);
    // A list with this one text differs from that of an empty menu, and a failed comparison then
    // names the cause.
    if (!answer.answered())
        return {QStringLiteral("no menu")};
    return answer.menuEntries();
}

void TestTylTextEditSpellMenu::spellingEntriesComeFirstOverMisspelledWord_data()
{
    QTest::addColumn<QContextMenuEvent::Reason>("reason");
    QTest::newRow("right-click") << QContextMenuEvent::Mouse;
    QTest::newRow("menu key") << QContextMenuEvent::Keyboard;
}

void TestTylTextEditSpellMenu::spellingEntriesComeFirstOverMisspelledWord()
{
    QFETCH(QContextMenuEvent::Reason, reason);
    const QStringList suggestions =
        editor->highlighter()->suggestionsForWord(QStringLiteral("speling"));
    QVERIFY(suggestions.contains(QStringLiteral("spelling")));
    // The caller owns the menu it gets here, hence the unique_ptr. The expected order is
    // suggestions, the two dictionary actions, then the usual editor entries.
    std::unique_ptr<QMenu> editorMenu(editor->mousePopupMenu());
    const QStringList expected = suggestions
        + QStringList{QStringLiteral("Ignore"), QStringLiteral("Add to Dictionary")}
        + entryTexts(editorMenu.get());
    QCOMPARE(rightClickAt(misspelledPosition, QString(), reason), expected);
    // No entry was picked, so opening and closing the menu must leave the text alone.
    QCOMPARE(editor->toPlainText(), text);
}

void TestTylTextEditSpellMenu::choosingSuggestionReplacesWord()
{
    rightClickAt(misspelledPosition, QStringLiteral("spelling"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("A spelling mistake here.\n> Quoted speling."));
    // The new word covers 2 to 9, so the same position still falls inside it.
    QVERIFY(!isMarked(editor->document(), misspelledPosition));
    // A single undo must bring the old word back, so the replacement has to be one undo step.
    editor->undo();
    QCOMPARE(editor->toPlainText(), text);
}

void TestTylTextEditSpellMenu::ignoreAndAddUnmarkWord_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("word");
    // Ignored words stay ignored for the whole run: each row has its own.
    QTest::newRow("ignore") << QStringLiteral("Ignore") << QStringLiteral("Zorbluxian");
    QTest::newRow("add to dictionary")
        << QStringLiteral("Add to Dictionary") << QStringLiteral("Quimbrelt");
}

void TestTylTextEditSpellMenu::ignoreAndAddUnmarkWord()
{
    QFETCH(QString, entry);
    QFETCH(QString, word);
    const QString withWord = QStringLiteral("A %1 word.").arg(word);
    editor->setPlainText(withWord);
    // The word starts at 2, after "A ", so 3 is inside it in both rows.
    QVERIFY(isMarked(editor->document(), 3));
    const QStringList entries = rightClickAt(3, entry);
    // Checked apart from the mark, so that a missing entry is reported along with the entries that
    // were there.
    QVERIFY2(entries.contains(entry), qPrintable(entries.join(u',')));
    QVERIFY(!isMarked(editor->document(), 3));
    QCOMPARE(editor->toPlainText(), withWord);
}

void TestTylTextEditSpellMenu::noSpellingEntriesElsewhere_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("checking");
    QTest::newRow("correct word") << correctPosition << true;
    QTest::newRow("block the editor does not check") << quotedMisspelledPosition << true;
    QTest::newRow("spell checking off") << misspelledPosition << false;
}

void TestTylTextEditSpellMenu::noSpellingEntriesElsewhere()
{
    QFETCH(int, position);
    QFETCH(bool, checking);
    // Set before the reference menu is built, so both menus come from the editor in the same
    // state.
    editor->setCheckSpellingEnabled(checking);
    std::unique_ptr<QMenu> editorMenu(editor->mousePopupMenu());
    QCOMPARE(rightClickAt(position), entryTexts(editorMenu.get()));
}

// The ways a test row puts a highlighter or decorator in place after init() has already set one
// up. Declared as a metatype so that it can be a test data column.
enum class Replacement { NewHighlighter, SameHighlighter, AddedDecorator };
Q_DECLARE_METATYPE(Replacement)

void TestTylTextEditSpellMenu::onlyTheLatestDecoratorActs_data()
{
    QTest::addColumn<Replacement>("replacement");
    QTest::newRow("setHighlighter() again") << Replacement::NewHighlighter;
    QTest::newRow("setHighlighter() with the same one") << Replacement::SameHighlighter;
    QTest::newRow("addTextDecorator()") << Replacement::AddedDecorator;
}

void TestTylTextEditSpellMenu::onlyTheLatestDecoratorActs()
{
    QFETCH(Replacement, replacement);
    // QPointer turns null when its object is deleted, which is how the checks below notice that
    // the old highlighter or its decorator did not survive.
    QPointer<Lexicor::Highlighter> first = editor->highlighter();
    QPointer<QObject> firstDecorator = first->parent();
    switch (replacement) {
    case Replacement::NewHighlighter:
        editor->setHighlighter(new Lexicor::Highlighter(editor));
        break;
    case Replacement::SameHighlighter:
        editor->setHighlighter(first);
        break;
    case Replacement::AddedDecorator:
        editor->addTextDecorator(new Lexicor::SpellCheckDecorator(editor));
        break;
    }
    // Retries while events are processed, so the highlighter need not be there as soon as the
    // switch ends.
    QTRY_VERIFY(editor->highlighter());
    editor->highlighter()->rehighlight();
    QVERIFY(isMarked(editor->document(), misspelledPosition));
    // Kept for the caller, but no longer on the document.
    QVERIFY(first);
    QVERIFY(firstDecorator);
    // A highlighter that is still the current one must stay on the editor's document; one that was
    // replaced must have no document.
    QCOMPARE(first->document(), first == editor->highlighter() ? editor->document() : nullptr);

    const QStringList entries = rightClickAt(misspelledPosition);
    // If the earlier decorator still acted as well, these entries would turn up twice.
    QCOMPARE(entries.count(QStringLiteral("Ignore")), 1);
    QCOMPARE(entries.count(QStringLiteral("Add to Dictionary")), 1);
    QCOMPARE(entries.count(QStringLiteral("Check Spelling…")), 1);
}

QTEST_MAIN(TestTylTextEditSpellMenu)
#include "tst_tyltexteditspellmenu.moc"

/*
 * Drives a decorator on a shown QTextEdit the way a user would. The tests on the menu send a
 * context-menu event at a character position, let a ModalAnswerer pick an entry, and then check
 * the entries, the text or the marking. init() builds the editor and decorator anew and waits for
 * a highlighter, so test bodies can use decorator->highlighter() at once. Positions count from the
 * start of the text: in the sentence set by init(), "speling" spans 2 to 9.
 */
#include "lexicorfixture.h"
#include "modalanswerer.h"

#include <lexicor/highlighter.h>
#include <lexicor/spellcheckdecorator.h>

#include <QContextMenuEvent>
#include <QTest>
#include <QTextEdit>

#include <memory>

using Lexicor::Highlighter;
using Lexicor::SpellCheckDecorator;

namespace
{
// The toolkit's entries carry their shortcut after a tab.
bool hasEntry(const QStringList &entries, const QString &text)
{
    // "Select All\tCtrl+A" is compared as "Select All"; an entry without a tab is compared whole.
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const QString &entry) { return entry.section(u'\t', 0, 0) == text; });
}
}

class TestSpellCheckDecorator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void makesOwnHighlighterWhenGivenNone();
    void usesGivenHighlighter();
    void menuOverMisspelledWordStartsWithSpellingEntries();
    void suggestionReplacesWordAsOneUndoStep();
    void ignoreAndAddUnmark_data();
    void ignoreAndAddUnmark();
    void menuUnchangedElsewhere_data();
    void menuUnchangedElsewhere();

private:
    QStringList openMenuAt(int position, const QString &entry = QString());

    std::unique_ptr<SettingsGuard> settings;
    std::unique_ptr<QTextEdit> edit;
    // Belongs to the editor's object tree, so it is never deleted here.
    SpellCheckDecorator *decorator = nullptr;
};

void TestSpellCheckDecorator::init()
{
    settings = std::make_unique<SettingsGuard>();
    edit = std::make_unique<QTextEdit>();
    edit->resize(400, 200);
    edit->setPlainText(QStringLiteral("A speling mistake here."));
    edit->show();
    edit->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(edit.get()));
    decorator = new SpellCheckDecorator(edit.get());
    // The decorator may make its highlighter only once the event loop runs, so this polls instead
    // of checking once.
    QTRY_VERIFY(decorator->highlighter());
}

void TestSpellCheckDecorator::cleanup()
{
    // Takes the decorator along, so the raw pointer is cleared right after to keep it from
    // dangling.
    edit.reset();
    decorator = nullptr;
    settings.reset();
}

QStringList TestSpellCheckDecorator::openMenuAt(int position, const QString &entry)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    // cursorRect() is in viewport coordinates, so the event must go to the viewport and be mapped
    // from there.
    const QPoint pos = edit->cursorRect(cursor).center();
    // Has to exist before the event is sent, so that it is ready when the menu appears.
    ModalAnswerer answer(ModalAnswerer::MenuEntry, entry);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, edit->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(edit->viewport(), &event);
    // QTextEdit pops its menu up without waiting for it.
    if (!QTest::qWaitFor([&] { return answer.answered(); }))
        return {QStringLiteral("no menu")};
    return answer.menuEntries();
}

void TestSpellCheckDecorator::makesOwnHighlighterWhenGivenNone()
{
    Highlighter *own = decorator->highlighter();
    QCOMPARE(own->parent(), decorator);
    // The search is recursive: it finds the highlighter below the decorator and shows that there
    // is no second one.
    QCOMPARE(edit->findChildren<Highlighter *>().size(), 1);
    QVERIFY(own->isWordMisspelled(QStringLiteral("speling")));
}

void TestSpellCheckDecorator::usesGivenHighlighter()
{
    // A QPointer turns null when its object dies, which proves that setHighlighter() deleted the
    // decorator's own highlighter.
    QPointer<Highlighter> own = decorator->highlighter();
    auto *replacement = new Highlighter(edit.get());
    decorator->setHighlighter(replacement);
    QVERIFY(!own);
    QCOMPARE(decorator->highlighter(), replacement);

    auto *second = new SpellCheckDecorator(edit.get());
    auto *given = new Highlighter(edit.get());
    second->setHighlighter(given);
    // Gives a delayed creation its chance to run; it must not displace the highlighter set before.
    QCoreApplication::processEvents();
    QCOMPARE(second->highlighter(), given);
    // The two are replacement and given; both remain children of the editor.
    QCOMPARE(edit->findChildren<Highlighter *>().size(), 2);
    QVERIFY(second->findChildren<Highlighter *>().isEmpty());
    delete given;
    QVERIFY(!second->highlighter());
}

void TestSpellCheckDecorator::menuOverMisspelledWordStartsWithSpellingEntries()
{
    const QStringList entries = openMenuAt(4);
    const int ignore = int(entries.indexOf(QStringLiteral("Ignore")));
    // Above 0 rather than 0 or more: a missing entry gives -1, and at least one suggestion must
    // come before "Ignore".
    QVERIFY2(ignore > 0, qPrintable(entries.join(u',')));
    QVERIFY(entries.mid(0, ignore).contains(QStringLiteral("spelling")));
    QCOMPARE(entries.at(ignore + 1), QStringLiteral("Add to Dictionary"));
    // The editor's own entries follow.
    QVERIFY(hasEntry(entries.mid(ignore + 2), QStringLiteral("Select All")));
}

void TestSpellCheckDecorator::suggestionReplacesWordAsOneUndoStep()
{
    // Position 9 is the very end of the word, which still counts as being on it.
    openMenuAt(9, QStringLiteral("spelling"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("A spelling mistake here."));
    // Were removing and inserting separate steps, a single undo would restore only half of the
    // change.
    edit->undo();
    QCOMPARE(edit->toPlainText(), QStringLiteral("A speling mistake here."));
}

void TestSpellCheckDecorator::ignoreAndAddUnmark_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("stored");
    // Ignored words stay ignored for the session: each row has its own.
    QTest::newRow("ignore") << QStringLiteral("Ignore") << QStringLiteral("Zorbluxian") << false;
    QTest::newRow("add") << QStringLiteral("Add to Dictionary") << QStringLiteral("Quimbrelt")
                         << true;
}

void TestSpellCheckDecorator::ignoreAndAddUnmark()
{
    QFETCH(QString, entry);
    QFETCH(QString, word);
    QFETCH(bool, stored);
    edit->setPlainText(QStringLiteral("A %1 word.").arg(word));
    decorator->highlighter()->rehighlight();
    // Makes sure the word was marked to begin with, or the check for no formats below would prove
    // nothing.
    QVERIFY(!edit->document()->firstBlock().layout()->formats().isEmpty());
    openMenuAt(5, entry);
    QVERIFY(!decorator->highlighter()->isWordMisspelled(word));
    QVERIFY(edit->document()->firstBlock().layout()->formats().isEmpty());
    QSettings store(QStringLiteral("Vantor"), QStringLiteral("Lexicor"));
    QCOMPARE(store.value(QStringLiteral("personalWords/en_US")).toStringList().contains(word),
             stored);
}

void TestSpellCheckDecorator::menuUnchangedElsewhere_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("correct word") << 12 << false;
    // The same misspelled word as in the other tests, so only the read-only state can make the
    // difference.
    QTest::newRow("read-only") << 4 << true;
}

void TestSpellCheckDecorator::menuUnchangedElsewhere()
{
    QFETCH(int, position);
    QFETCH(bool, readOnly);
    edit->setReadOnly(readOnly);
    const QStringList entries = openMenuAt(position);
    QVERIFY(!entries.contains(QStringLiteral("Ignore")));
    QVERIFY(!entries.contains(QStringLiteral("spelling")));
    QVERIFY(hasEntry(entries, QStringLiteral("Select All")));
}

QTEST_MAIN(TestSpellCheckDecorator)
#include "tst_spellcheckdecorator.moc"

/*
 * Tests the rich text editor by calling its slots or sending it keys and then reading the
 * document: formats, text, undo steps and emitted signals. Each test function, and each data row,
 * starts with a new editor in an active window, in plain mode, so one textModeChanged signal shows
 * that a slot switched to rich mode. Most tests load text, place the cursor, act, and inspect
 * characters through formatAt(). Loading text clears the undo history, which is what lets a test
 * count the steps of a single operation. The last test runs a whole table of operations over
 * awkward cursor places.
 */
#include "cleanhtmlreference.h"
#include "documentstructure.h"
#include "richtextfixture.h"

#include <tylrichtextedit.h>

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <climits>
#include <functional>
#include <memory>

// Lets a slot call be stored in a QVariant, which is how addColumn() and QFETCH carry the values
// of a data row.
Q_DECLARE_METATYPE(std::function<void(TylRichTextEdit *)>)

using Slot = std::function<void(TylRichTextEdit *)>;
using Mode = TylRichTextEdit::Mode;

class TestTylRichTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void metaObjectListsSignalAndSlotsInOrder();
    void startsPlainWhateverTheInitialText();
    void enableRichTextModeAnnouncesOnce();
    void switchToPlainTextInPlainModeDoesNothing();
    void switchToPlainTextDropsFormatsBeforeAnnouncing();
    void characterSlotsSetOneProperty_data();
    void characterSlotsSetOneProperty();
    void characterFormatFollowsTheWordRule_data();
    void characterFormatFollowsTheWordRule();
    void characterFormatIsOneUndoStep();
    void superscriptAndSubscriptShareTheBaseline();
    void fontSizesBelowOneAreIgnored_data();
    void fontSizesBelowOneAreIgnored();
    void badCharacterArgumentsKeepTheDocumentSound();
    void paragraphSlotsFormatEveryTouchedParagraph_data();
    void paragraphSlotsFormatEveryTouchedParagraph();
    void headingLevelIsBounded_data();
    void headingLevelIsBounded();
    void headingCoversWholeParagraphsOfTheSelection();
    void headingIsOneUndoStep();
    void horizontalRuleContinuesInTheCurrentStyle();
    void headingJoins_data();
    void headingJoins();
    void returnAfterHeading_data();
    void returnAfterHeading();
    void lineBreakKeepsTheHeading_data();
    void lineBreakKeepsTheHeading();
    void everyKeyAnnouncesTheCursor();
    void readOnlyKeysLeaveHeadingsAlone();
    void everyOperationAtTheEdgesIsOneUndoStep_data();
    void everyOperationAtTheEdgesIsOneUndoStep();

private:
    void setDocument(const QString &html);
    QTextCharFormat formatAt(int position) const;

    // Owns the editor through Qt's parent and child relation, so the raw pointer below is valid
    // only between init() and cleanup().
    std::unique_ptr<QWidget> window;
    TylRichTextEdit *editor = nullptr;
};

void TestTylRichTextEdit::init()
{
    window = std::make_unique<QWidget>();
    editor = new TylRichTextEdit(window.get());
    window->resize(400, 300);
    editor->resize(400, 300);
    window->show();
    window->activateWindow();
    // hasFocus() is true only in an active window, so the tests that expect a slot to take focus
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestTylRichTextEdit::cleanup()
{
    // Deletes the editor with its parent; the pointer is then cleared so that it does not dangle
    // until the next init().
    window.reset();
    editor = nullptr;
}

void TestTylRichTextEdit::setDocument(const QString &html)
{
    editor->setHtml(html);
}

// The format of the character that starts at @p position.
QTextCharFormat TestTylRichTextEdit::formatAt(int position) const
{
    QTextCursor cursor(editor->document());
    // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes one
    // further: for the character at 6 it stands at 7. Ask only for characters inside a paragraph,
    // since at the start of a non-empty paragraph charFormat() describes the character after the
    // cursor instead.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void TestTylRichTextEdit::metaObjectListsSignalAndSlotsInOrder()
{
    // The order matters as well as the content, because it sets the method indexes. moc lists
    // signals before slots, so the one signal comes first.
    const QList<QByteArray> expected = {
        "textModeChanged(TylRichTextEdit::Mode)",
        "alignLeft()",
        "alignCenter()",
        "alignRight()",
        "alignJustify()",
        "makeRightToLeft()",
        "makeLeftToRight()",
        "setListStyle(int)",
        "indentListMore()",
        "indentListLess()",
        "setFontFamily(QString)",
        "setFontSize(int)",
        "setFont(QFont)",
        "setTextBold(bool)",
        "setTextItalic(bool)",
        "setTextUnderline(bool)",
        "setTextStrikeOut(bool)",
        "setTextForegroundColor(QColor)",
        "setTextBackgroundColor(QColor)",
        "insertHorizontalRule()",
        "switchToPlainText()",
        "toCleanHtml()",
        "setTextSuperScript(bool)",
        "setTextSubScript(bool)",
        "setHeadingLevel(int)",
        "insertPlainTextImplementation()",
    };
    // Runs parallel to the signatures above: entry i names the parameters of method i, and an
    // empty string means it has none. An entry added to one list needs its partner in the other.
    const QList<QByteArray> names = {
        "mode",
        "",
        "",
        "",
        "",
        "",
        "",
        "_styleIndex",
        "",
        "",
        "fontFamily",
        "size",
        "font",
        "bold",
        "italic",
        "underline",
        "strikeOut",
        "color",
        "color",
        "",
        "",
        "",
        "superscript",
        "subscript",
        "level",
        "",
    };
    const QMetaObject &meta = TylRichTextEdit::staticMetaObject;
    QList<QByteArray> found;
    QList<QByteArray> foundNames;
    // Starting at methodOffset() leaves out the methods inherited from QTextEdit and its bases.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        found << method.methodSignature();
        foundNames << method.parameterNames().join(',');
        QCOMPARE(method.access(), QMetaMethod::Public);
        // The first own method must be a signal and all later ones must not be.
        QCOMPARE(method.methodType() == QMetaMethod::Signal, i == meta.methodOffset());
    }
    QCOMPARE(found, expected);
    QCOMPARE(foundNames, names);
    // methodSignature() leaves out the return type, so the one slot whose result matters here is
    // checked separately.
    QCOMPARE(meta.method(meta.indexOfMethod("toCleanHtml()")).returnType(),
             int(QMetaType::QString));
    // The class adds no enumerators or properties of its own to the meta-object; registering the
    // Mode enum there, for example, would make this fail.
    QCOMPARE(meta.enumeratorCount() - meta.enumeratorOffset(), 0);
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 0);
}

void TestTylRichTextEdit::startsPlainWhateverTheInitialText()
{
    // HTML given to the constructor does not turn on rich mode; the mode and acceptRichText() have
    // to agree from the start.
    TylRichTextEdit withHtml(QStringLiteral("<b>bold</b> text"));
    QCOMPARE(withHtml.textMode(), TylRichTextEdit::PlainTextMode);
    QVERIFY(!withHtml.acceptRichText());
    TylRichTextEdit empty;
    QCOMPARE(empty.textMode(), TylRichTextEdit::PlainTextMode);
    QVERIFY(!empty.acceptRichText());
}

void TestTylRichTextEdit::enableRichTextModeAnnouncesOnce()
{
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->enableRichTextMode();
    // The editor is already in rich mode here, so this second call must stay silent.
    editor->enableRichTextMode();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Mode>(), TylRichTextEdit::RichTextMode);
    QCOMPARE(editor->textMode(), TylRichTextEdit::RichTextMode);
    QVERIFY(editor->acceptRichText());
}

void TestTylRichTextEdit::switchToPlainTextInPlainModeDoesNothing()
{
    // Loading HTML brings in formats without changing the mode, which gives a plain-mode document
    // that still has bold text to lose.
    setDocument(QStringLiteral("<b>bold</b>"));
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->switchToPlainText();
    QCOMPARE(spy.count(), 0);
    // The bold text survives because the switch returns to a mode the editor is already in and so
    // leaves the document as it is.
    QVERIFY(formatAt(0).fontWeight() == QFont::Bold);
    QCOMPARE(editor->textMode(), TylRichTextEdit::PlainTextMode);
}

void TestTylRichTextEdit::switchToPlainTextDropsFormatsBeforeAnnouncing()
{
    editor->enableRichTextMode();
    setDocument(QStringLiteral("<h1>Title</h1><ul><li><b>one</b></li></ul><hr><p><a "
                               "href=\"x\">link</a></p>"));
    const QString text = editor->document()->toPlainText();
    // Recorded in a flag and verified later, because a failed check inside the lambda would return
    // from the lambda and not from the test.
    bool plainWhenAnnounced = false;
    connect(editor, &TylRichTextEdit::textModeChanged, this, [&] {
        const QTextDocument *document = editor->document();
        // Looks at the document at the moment of the signal: a listener must already find the same
        // text, no list, the HTML of a document made from bare text, and rich input turned off.
        plainWhenAnnounced = document->toPlainText() == text && !document->begin().textList()
            && document->toHtml() == QTextDocument(text).toHtml() && !editor->acceptRichText();
    });
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->switchToPlainText();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Mode>(), TylRichTextEdit::PlainTextMode);
    QVERIFY(plainWhenAnnounced);
    QCOMPARE(editor->textMode(), TylRichTextEdit::PlainTextMode);
    QCOMPARE(editor->document()->toPlainText(), text);
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().headingLevel(), 0);
}

void TestTylRichTextEdit::characterSlotsSetOneProperty_data()
{
    // The slot is held as a callable so that one test body can run it for every row. The property
    // and value then say what a selected character must hold.
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("bold") << Slot([](auto e) { e->setTextBold(true); })
                          << int(QTextFormat::FontWeight) << QVariant(700);
    // Turning a property off stores an explicit value, here weight 400, instead of removing it.
    // The test relies on this, since a removed property would read back as an invalid QVariant.
    QTest::newRow("not bold") << Slot([](auto e) { e->setTextBold(false); })
                              << int(QTextFormat::FontWeight) << QVariant(400);
    QTest::newRow("italic") << Slot([](auto e) { e->setTextItalic(true); })
                            << int(QTextFormat::FontItalic) << QVariant(true);
    QTest::newRow("underline") << Slot([](auto e) { e->setTextUnderline(true); })
                               << int(QTextFormat::TextUnderlineStyle) << QVariant(1);
    QTest::newRow("no underline") << Slot([](auto e) { e->setTextUnderline(false); })
                                  << int(QTextFormat::TextUnderlineStyle) << QVariant(0);
    QTest::newRow("strike-out") << Slot([](auto e) { e->setTextStrikeOut(true); })
                                << int(QTextFormat::FontStrikeOut) << QVariant(true);
    QTest::newRow("foreground") << Slot([](auto e) { e->setTextForegroundColor(Qt::red); })
                                << int(QTextFormat::ForegroundBrush)
                                << QVariant(QBrush(Qt::red, Qt::SolidPattern));
    QTest::newRow("background") << Slot([](auto e) { e->setTextBackgroundColor(Qt::blue); })
                                << int(QTextFormat::BackgroundBrush)
                                << QVariant(QBrush(Qt::blue, Qt::SolidPattern));
    QTest::newRow("family") << Slot([](auto e) { e->setFontFamily(QStringLiteral("Serif")); })
                            << int(QTextFormat::FontFamilies)
                            << QVariant(QStringList{QStringLiteral("Serif")});
    QTest::newRow("size") << Slot([](auto e) { e->setFontSize(17); })
                          << int(QTextFormat::FontPointSize) << QVariant(17.0);
    // 1 and 2 are QTextCharFormat's AlignSuperScript and AlignSubScript, two values of one
    // property.
    QTest::newRow("superscript") << Slot([](auto e) { e->setTextSuperScript(true); })
                                 << int(QTextFormat::TextVerticalAlignment) << QVariant(1);
    QTest::newRow("subscript") << Slot([](auto e) { e->setTextSubScript(true); })
                               << int(QTextFormat::TextVerticalAlignment) << QVariant(2);
    // setFont() sets several properties at once; the row checks the point size as a sample of
    // them.
    QTest::newRow("font") << Slot([](auto e) {
        QFont font(QStringLiteral("Monospace"), 21);
        font.setItalic(true);
        e->setFont(font);
    }) << int(QTextFormat::FontPointSize)
                          << QVariant(21.0);
}

// On a selection the slot formats exactly the selection, gives the editor
// focus and enters rich mode.
void TestTylRichTextEdit::characterSlotsSetOneProperty()
{
    QFETCH(Slot, slot);
    QFETCH(int, property);
    QFETCH(QVariant, value);
    editor->setPlainText(QStringLiteral("hello world again"));
    // Focus is dropped first, so that having it at the end can only come from the slot.
    editor->clearFocus();
    // Selects "world", characters 6 to 10. The spaces at 5 and 11 are the neighbours that must
    // stay unformatted.
    placeCursor(editor, 11, 6);
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    slot(editor);
    QCOMPARE(formatAt(6).property(property), value);
    QCOMPARE(formatAt(10).property(property), value);
    // Asks whether the property exists at all, so even a default value written to a neighbour
    // would be noticed.
    QVERIFY(!formatAt(5).hasProperty(property));
    QVERIFY(!formatAt(11).hasProperty(property));
    QCOMPARE(spy.count(), 1);
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("world"));
}

void TestTylRichTextEdit::characterFormatFollowsTheWordRule_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("boldFrom");
    QTest::addColumn<int>("boldTo");
    // "hello world again": "world" spans 6 to 11.
    QTest::newRow("inside a word") << 8 << 6 << 11;
    // With -1 for both bounds no index satisfies i >= -1 and i < -1, so the row expects no
    // existing character to turn bold.
    QTest::newRow("after a word's last letter") << 11 << -1 << -1;
    QTest::newRow("at a word's start") << 6 << -1 << -1;
    QTest::newRow("at the document's start") << 0 << -1 << -1;
    QTest::newRow("at the document's end") << 17 << -1 << -1;
}

// Nothing selected: the word the cursor is strictly inside takes the format,
// and in every case the text typed next does.
void TestTylRichTextEdit::characterFormatFollowsTheWordRule()
{
    QFETCH(int, position);
    QFETCH(int, boldFrom);
    QFETCH(int, boldTo);
    editor->setPlainText(QStringLiteral("hello world again"));
    placeCursor(editor, position);
    editor->setTextBold(true);
    // Covers all 17 characters. For position 8 only 6 to 10 may be bold; for position 11, right
    // after "world", none may.
    for (int i = 0; i < 17; ++i) {
        const bool bold = i >= boldFrom && i < boldTo;
        QCOMPARE(formatAt(i).fontWeight() == QFont::Bold, bold);
    }
    QVERIFY(!editor->textCursor().hasSelection());
    QCOMPARE(editor->textCursor().position(), position);
    // The typed letter lands at the old cursor position, so its format shows what the editor kept
    // for the next input, even where no word was formatted.
    QTest::keyClicks(editor, QStringLiteral("X"));
    QVERIFY(formatAt(position).fontWeight() == QFont::Bold);
    QCOMPARE(editor->document()->characterAt(position), QLatin1Char('X'));
}

void TestTylRichTextEdit::characterFormatIsOneUndoStep()
{
    editor->setPlainText(QStringLiteral("hello world"));
    placeCursor(editor, 8);
    editor->setTextItalic(true);
    QVERIFY(formatAt(6).fontItalic());
    editor->undo();
    QVERIFY(!formatAt(6).fontItalic());
    // The history was empty after setPlainText(), so nothing may be left after one undo:
    // formatting the word under the cursor and switching the mode together add one step.
    QVERIFY(!editor->document()->isUndoAvailable());
}

void TestTylRichTextEdit::superscriptAndSubscriptShareTheBaseline()
{
    editor->setPlainText(QStringLiteral("x2"));
    // Selects just the "2", the character at 1.
    placeCursor(editor, 2, 1);
    editor->setTextSuperScript(true);
    editor->setTextSubScript(true);
    QCOMPARE(formatAt(1).verticalAlignment(), QTextCharFormat::AlignSubScript);
    // Turning superscript off resets the shared alignment to normal even though subscript was the
    // one in force.
    editor->setTextSuperScript(false);
    QCOMPARE(formatAt(1).verticalAlignment(), QTextCharFormat::AlignNormal);
}

void TestTylRichTextEdit::fontSizesBelowOneAreIgnored_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
    QTest::newRow("smallest int") << INT_MIN;
}

void TestTylRichTextEdit::fontSizesBelowOneAreIgnored()
{
    QFETCH(int, size);
    editor->setPlainText(QStringLiteral("hello"));
    placeCursor(editor, 5, 0);
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->setFontSize(size);
    QVERIFY(!formatAt(2).hasProperty(QTextFormat::FontPointSize));
    QVERIFY(!editor->document()->isUndoAvailable());
    // The size is refused, but the call still switches to rich mode. It leaves no undo step, so
    // the user does not meet an undo that changes nothing.
    QCOMPARE(spy.count(), 1);
}

// Huge sizes, invalid colours and odd families are stored as given and the
// document still lays out, exports and reloads.
void TestTylRichTextEdit::badCharacterArgumentsKeepTheDocumentSound()
{
    editor->setPlainText(QStringLiteral("hello world"));
    placeCursor(editor, 11, 0);
    editor->setFontSize(INT_MAX);
    editor->setTextForegroundColor(QColor());
    editor->setTextBackgroundColor(QColor());
    editor->setFontFamily(QString());
    editor->setFontFamily(QString(100000, QLatin1Char('f')));
    editor->setFont(QFont());
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("hello world"));
    // Rendering the widget forces the document to be laid out and painted with the extreme values;
    // setting the formats alone might not do that.
    editor->grab();
    QTextDocument reloaded;
    reloaded.setHtml(editor->toCleanHtml());
    QCOMPARE(reloaded.toPlainText(), QStringLiteral("hello world"));
}

void TestTylRichTextEdit::paragraphSlotsFormatEveryTouchedParagraph_data()
{
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("direction");
    // Marks the aspect a row does not check. It has to be negative because Qt::LeftToRight is 0,
    // so 0 is a real expected value.
    const int none = -1;
    QTest::newRow("left") << Slot([](auto e) { e->alignLeft(); }) << int(Qt::AlignLeft) << none;
    QTest::newRow("center") << Slot([](auto e) { e->alignCenter(); }) << int(Qt::AlignHCenter)
                            << none;
    QTest::newRow("right") << Slot([](auto e) { e->alignRight(); }) << int(Qt::AlignRight) << none;
    QTest::newRow("justify") << Slot([](auto e) { e->alignJustify(); }) << int(Qt::AlignJustify)
                             << none;
    QTest::newRow("right to left")
        << Slot([](auto e) { e->makeRightToLeft(); }) << none << int(Qt::RightToLeft);
    QTest::newRow("left to right")
        << Slot([](auto e) { e->makeLeftToRight(); }) << none << int(Qt::LeftToRight);
}

void TestTylRichTextEdit::paragraphSlotsFormatEveryTouchedParagraph()
{
    QFETCH(Slot, slot);
    QFETCH(int, alignment);
    QFETCH(int, direction);
    editor->setPlainText(QStringLiteral("one\ntwo\nthree"));
    editor->clearFocus();
    // Selects 1 to 5, from inside "one" to inside "two". Paragraphs 0 and 1 are therefore touched,
    // though neither is wholly selected, and paragraph 2 is not.
    placeCursor(editor, 5, 1);
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    slot(editor);
    const QTextDocument *document = editor->document();
    for (int number = 0; number < 3; ++number) {
        const QTextBlockFormat format = document->findBlockByNumber(number).blockFormat();
        const bool touched = number < 2;
        if (alignment >= 0)
            QCOMPARE(format.hasProperty(QTextFormat::BlockAlignment), touched);
        if (alignment >= 0 && touched)
            QCOMPARE(int(format.alignment()), alignment);
        if (direction >= 0)
            QCOMPARE(format.hasProperty(QTextFormat::LayoutDirection), touched);
        if (direction >= 0 && touched)
            QCOMPARE(int(format.layoutDirection()), direction);
    }
    QCOMPARE(spy.count(), 1);
    QVERIFY(editor->hasFocus());
    // The slot must give back the user's selection and not leave it widened to whole paragraphs.
    QCOMPARE(editor->textCursor().selectionStart(), 1);
    QCOMPARE(editor->textCursor().selectionEnd(), 5);
}

void TestTylRichTextEdit::headingLevelIsBounded_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("adjustment");
    // The size adjustment is 5 minus the level, so level 1 gives 4 and level 6 gives -1. Levels
    // above 6 are treated as 6, and anything below 1 is normal text with adjustment 0.
    QTest::newRow("1") << 1 << 1 << 4;
    QTest::newRow("3") << 3 << 3 << 2;
    QTest::newRow("5") << 5 << 5 << 0;
    QTest::newRow("6") << 6 << 6 << -1;
    QTest::newRow("7 is 6") << 7 << 6 << -1;
    QTest::newRow("largest int is 6") << INT_MAX << 6 << -1;
    QTest::newRow("0 is normal") << 0 << 0 << 0;
    QTest::newRow("-2 is normal") << -2 << 0 << 0;
    QTest::newRow("smallest int is normal") << INT_MIN << 0 << 0;
}

void TestTylRichTextEdit::headingLevelIsBounded()
{
    QFETCH(int, level);
    QFETCH(int, heading);
    QFETCH(int, adjustment);
    editor->setPlainText(QStringLiteral("before\nsome title\nafter"));
    // Nothing is selected: position 9 lies inside "some title", and the heading must still cover
    // that whole paragraph.
    placeCursor(editor, 9);
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->setHeadingLevel(level);
    const QTextBlock block = editor->document()->findBlockByNumber(1);
    QCOMPARE(block.blockFormat().headingLevel(), heading);
    // The first, a middle and the last character of "some title", which spans 7 to 16.
    for (int position : {7, 12, 16}) {
        QCOMPARE(formatAt(position).fontWeight(), heading > 0 ? 700 : 400);
        QCOMPARE(formatAt(position).property(QTextFormat::FontSizeAdjustment).toInt(), adjustment);
    }
    // The paragraph's own character format is what text typed into it would take once it is empty,
    // so it has to match the heading as well.
    QCOMPARE(block.charFormat().fontWeight(), heading > 0 ? 700 : 400);
    // 0 is the first letter of "before" and 18 the first of "after"; the format must not spill
    // over into either neighbour.
    QVERIFY(!formatAt(0).hasProperty(QTextFormat::FontWeight));
    QVERIFY(!formatAt(18).hasProperty(QTextFormat::FontWeight));
    QCOMPARE(editor->document()->findBlockByNumber(0).blockFormat().headingLevel(), 0);
    QCOMPARE(spy.count(), 1);
}

void TestTylRichTextEdit::headingCoversWholeParagraphsOfTheSelection()
{
    editor->setPlainText(QStringLiteral("first line\nsecond line\nthird"));
    // Selects 3 to 14, which starts and ends in the middle of a paragraph.
    placeCursor(editor, 14, 3);
    editor->setHeadingLevel(2);
    for (int number : {0, 1})
        QCOMPARE(editor->document()->findBlockByNumber(number).blockFormat().headingLevel(), 2);
    QCOMPARE(editor->document()->findBlockByNumber(2).blockFormat().headingLevel(), 0);
    // 0 and 2 lie before the selection and 21 after it, yet all belong to touched paragraphs:
    // "first line" is 0 to 9 and "second line" 11 to 21. Level 2 gives the adjustment 5 - 2 = 3.
    for (int position : {0, 2, 9, 11, 21}) {
        QCOMPARE(formatAt(position).fontWeight(), 700);
        QCOMPARE(formatAt(position).property(QTextFormat::FontSizeAdjustment).toInt(), 3);
    }
    QVERIFY(!formatAt(23).hasProperty(QTextFormat::FontWeight));
    QCOMPARE(editor->textCursor().selectionStart(), 3);
    QCOMPARE(editor->textCursor().selectionEnd(), 14);
}

void TestTylRichTextEdit::headingIsOneUndoStep()
{
    editor->setPlainText(QStringLiteral("title"));
    editor->setHeadingLevel(1);
    editor->setHeadingLevel(0);
    QCOMPARE(formatAt(1).fontWeight(), 400);
    // Takes back only the second call. Paragraph level and character weight must return together,
    // so both changes have to be made in one edit block.
    editor->undo();
    QCOMPARE(editor->textCursor().blockFormat().headingLevel(), 1);
    QCOMPARE(formatAt(1).fontWeight(), 700);
    editor->undo();
    QCOMPARE(editor->textCursor().blockFormat().headingLevel(), 0);
    // After the first call is undone too, the weight is gone altogether and not merely set to 400.
    QVERIFY(!formatAt(1).hasProperty(QTextFormat::FontWeight));
    QVERIFY(!editor->document()->isUndoAvailable());
}

void TestTylRichTextEdit::horizontalRuleContinuesInTheCurrentStyle()
{
    editor->setPlainText(QStringLiteral("centred"));
    editor->alignCenter();
    // Selects the whole word to make it italic; the cursor then goes to its end without a
    // selection, where the rule is inserted.
    placeCursor(editor, 7, 0);
    editor->setTextItalic(true);
    placeCursor(editor, 7);
    // Both counts are taken after the setup, so they measure the rule and the typing alone.
    const int blocksBefore = editor->document()->blockCount();
    const int undoBefore = editor->document()->availableUndoSteps();
    editor->insertHorizontalRule();
    const QTextCursor cursor = editor->textCursor();
    // The paragraph below the rule is new, so its alignment and italics must have been carried
    // over from the paragraph the cursor was in.
    QVERIFY(cursor.blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(cursor.charFormat().fontItalic());
    QVERIFY(cursor.block().text().isEmpty());
    QVERIFY(!cursor.block().next().isValid());
    const QTextBlock rule = cursor.block().previous();
    QVERIFY(rule.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    const int below = cursor.position();
    QTest::keyClicks(editor, QStringLiteral("go"));
    QVERIFY(formatAt(below).fontItalic());
    // The first undo removes the typed "go", which Qt merges into one step, and the second removes
    // the rule together with its new paragraph.
    editor->undo();
    editor->undo();
    QCOMPARE(editor->document()->blockCount(), blocksBefore);
    QCOMPARE(editor->document()->availableUndoSteps(), undoBefore);
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("centred"));
}

void TestTylRichTextEdit::headingJoins_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("adjustment");
    const QString headingFirst = QStringLiteral("<h1>Title</h1><p>body</p>");
    const QString paragraphFirst = QStringLiteral("<p>body</p><h1>Title</h1>");
    // In the heading-first text "Title" is 0 to 4, the paragraph break is 5 and "body" starts at
    // 6. Backspace at 6 and Delete at 5 thus remove the same break and must give the same result.
    QTest::newRow("backspace into a heading")
        << headingFirst << 6 << int(Qt::Key_Backspace) << "Titlebody" << 1 << 700 << 4;
    QTest::newRow("delete at a heading's end")
        << headingFirst << 5 << int(Qt::Key_Delete) << "Titlebody" << 1 << 700 << 4;
    // "body" is 0 to 3 and the break is 4, so the heading starts at 5. It joins a normal paragraph
    // and loses its level, weight and size adjustment.
    QTest::newRow("backspace of a heading into a paragraph")
        << paragraphFirst << 5 << int(Qt::Key_Backspace) << "bodyTitle" << 0 << 400 << 0;
    // There is no paragraph before this one to join, so the key must change nothing and the later
    // undo has nothing to take back.
    QTest::newRow("backspace at the first heading")
        << QStringLiteral("<h2>Title</h2>") << 0 << int(Qt::Key_Backspace) << "Title" << 2 << 700
        << 3;
}

// The joined paragraph takes the first one's heading level and look throughout,
// and one undo brings both paragraphs back.
void TestTylRichTextEdit::headingJoins()
{
    QFETCH(QString, html);
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, heading);
    QFETCH(int, weight);
    QFETCH(int, adjustment);
    editor->setHtml(html);
    const QString before = editor->document()->toHtml();
    placeCursor(editor, position);
    QTest::keyClick(editor, Qt::Key(key));
    const QTextBlock block = editor->document()->begin();
    QCOMPARE(block.text(), text);
    QCOMPARE(block.blockFormat().headingLevel(), heading);
    // Goes through every character, because the text that came from the second paragraph is the
    // part that could keep its old look.
    for (int i = 0; i < text.size(); ++i) {
        QCOMPARE(formatAt(i).fontWeight(), weight);
        QCOMPARE(formatAt(i).property(QTextFormat::FontSizeAdjustment).toInt(), adjustment);
    }
    editor->undo();
    QCOMPARE(editor->document()->toHtml(), before);
}

void TestTylRichTextEdit::returnAfterHeading_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondHeading");
    // At the end of the heading the new paragraph is for body text, so it gets level 0. Splitting
    // at 4 leaves heading text on both sides, and "ter" stays at level 3.
    QTest::newRow("at the end") << 7 << "Chapter"
                                << "" << 0;
    QTest::newRow("in the middle") << 4 << "Chap"
                                   << "ter" << 3;
}

void TestTylRichTextEdit::returnAfterHeading()
{
    QFETCH(int, position);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, secondHeading);
    editor->setPlainText(QStringLiteral("Chapter"));
    editor->setHeadingLevel(3);
    // Taken after the heading is set, so the undo steps below must stop at the heading and not go
    // back to plain text.
    const QString before = editor->document()->toHtml();
    placeCursor(editor, position);
    QTest::keyClick(editor, Qt::Key_Return);
    const QTextBlock block = editor->document()->begin();
    QCOMPARE(block.text(), first);
    QCOMPARE(block.blockFormat().headingLevel(), 3);
    QCOMPARE(block.next().text(), second);
    QCOMPARE(block.next().blockFormat().headingLevel(), secondHeading);
    // The new paragraph may be empty, so a letter is typed to show which character format the
    // editor carries into it.
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(editor->textCursor().charFormat().fontWeight(), secondHeading > 0 ? 700 : 400);
    editor->undo(); // the typed letter
    // Takes back Return as a single step: the split and, at the end of the heading, the change to
    // normal text.
    editor->undo();
    QCOMPARE(editor->document()->toHtml(), before);
}

void TestTylRichTextEdit::lineBreakKeepsTheHeading_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("at the end") << 7;
    QTest::newRow("in the middle") << 4;
}

// Shift+Return breaks the line inside the heading: there is no new paragraph to
// leave the heading for.
void TestTylRichTextEdit::lineBreakKeepsTheHeading()
{
    QFETCH(int, position);
    editor->setPlainText(QStringLiteral("Chapter"));
    editor->setHeadingLevel(3);
    placeCursor(editor, position);
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(editor->document()->blockCount(), 1);
    const QTextBlock block = editor->document()->begin();
    // Shift+Return inserts U+2028, a line separator inside the paragraph. At position 4 the text
    // becomes "Chap", the separator, "x" and then "ter".
    QCOMPARE(block.text(), QString(QStringLiteral("Chapter")).insert(position, u"\u2028x"));
    QCOMPARE(block.blockFormat().headingLevel(), 3);
    QCOMPARE(editor->textCursor().charFormat().fontWeight(), 700);
}

void TestTylRichTextEdit::everyKeyAnnouncesTheCursor()
{
    editor->setPlainText(QStringLiteral("text"));
    // The end of the text, so the Right key further down cannot move the cursor.
    placeCursor(editor, 4);
    QSignalSpy spy(editor, &QTextEdit::cursorPositionChanged);
    QTest::keyClick(editor, Qt::Key_F12);
    // F12 moves nothing, so the toolkit has no reason to emit; the single signal is the editor's
    // own announcement.
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(editor, Qt::Key_Right);
    // Again the cursor did not move, and again exactly one signal is added.
    QCOMPARE(spy.count(), 2);
    QTest::keyClick(editor, Qt::Key_A);
    QCOMPARE(spy.count(), 4); // the toolkit's own for the typed letter, then the editor's
}

// Keys that would join headings or change list levels leave a read-only document alone.
void TestTylRichTextEdit::readOnlyKeysLeaveHeadingsAlone()
{
    editor->setHtml(QStringLiteral("<h1>Title</h1><p>body</p><ul><li>a</li><li>b</li></ul>"));
    editor->setReadOnly(true);
    // The document is compared as a whole at the end, so one snapshot covers all the keys sent
    // below.
    const QString before = editor->document()->toHtml();
    // The start of "body", where Backspace would join it to the heading; position 5 below is the
    // heading's end, where Delete would do the same and Return would start a new paragraph.
    placeCursor(editor, 6);
    QTest::keyClick(editor, Qt::Key_Backspace);
    placeCursor(editor, 5);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    // Paragraph 3 is the second list item. In an editable document Tab at its start could nest it
    // and Backspace could lift it out of the list.
    placeCursor(editor, blockStart(editor, 3));
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(editor->document()->toHtml(), before);
    // setHtml() left the history empty, so any step here would mean that a key had edited the
    // document, even if the result looked the same.
    QVERIFY(!editor->document()->isUndoAvailable());
}

void TestTylRichTextEdit::everyOperationAtTheEdgesIsOneUndoStep_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QString text = QStringLiteral("<p>first words</p><p>last words</p>");
    const QString mixed = QStringLiteral(
        "<ul><li>item one</li><li>item two</li></ul><h2>Heading</h2><hr><p>after rule</p>");
    // The cursor goes to the start of "from" (or the document's start if it
    // is empty), selecting to the end of "to" when given.
    QTest::newRow("empty document") << QString() << QString() << QString();
    QTest::newRow("document start") << text << QString() << QString();
    // Only the ending "end" counts: it asks for the end of the document, and the string is never
    // searched for in the text.
    QTest::newRow("document end") << text << "words</p>end" << QString();
    QTest::newRow("whole document") << text << QString() << "last words";
    // "one" is first found in "cell one", so the cursor stands in a table cell, in the paragraph
    // just before a list.
    QTest::newRow("table cell") << QStringLiteral(
        "<table><tr><td><p>cell one</p><ul><li>listed</li></ul></td><td>two</td>"
        "</tr></table>") << "one"
                                << QString();
    QTest::newRow("across a list, a heading and a rule") << mixed << "one"
                                                         << "after";
}

// Nothing an operation does at these places is more than one undo step, and
// that step brings the document back as it was. (A key the toolkit handles
// may take more: its first Return in an empty document takes two.)
void TestTylRichTextEdit::everyOperationAtTheEdgesIsOneUndoStep()
{
    QFETCH(QString, html);
    QFETCH(QString, from);
    QFETCH(QString, to);
    struct Step
    {
        const char *name;
        // The operation to run on the editor. Direct slot calls and key presses share this form.
        Slot run;
        // Marks operations sent as key presses, which may take several undo steps.
        bool key = false;
    };
    // Includes calls with nothing to act on or with odd arguments, such as list style 99, no list
    // outside a list, and removing a link where there is none. These must meet the same conditions
    // as the rest.
    const QList<Step> operations = {
        {"align left", [](auto e) { e->alignLeft(); }},
        {"align center", [](auto e) { e->alignCenter(); }},
        {"align right", [](auto e) { e->alignRight(); }},
        {"justify", [](auto e) { e->alignJustify(); }},
        {"right to left", [](auto e) { e->makeRightToLeft(); }},
        {"left to right", [](auto e) { e->makeLeftToRight(); }},
        {"no list", [](auto e) { e->setListStyle(0); }},
        {"disc", [](auto e) { e->setListStyle(1); }},
        {"upper roman", [](auto e) { e->setListStyle(8); }},
        {"unknown style", [](auto e) { e->setListStyle(99); }},
        {"indent more", [](auto e) { e->indentListMore(); }},
        {"indent less", [](auto e) { e->indentListLess(); }},
        {"family", [](auto e) { e->setFontFamily(QStringLiteral("Serif")); }},
        {"size", [](auto e) { e->setFontSize(30); }},
        {"font", [](auto e) { e->setFont(QFont(QStringLiteral("Monospace"), 8)); }},
        {"bold", [](auto e) { e->setTextBold(true); }},
        {"italic", [](auto e) { e->setTextItalic(true); }},
        {"underline", [](auto e) { e->setTextUnderline(true); }},
        {"strike-out", [](auto e) { e->setTextStrikeOut(true); }},
        {"foreground", [](auto e) { e->setTextForegroundColor(Qt::green); }},
        {"background", [](auto e) { e->setTextBackgroundColor(Qt::yellow); }},
        {"rule", [](auto e) { e->insertHorizontalRule(); }},
        {"superscript", [](auto e) { e->setTextSuperScript(true); }},
        {"subscript", [](auto e) { e->setTextSubScript(true); }},
        {"heading", [](auto e) { e->setHeadingLevel(2); }},
        {"no heading", [](auto e) { e->setHeadingLevel(0); }},
        {"link", [](auto e) { e->updateLink(QStringLiteral("http://x"), QStringLiteral("x")); }},
        {"no link", [](auto e) { e->updateLink(QString(), QStringLiteral("y")); }},
        {"tab", [](auto e) { QTest::keyClick(e, Qt::Key_Tab); }, true},
        {"backspace", [](auto e) { QTest::keyClick(e, Qt::Key_Backspace); }, true},
        {"delete", [](auto e) { QTest::keyClick(e, Qt::Key_Delete); }, true},
        {"return", [](auto e) { QTest::keyClick(e, Qt::Key_Return); }, true},
    };
    for (const auto &[name, operation, key] : operations) {
        // Reloading for each operation restores the text and empties the undo history, so no
        // operation sees traces of the one before.
        editor->setHtml(html);
        QTextCursor cursor(editor->document());
        if (!from.isEmpty()) {
            const QString plain = editor->document()->toPlainText();
            // toPlainText() holds one character for each document position, so an index into it
            // can be used directly as a cursor position.
            cursor.setPosition(from.endsWith(QLatin1String("end")) ? plain.size()
                                                                   : int(plain.indexOf(from)));
        }
        if (!to.isEmpty()) {
            // The end lies after the last character of the searched text: for "last words" in the
            // two-paragraph text that is the end of the document.
            const int end = int(editor->document()->toPlainText().indexOf(to) + to.size());
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        editor->setTextCursor(cursor);
        // The structure is kept as a list of lines, which the same helper produces again after the
        // undo for comparison.
        const QStringList before = DocumentStructure::lines(editor->document());
        operation(editor);
        // Checked before the undo, while the operation's result is still in the document. The
        // operation's name is the failure message, because all operations of a row share one test
        // function.
        QVERIFY2(editor->toCleanHtml() == CleanHtmlReference::corrected(editor->toHtml()), name);
        // An operation that changed nothing leaves no step, and that is accepted too.
        if (editor->document()->isUndoAvailable())
            editor->undo();
        // Runs only for keys and takes back whatever steps are left. For slot calls it is skipped,
        // so the next check fails if the operation took more than one.
        while (key && editor->document()->isUndoAvailable())
            editor->undo();
        QVERIFY2(!editor->document()->isUndoAvailable(), name);
        QVERIFY2(DocumentStructure::lines(editor->document()) == before, name);
    }
}

QTEST_MAIN(TestTylRichTextEdit)
#include "tst_tylrichtextedit.moc"

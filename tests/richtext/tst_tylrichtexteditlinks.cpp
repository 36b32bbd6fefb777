/*
 * Drives a TylRichTextEdit through its link, HTML and text-mode calls and checks the resulting
 * document, cursor and exported HTML. A new editor is built for each data row, so a row starts in
 * plain text mode and with no undo history from the row before. The tests load text or HTML, put
 * the cursor in place with placeCursor(), call the editor and then read back through separate
 * QTextCursor objects, because a cursor's format describes the character before it. Two references
 * supply expected results: the character walk below for link selections and CleanHtmlReference for
 * the exported HTML. Several tests also count textModeChanged signals to pin down when the editor
 * turns rich.
 */
#include "cleanhtmlreference.h"
#include "richtextfixture.h"

#include <tylcolorscheme.h>
#include <tylrichtextedit.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

#include <memory>

using Mode = TylRichTextEdit::Mode;

namespace
{
// The link walk a character at a time, as the editor must select.
void selectLinkCharacterWise(QTextCursor *cursor)
{
    // The address is taken once, before the walk, while differs() reads the cursor's current
    // format on each call. In "go to site now" with the link on "to site" and the cursor at 5, the
    // walk back stops at 3, where the character before is the plain space.
    const QString href = cursor->charFormat().anchorHref();
    auto differs = [&] { return cursor->charFormat().anchorHref() != href; };
    // setPosition() without KeepAnchor moves the anchor along, so each step back also moves the
    // start of the later selection. At the document's start there is no character before to
    // compare, hence the second condition.
    while (!differs() && !cursor->atStart())
        cursor->setPosition(cursor->position() - 1);
    // The walk back overshoots to the position whose preceding character is outside the link.
    // Stepping one forward with the anchor kept puts the cursor behind the link's first letter;
    // without it the next loop would see a different address at once and select nothing. In the
    // example the anchor stays at 3 and the position becomes 4.
    if (differs())
        cursor->setPosition(cursor->position() + 1, QTextCursor::KeepAnchor);
    // Extends until the character just passed no longer has the address, which in the example
    // happens at 11, behind the space after "site".
    while (!differs() && !cursor->atEnd())
        cursor->setPosition(cursor->position() + 1, QTextCursor::KeepAnchor);
    // Gives back the one character too many, so the example ends with 3 to 10 selected. If the
    // loop ended at the document's end instead, the last character still belongs to the link and
    // stays selected.
    if (differs())
        cursor->setPosition(cursor->position() - 1, QTextCursor::KeepAnchor);
}

// Builds by hand the markup of a link between two words, as an independent counterpart to the
// editor's own export.
QString linkHtml(const QString &url, const QString &text)
{
    // Both values go into a single arg() call, which fills the two places in one pass. With
    // chained calls a "%2" inside the URL would be taken for the second place and replaced by the
    // text.
    return QStringLiteral("<p>before <a href=\"%1\">%2</a> after</p>")
        .arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}
}

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the table from which the slot of the same name fetches its rows.
class TestTylRichTextEditLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void linkUnderTheCursor_data();
    void linkUnderTheCursor();
    void selectLinkTextShowsTheSelection();
    void linkSelectionFollowsTheCharacterFormats();
    void updateLinkMakesALink_data();
    void updateLinkMakesALink();
    void updateLinkAtTheParagraphsEndAddsAPlainSpace_data();
    void updateLinkAtTheParagraphsEndAddsAPlainSpace();
    void updateLinkWithoutUrlRemovesTheLink_data();
    void updateLinkWithoutUrlRemovesTheLink();
    void updateLinkIsOneUndoStep();
    void cleanHtmlCorrections_data();
    void cleanHtmlCorrections();
    void cleanHtmlOfOneEmptyParagraph();
    void cleanHtmlDespiteALoneSurrogate();
    void urlsSurviveCleanHtml_data();
    void urlsSurviveCleanHtml();
    void textOrHtmlKeepsAPlainEditorPlain();
    void htmlEntersRichModeBeforeLoading();
    void plainTextKeepsRichMode();
    void badHtmlLoads_data();
    void badHtmlLoads();

private:
    // Owns the editor as its parent, so resetting the window also deletes the editor.
    std::unique_ptr<QWidget> window;
    // Not owning; valid between init() and cleanup().
    TylRichTextEdit *editor = nullptr;
};

// Runs before each row, not once per slot, so the mode and undo history do not leak from one row
// to the next.
void TestTylRichTextEditLinks::init()
{
    window = std::make_unique<QWidget>();
    editor = new TylRichTextEdit(window.get());
    editor->resize(400, 300);
    window->resize(400, 300);
    window->show();
}

void TestTylRichTextEditLinks::cleanup()
{
    // Deletes the editor with its parent. The plain pointer dangles from here on and is cleared
    // right after.
    window.reset();
    editor = nullptr;
}

void TestTylRichTextEditLinks::linkUnderTheCursor_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("position");
    // An anchor of -1 means no selection; otherwise the selection runs from the anchor to the
    // position.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    // The plain text is "go to site now": the link covers positions 3 to 10, and "now" starts at
    // 11.
    const QString one = QStringLiteral("<p>go <a href=\"http://a\">to site</a> now</p>");
    QTest::newRow("between two letters of a link") << one << 5 << -1 << "to site"
                                                   << "http://a";
    QTest::newRow("right after the link's last letter") << one << 10 << -1 << "to site"
                                                        << "http://a";
    QTest::newRow("right after a word") << one << 2 << -1 << "go"
                                        << "";
    // The character before the cursor decides, and it is the space.
    QTest::newRow("right before the link") << one << 3 << -1 << "to"
                                           << "";
    // The plain text is "firstsecond" with the border at 5. No plain character separates the
    // links, so the address alone tells where one ends.
    const QString adjacent = QStringLiteral("<p><a href=\"http://a\">first</a><a "
                                            "href=\"http://b\">second</a></p>");
    QTest::newRow("first of two adjacent links") << adjacent << 2 << -1 << "first"
                                                 << "http://a";
    QTest::newRow("second of two adjacent links") << adjacent << 8 << -1 << "second"
                                                  << "http://b";
    // Position 0 has no character before it. At the start of a paragraph with text, the toolkit
    // reports the format of the character after the cursor instead, so the link is still found.
    QTest::newRow("link at the very start")
        << QStringLiteral("<p><a href=\"http://a\">start</a> text</p>") << 0 << -1 << "start"
        << "http://a";
    QTest::newRow("link at the very end")
        << QStringLiteral("<p>text <a href=\"http://a\">end</a></p>") << 8 << -1 << "end"
        << "http://a";
    QTest::newRow("word in ordinary text")
        << QStringLiteral("<p>plain words here</p>") << 8 << -1 << "words"
        << "";
    // Outside a link a selection wins over the word under the cursor: positions 2 to 9 of "plain
    // words here" give "ain wor", not "words".
    QTest::newRow("selection in ordinary text")
        << QStringLiteral("<p>plain words here</p>") << 9 << 2 << "ain wor"
        << "";
}

// The editor's own cursor stays where it was.
void TestTylRichTextEditLinks::linkUnderTheCursor()
{
    QFETCH(QString, html);
    QFETCH(int, position);
    QFETCH(int, anchor);
    QFETCH(QString, text);
    QFETCH(QString, url);
    editor->setHtml(html);
    placeCursor(editor, position, anchor);
    QCOMPARE(editor->currentLinkText(), text);
    QCOMPARE(editor->currentLinkUrl(), url);
    // The queries have to look around with a cursor of their own. Had they selected the link in
    // the editor, position and anchor would now be the ends of the link.
    QCOMPARE(editor->textCursor().position(), position);
    QCOMPARE(editor->textCursor().anchor(), anchor < 0 ? position : anchor);
}

void TestTylRichTextEditLinks::selectLinkTextShowsTheSelection()
{
    editor->setHtml(QStringLiteral("<p>go <a href=\"http://a\">to site</a> now</p>"));
    placeCursor(editor, 6);
    editor->selectLinkText();
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("to site"));
    // The overload with a cursor argument changes that cursor and leaves the editor's selection
    // alone. Position 13 lies in "now", outside the link, so the word is selected instead.
    QTextCursor cursor(editor->document());
    cursor.setPosition(13);
    editor->selectLinkText(&cursor);
    QCOMPARE(cursor.selectedText(), QStringLiteral("now"));
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("to site"));
}

// Links that span formats and paragraphs, meet other links or empty
// paragraphs, from every position with and without a selection.
void TestTylRichTextEditLinks::linkSelectionFollowsTheCharacterFormats()
{
    editor->setHtml(
        QStringLiteral("<p><a href=\"a\">st<b>ar</b>t</a><a href=\"b\">next</a> plain</p>"
                       "<p>text <a href=\"a\">end</a></p><p><a href=\"a\">again</a></p>"
                       "<p><a href=\"a\">after empty</a></p><p><a href=\"\">no target</a> x <a "
                       "href=\"c\">last</a></p>"));
    // find() leaves the cursor behind the word it found. insertBlock() carries the current
    // character format over to the new paragraph break, so the empty paragraph reads as part of
    // the link although it holds no text.
    QTextCursor empty = editor->document()->find(QStringLiteral("again"));
    empty.clearSelection();
    empty.insertBlock();
    QVERIFY(empty.block().text().isEmpty());
    // characterCount() includes the final paragraph separator, so the last valid cursor position
    // is one less.
    const int last = editor->document()->characterCount() - 1;
    // The first pass has no selection. The second keeps the anchor at 3, inside the bold part of
    // the first link, while the position moves through the document and so lies before, on and
    // after the anchor.
    for (int anchor : {-1, 3}) {
        for (int position = 0; position <= last; ++position) {
            QTextCursor cursor(editor->document());
            cursor.setPosition(anchor < 0 ? position : anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            // In ordinary text the editor falls back to the selection or the word, which the
            // character walk does not model.
            if (!cursor.charFormat().isAnchor())
                continue;
            // Copied before the editor's call, so that both walks start from the same position and
            // anchor.
            QTextCursor expected(cursor);
            selectLinkCharacterWise(&expected);
            editor->selectLinkText(&cursor);
            // Comparing both ends also checks the direction of the selection, which the selected
            // text would not reveal.
            QCOMPARE(cursor.anchor(), expected.anchor());
            QCOMPARE(cursor.position(), expected.position());
        }
    }
}

void TestTylRichTextEditLinks::updateLinkMakesALink_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("document");
    // "some words here"
    QTest::newRow("the word under the cursor") << 7 << -1 << ""
                                               << "some http://x here";
    QTest::newRow("with a text of its own") << 7 << -1 << "link"
                                            << "some link here";
    // Positions 2 to 7 hold "me wo", so "so" and "rds here" remain around the link. A selection is
    // replaced as it stands and is not widened to whole words.
    QTest::newRow("the selection") << 7 << 2 << ""
                                   << "sohttp://xrds here";
}

void TestTylRichTextEditLinks::updateLinkMakesALink()
{
    QFETCH(int, position);
    QFETCH(int, anchor);
    QFETCH(QString, text);
    QFETCH(QString, document);
    editor->setPlainText(QStringLiteral("some words here"));
    placeCursor(editor, position, anchor);
    // Created after the text is set, so it counts signals of updateLink() alone. The one expected
    // is the change from plain to rich text.
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->updateLink(QStringLiteral("http://x"), text);
    QCOMPARE(editor->document()->toPlainText(), document);
    QCOMPARE(spy.count(), 1);
    const QString shown = text.isEmpty() ? QStringLiteral("http://x") : text;
    const int start = document.indexOf(shown);
    // One past the start, because the character before the cursor decides: at the start itself
    // that would be the plain text in front of the link.
    placeCursor(editor, start + 1);
    QCOMPARE(editor->currentLinkUrl(), QStringLiteral("http://x"));
    QCOMPARE(editor->currentLinkText(), shown);
    const QTextCharFormat format = editor->textCursor().charFormat();
    // The link colour is looked up in the same scheme the editor is expected to use, so the test
    // holds with whatever colours are configured.
    const QColor link = TylColorScheme(QPalette::Active, TylColorScheme::View, QString())
                            .foreground(TylColorScheme::LinkText)
                            .color();
    QCOMPARE(format.underlineStyle(), QTextCharFormat::SingleUnderline);
    QCOMPARE(format.underlineColor(), link);
    QCOMPARE(format.foreground(), QBrush(link, Qt::SolidPattern));
    // Nothing was added after a link in the middle of its paragraph.
    QCOMPARE(document.size(), editor->document()->characterCount() - 1);
}

void TestTylRichTextEditLinks::updateLinkAtTheParagraphsEndAddsAPlainSpace_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("position");
    // Position 6 is inside "this", which ends the paragraph. The bold row shows that the added
    // space keeps the weight of the replaced word.
    QTest::newRow("a word") << QStringLiteral("<p>see <b>this</b></p>") << 6;
    // The space must not go on linking to the address this link had before.
    QTest::newRow("a link") << QStringLiteral("<p>see <a href=\"http://old\">this</a></p>") << 6;
}

// Typing after a link that ends its paragraph does not extend it.
void TestTylRichTextEditLinks::updateLinkAtTheParagraphsEndAddsAPlainSpace()
{
    QFETCH(QString, html);
    QFETCH(int, position);
    editor->setHtml(html);
    placeCursor(editor, position);
    // Read before the update, which replaces the word together with its format.
    const QTextCharFormat before = editor->textCursor().charFormat();
    editor->updateLink(QStringLiteral("http://new"), QStringLiteral("that"));
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("see that "));
    QTextCursor cursor(editor->document());
    // "see that " has nine characters, so position 9 describes the added space and position 8 the
    // last letter of the link.
    cursor.setPosition(9);
    QVERIFY(!cursor.charFormat().isAnchor());
    QCOMPARE(cursor.charFormat().fontWeight(), before.fontWeight());
    cursor.setPosition(8);
    QCOMPARE(cursor.charFormat().anchorHref(), QStringLiteral("http://new"));
    placeCursor(editor, 9);
    // The typed letter takes the format of the space before it. Without the space it would follow
    // the link's last letter and become part of the link.
    QTest::keyClicks(editor, QStringLiteral("x"));
    cursor.setPosition(10);
    QVERIFY(!cursor.charFormat().isAnchor());
}

void TestTylRichTextEditLinks::updateLinkWithoutUrlRemovesTheLink_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("with the link's text") << QStringLiteral("to site");
    // Neither a text nor a URL to show: the link's own text stays.
    QTest::newRow("without a text") << QString();
}

void TestTylRichTextEditLinks::updateLinkWithoutUrlRemovesTheLink()
{
    QFETCH(QString, text);
    editor->setHtml(QStringLiteral("<p>go <a href=\"http://a\">to site</a> now</p>"));
    placeCursor(editor, 5);
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->updateLink(QString(), text);
    QCOMPARE(spy.count(), 0);
    // Loading through setHtml() does not make the editor rich, and taking a link away must not do
    // so either, since no rich formatting is added.
    QCOMPARE(editor->textMode(), TylRichTextEdit::PlainTextMode);
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("go to site now"));
    // A document of its own gives the toolkit's default format, free of anything the editor has
    // set.
    const QTextCharFormat plain = QTextDocument().firstBlock().charFormat();
    // Position 4 describes the first letter of the former link and position 10 its last, so a
    // removal that stops short at either end shows up.
    for (int position : {4, 10}) {
        QTextCursor cursor(editor->document());
        cursor.setPosition(position);
        const QTextCharFormat format = cursor.charFormat();
        QVERIFY(!format.isAnchor());
        QVERIFY(format.anchorHref().isEmpty());
        QCOMPARE(format.underlineStyle(), plain.underlineStyle());
        QVERIFY(!format.fontUnderline());
        // Checks that the property is absent, not merely that the colour looks normal. A brush set
        // to the ordinary text colour would look alike but remain an explicit format of the text.
        QCOMPARE(format.hasProperty(QTextFormat::TextUnderlineColor),
                 plain.hasProperty(QTextFormat::TextUnderlineColor));
        QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush),
                 plain.hasProperty(QTextFormat::ForegroundBrush));
    }
}

void TestTylRichTextEditLinks::updateLinkIsOneUndoStep()
{
    editor->setHtml(QStringLiteral("<p>see this</p>"));
    // With the stacks empty beforehand, a single undo must exhaust them again. If updateLink()
    // recorded the replacement, the format and the trailing space separately, an undo step would
    // be left at the end.
    editor->document()->clearUndoRedoStacks();
    const QString before = editor->document()->toHtml();
    placeCursor(editor, 6);
    editor->updateLink(QStringLiteral("http://x"), QStringLiteral("that"));
    editor->undo();
    QCOMPARE(editor->document()->toHtml(), before);
    QVERIFY(!editor->document()->isUndoAvailable());
}

void TestTylRichTextEditLinks::cleanHtmlCorrections_data()
{
    QTest::addColumn<QString>("html");
    // A null string loads as a document with one empty paragraph, so even this row has something
    // to correct.
    QTest::newRow("empty document") << QString();
    // Consecutive empty paragraphs and one at the very end show that a match neither swallows its
    // neighbour nor needs text after it.
    QTest::newRow("empty paragraphs between text")
        << QStringLiteral("<p>one</p><p></p><p></p><p>two</p><p></p>");
    QTest::newRow("nested lists") << QStringLiteral(
        "<ol><li>a<ul><li>b</li><li></li></ul></li><li>c<ol type=\"i\"><li>d</li></ol></li></ol>");
    QTest::newRow("headings, rule and table")
        << QStringLiteral("<h1>T</h1><hr><table><tr><td></td><td><p></p><ul><li>x</li></ul>"
                          "</td></tr></table><h3></h3>");
    // The markup here is escaped, so it is paragraph text. The export escapes it again, and a
    // correction must not mistake it for a real tag.
    QTest::newRow("text that looks like the corrections")
        << QStringLiteral("<p>&lt;p style=\"-qt-paragraph-type:empty;&lt;/p&gt; &lt;ol "
                          "style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px;</p>");
}

// The clean HTML is the toolkit's with exactly the three corrections, and the
// left margin of lists is gone.
void TestTylRichTextEditLinks::cleanHtmlCorrections()
{
    QFETCH(QString, html);
    editor->setHtml(html);
    const QString clean = editor->toCleanHtml();
    // The reference starts from toHtml() of the same document, so the comparison does not depend
    // on how the toolkit's version writes its styles.
    QCOMPARE(clean, CleanHtmlReference::corrected(editor->toHtml()));
    QVERIFY(!clean.contains(
        QStringLiteral("<ol style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px;")));
    QVERIFY(!clean.contains(
        QStringLiteral("<ul style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px;")));
}

void TestTylRichTextEditLinks::cleanHtmlOfOneEmptyParagraph()
{
    const QString empty = QStringLiteral(
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; "
        "margin-right:0px; -qt-block-indent:0; text-indent:0px; \">&nbsp;</p>");
    // Guards the literal itself: an accidental edit of the long string fails here with a plain
    // number instead of as a puzzling count below.
    QCOMPARE(empty.size(), 155);
    editor->setPlainText(QStringLiteral("one\n\ntwo"));
    // The middle paragraph of "one\n\ntwo" gets a margin of 12. The toolkit's HTML shows it, while
    // the clean HTML replaces the whole style of an empty paragraph with a fixed one, so the
    // margin is gone there.
    QTextBlockFormat margin;
    margin.setTopMargin(12);
    QTextCursor(editor->document()->findBlockByNumber(1)).mergeBlockFormat(margin);
    const QString clean = editor->toCleanHtml();
    QCOMPARE(clean.count(empty), 1);
    // Together with the count above this shows that neither paragraph with text was marked as
    // empty.
    QCOMPARE(clean.count(QStringLiteral("-qt-paragraph-type:empty")), 1);
    QVERIFY(editor->toHtml().contains(QStringLiteral("margin-top:12px")));
    QVERIFY(!clean.contains(QStringLiteral("margin-top:12px")));
}

// The expression of the corrections matches nothing in text that is not
// valid UTF-16; the corrections must not depend on the text.
void TestTylRichTextEditLinks::cleanHtmlDespiteALoneSurrogate()
{
    // 0xd83d is the first half of a surrogate pair, here followed by "b" instead of its second
    // half. The empty paragraph behind it still has to be corrected.
    editor->setPlainText(QStringLiteral("a") + QChar(0xd83d) + QStringLiteral("b\n\nc"));
    const QString clean = editor->toCleanHtml();
    QCOMPARE(clean.count(QStringLiteral("\">&nbsp;</p>")), 1);
    QVERIFY(clean.contains(QChar(0xd83d)));
    QCOMPARE(clean, CleanHtmlReference::corrected(editor->toHtml()));
}

void TestTylRichTextEditLinks::urlsSurviveCleanHtml_data()
{
    QTest::addColumn<QString>("url");
    // Double quotes would end the href attribute early if they were written unescaped.
    QTest::newRow("quotes") << QStringLiteral("http://x/\"a\"'b'");
    // The literal "&amp;" has to be escaped once more; otherwise reloading would turn it into a
    // bare ampersand. The "</p>" would close the paragraph if it stayed raw.
    QTest::newRow("angle brackets") << QStringLiteral("http://x/<b>&amp;</p>");
    QTest::newRow("script") << QStringLiteral("javascript:alert(\"<hi>\")");
    // Slashes give the layout places to break the line, which a single word of
    // that length would spend seconds looking for.
    QTest::newRow("100,000 characters")
        << QStringLiteral("http://x/") + QStringLiteral("segment/").repeated(12500);
}

// The URL is escaped, so the output stays well-formed and loads back to the same link.
void TestTylRichTextEditLinks::urlsSurviveCleanHtml()
{
    QFETCH(QString, url);
    editor->setPlainText(QStringLiteral("before link after"));
    placeCursor(editor, 9);
    // With no text given the URL is also the visible text, so one row covers escaping in the
    // attribute and in the paragraph.
    editor->updateLink(url, QString());
    const QString clean = editor->toCleanHtml();
    // Exactly one opening and one closing tag: markup inside the URL has not turned into elements
    // of its own.
    QCOMPARE(clean.count(QStringLiteral("<a ")), 1);
    QCOMPARE(clean.count(QStringLiteral("</a>")), 1);
    TylRichTextEdit reloaded;
    reloaded.setTextOrHtml(clean);
    // "before " takes seven characters, so position 10 is inside the link.
    placeCursor(&reloaded, 8 + 2);
    QCOMPARE(reloaded.currentLinkUrl(), url);
    QCOMPARE(reloaded.currentLinkText(), url);
    // Exporting the reloaded document gives the same HTML, so repeated saving and loading does not
    // add another layer of escaping.
    QCOMPARE(reloaded.toCleanHtml(), clean);
    editor->setHtml(linkHtml(url, url));
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("before %1 after").arg(url));
}

void TestTylRichTextEditLinks::textOrHtmlKeepsAPlainEditorPlain()
{
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    // Angle brackets alone must not make a text count as HTML; otherwise part of it would be lost
    // as a tag and the editor would turn rich.
    const QString text = QStringLiteral("1 < 2 and 3 > 2\nsecond line");
    editor->setTextOrHtml(text);
    QCOMPARE(editor->textMode(), TylRichTextEdit::PlainTextMode);
    QCOMPARE(editor->textOrHtml(), text);
    QCOMPARE(spy.count(), 0);
}

void TestTylRichTextEditLinks::htmlEntersRichModeBeforeLoading()
{
    editor->setPlainText(QStringLiteral("old"));
    QString documentWhenAnnounced;
    // The lambda runs while the signal is being emitted and keeps what the document holds at that
    // moment. Finding "old" there shows that the mode changes before the new content is loaded.
    connect(editor, &TylRichTextEdit::textModeChanged, this,
            [&] { documentWhenAnnounced = editor->document()->toPlainText(); });
    QSignalSpy spy(editor, &TylRichTextEdit::textModeChanged);
    editor->setTextOrHtml(QStringLiteral("<p>new <b>text</b></p>"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Mode>(), TylRichTextEdit::RichTextMode);
    QCOMPARE(documentWhenAnnounced, QStringLiteral("old"));
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("new text"));
    QCOMPARE(editor->textOrHtml(), editor->toCleanHtml());
    // The editor is already rich, so more HTML announces nothing new and the count stays at one.
    editor->setTextOrHtml(QStringLiteral("<p>again</p>"));
    QCOMPARE(spy.count(), 1);
}

void TestTylRichTextEditLinks::plainTextKeepsRichMode()
{
    editor->enableRichTextMode();
    // Plain text does not lead back to plain mode, so textOrHtml() goes on returning HTML for it.
    editor->setTextOrHtml(QStringLiteral("just text"));
    QCOMPARE(editor->textMode(), TylRichTextEdit::RichTextMode);
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("just text"));
    QCOMPARE(editor->textOrHtml(), editor->toCleanHtml());
}

void TestTylRichTextEditLinks::badHtmlLoads_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("malformed") << QStringLiteral("<p><b>open <i>tags</p></ul><li>x<table><td>");
    QString deep;
    // The lists are left unclosed, so each one opens inside the item before it and the depth
    // reaches 1000.
    for (int i = 0; i < 1000; ++i)
        deep += QStringLiteral("<ul><li>level %1").arg(i + 1);
    QTest::newRow("lists nested 1000 deep") << deep;
    QTest::newRow("table") << QStringLiteral(
        "<table border=1><tr><td rowspan=2><ol><li>a</li></ol></td><td>b</td></tr>"
        "<tr><td><h2>c</h2></td></tr></table>");
    QTest::newRow("image without source")
        << QStringLiteral("<p>x<img src=\"missing.png\">y<img></p>");
    QString large;
    // Whole chunks are appended, so the text ends at or slightly above 300,000 characters.
    while (large.size() < 300'000)
        large += QStringLiteral("<p>Some <b>bold</b>, <i>italic</i> and <a href='u'>l</a></p>"
                                "<ul><li>item<ol><li>sub</li></ol></li></ul><p></p>");
    QTest::newRow("300 kB") << large;
}

// Loading, exporting and reloading such documents works and keeps the text;
// the list and heading operations still run on them.
void TestTylRichTextEditLinks::badHtmlLoads()
{
    QFETCH(QString, html);
    editor->setTextOrHtml(html);
    QCOMPARE(editor->textMode(), TylRichTextEdit::RichTextMode);
    // Exported before the editing below, which would change the document that is compared.
    const QString clean = editor->toCleanHtml();
    QCOMPARE(clean, CleanHtmlReference::corrected(editor->toHtml()));
    TylRichTextEdit reloaded;
    reloaded.setTextOrHtml(clean);
    QCOMPARE(reloaded.document()->toPlainText(), editor->document()->toPlainText());
    // The end of the document is the deepest item in the nested row and the last paragraph in the
    // large one. Nothing is compared after these calls; the row passes if they return.
    placeCursor(editor, editor->document()->characterCount() - 1);
    editor->indentListMore();
    editor->indentListLess();
    editor->setListStyle(4);
    editor->setHeadingLevel(2);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Backspace);
}

// Supplies main() with an application object for the widgets. The class is declared in a source
// file, so its moc output has to be included here, after the declaration.
QTEST_MAIN(TestTylRichTextEditLinks)
#include "tst_tylrichtexteditlinks.moc"

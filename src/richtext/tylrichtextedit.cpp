/*
 * Turns formatting calls and key presses into document edits and keeps the plain or rich mode in
 * step with them. Character setters build a format and hand it to formatCharacters(), which merges
 * it and then, like the paragraph setters, goes through endParagraphChange() for focus and mode.
 * List operations are passed to the list helper. A key press is offered to the list helper, then
 * to joinHeadings(), then to the base editor; after Return in a heading, continueHeading() adjusts
 * the new paragraph.
 */
#include "tylrichtextedit.h"
#include "tylrichtextedit_p.h"

#include <tylcursor.h>

#include <QFont>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <climits>

namespace
{
// Holds nothing but the one property, so merging it leaves the rest of the text's look alone: a
// red word made bold stays red.
QTextCharFormat singleProperty(int property, const QVariant &value)
{
    QTextCharFormat format;
    format.setProperty(property, value);
    return format;
}

// The neighbour before the first paragraph or after the last is an invalid block and counts as
// level 0, like normal text.
int headingLevelOf(const QTextBlock &block)
{
    return block.isValid() ? block.blockFormat().headingLevel() : 0;
}

// Extends a selection to whole paragraphs, so a heading's look covers them entirely.
void selectWholeParagraphs(QTextCursor &cursor)
{
    if (!cursor.hasSelection()) {
        cursor.select(QTextCursor::BlockUnderCursor);
        return;
    }
    // selectionStart() and selectionEnd() are in document order even when the user dragged
    // backwards. With paragraphs at 0 to 4 and 5 to 9, a selection from 7 back to 2 becomes 0 to
    // 9.
    QTextCursor first(cursor);
    first.setPosition(cursor.selectionStart());
    first.movePosition(QTextCursor::StartOfBlock);
    QTextCursor last(cursor);
    last.setPosition(cursor.selectionEnd());
    last.movePosition(QTextCursor::EndOfBlock);
    cursor.setPosition(first.position());
    cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
}
}

TylRichTextEditPrivate::TylRichTextEditPrivate(TylRichTextEdit *editor)
    : TylTextEditPrivate(editor)
    , listHelper(std::make_unique<ListLevelHelper>(editor))
{ }

TylRichTextEditPrivate::~TylRichTextEditPrivate() = default;

void TylRichTextEditPrivate::enterRichMode()
{
    if (mode == TylRichTextEdit::RichTextMode)
        return;
    // Both settings change before the signal goes out, so a slot that asks textMode() gets the new
    // mode.
    editor->setAcceptRichText(true);
    mode = TylRichTextEdit::RichTextMode;
    Q_EMIT richEditor()->textModeChanged(TylRichTextEdit::RichTextMode);
}

// Inside a word the whole word is formatted; at its edge only the text typed next is. For a word
// from 10 to 15, position 12 selects the word, while 10 and 15 do not. The selection is made in a
// copy of the cursor, so the user's own cursor stays where it is. The edit block joins both merges
// into one undo step.
void TylRichTextEditPrivate::applyCharFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = editor->textCursor();
    QTextCursor wordStart(cursor);
    wordStart.movePosition(QTextCursor::StartOfWord);
    QTextCursor wordEnd(cursor);
    wordEnd.movePosition(QTextCursor::EndOfWord);
    cursor.beginEditBlock();
    // With a selection the cursor holds the editor's own selection, which
    // mergeCurrentCharFormat() formats anyway; merging it twice changes nothing.
    if (!cursor.hasSelection() && cursor.position() != wordStart.position()
        && cursor.position() != wordEnd.position()) {
        cursor.select(QTextCursor::WordUnderCursor);
        cursor.mergeCharFormat(format);
    }
    editor->mergeCurrentCharFormat(format);
    cursor.endEditBlock();
}

void TylRichTextEditPrivate::formatCharacters(const QTextCharFormat &format)
{
    applyCharFormat(format);
    endParagraphChange();
}

// Comes after the edit itself, so textModeChanged() finds the document already formatted.
void TylRichTextEditPrivate::endParagraphChange()
{
    editor->setFocus(Qt::OtherFocusReason);
    enterRichMode();
}

void TylRichTextEditPrivate::align(Qt::Alignment alignment)
{
    editor->setAlignment(alignment);
    endParagraphChange();
}

void TylRichTextEditPrivate::setDirection(Qt::LayoutDirection direction)
{
    // Only the direction is set, so the merge keeps the paragraphs' other settings, such as
    // heading level and margins.
    QTextBlockFormat format;
    format.setLayoutDirection(direction);
    QTextCursor cursor = editor->textCursor();
    cursor.mergeBlockFormat(format);
    editor->setTextCursor(cursor);
    endParagraphChange();
}

// The private object is created before the base class is constructed, so its constructor may keep
// the editor pointer but must not call the editor through it.
TylRichTextEdit::TylRichTextEdit(const QString &text, QWidget *parent)
    : TylRichTextEdit(*new TylRichTextEditPrivate(this), text, parent)
{ }

TylRichTextEdit::TylRichTextEdit(QWidget *parent)
    : TylRichTextEdit(*new TylRichTextEditPrivate(this), parent)
{ }

TylRichTextEdit::TylRichTextEdit(TylRichTextEditPrivate &dd, const QString &text, QWidget *parent)
    : TylTextEdit(dd, text, parent)
{
    setupRichEditor();
}

TylRichTextEdit::TylRichTextEdit(TylRichTextEditPrivate &dd, QWidget *parent)
    : TylTextEdit(dd, parent)
{
    setupRichEditor();
}

TylRichTextEdit::~TylRichTextEdit() = default;

// Both protected constructors run this, so derived editors get it too. Rich text is refused until
// enterRichMode() turns it on.
void TylRichTextEdit::setupRichEditor()
{
    setAcceptRichText(false);
    TylCursor::setAutoHideCursor(this, true, true);
}

void TylRichTextEdit::enableRichTextMode()
{
    Q_D(TylRichTextEdit);
    d->enterRichMode();
}

TylRichTextEdit::Mode TylRichTextEdit::textMode() const
{
    Q_D(const TylRichTextEdit);
    return d->mode;
}

void TylRichTextEdit::switchToPlainText()
{
    Q_D(TylRichTextEdit);
    if (d->mode != RichTextMode)
        return;
    // Set before the text is replaced, so slots running on that change in the editor's thread
    // already see plain mode; textModeChanged() follows last.
    d->mode = PlainTextMode;
    // Runs at once in the editor's thread; a call from another thread is queued there.
    QMetaObject::invokeMethod(this, &TylRichTextEdit::insertPlainTextImplementation,
                              Qt::AutoConnection);
    setAcceptRichText(false);
    Q_EMIT textModeChanged(PlainTextMode);
}

// Setting the text anew drops character, paragraph and list formats alike, and the toolkit resets
// the undo history with it.
void TylRichTextEdit::insertPlainTextImplementation()
{
    document()->setPlainText(document()->toPlainText());
}

void TylRichTextEdit::alignLeft()
{
    Q_D(TylRichTextEdit);
    d->align(Qt::AlignLeft);
}

void TylRichTextEdit::alignCenter()
{
    Q_D(TylRichTextEdit);
    d->align(Qt::AlignHCenter);
}

void TylRichTextEdit::alignRight()
{
    Q_D(TylRichTextEdit);
    d->align(Qt::AlignRight);
}

void TylRichTextEdit::alignJustify()
{
    Q_D(TylRichTextEdit);
    d->align(Qt::AlignJustify);
}

void TylRichTextEdit::makeRightToLeft()
{
    Q_D(TylRichTextEdit);
    d->setDirection(Qt::RightToLeft);
}

void TylRichTextEdit::makeLeftToRight()
{
    Q_D(TylRichTextEdit);
    d->setDirection(Qt::LeftToRight);
}

// The toolkit numbers its list styles downwards from ListDisc at -1, so the index is negated: 4
// becomes -4, which is ListDecimal.
void TylRichTextEdit::setListStyle(int _styleIndex)
{
    Q_D(TylRichTextEdit);
    // Negating INT_MIN overflows; the nearest style the toolkit can hold stands in for it.
    const qint64 style = -qint64(_styleIndex);
    // Only INT_MIN is altered by the bounds: its negation 2147483648 becomes 2147483647.
    d->listHelper->applyListStyle(int(qBound(qint64(INT_MIN), style, qint64(INT_MAX))));
    d->endParagraphChange();
}

void TylRichTextEdit::indentListMore()
{
    Q_D(TylRichTextEdit);
    d->listHelper->changeLevel(+1);
    // An ordinary paragraph can become a list item here, which plain mode would not keep. The
    // focus is left alone, unlike in setListStyle().
    d->enterRichMode();
}

void TylRichTextEdit::indentListLess()
{
    Q_D(TylRichTextEdit);
    d->listHelper->changeLevel(-1);
}

bool TylRichTextEdit::canIndentList() const
{
    Q_D(const TylRichTextEdit);
    return d->listHelper->canIncreaseLevel();
}

bool TylRichTextEdit::canDedentList() const
{
    Q_D(const TylRichTextEdit);
    return d->listHelper->canDecreaseLevel();
}

void TylRichTextEdit::setFontFamily(const QString &fontFamily)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(singleProperty(QTextFormat::FontFamilies, QStringList{fontFamily}));
}

// A refused size leaves the characters alone but still takes the focus and enters rich mode.
void TylRichTextEdit::setFontSize(int size)
{
    Q_D(TylRichTextEdit);
    // The toolkit's fonts refuse sizes below one point.
    if (size < 1)
        return d->endParagraphChange();
    d->formatCharacters(singleProperty(QTextFormat::FontPointSize, qreal(size)));
}

// FontPropertiesAll writes even the properties the font leaves at their defaults, so a regular
// font also takes bold and italic off the text.
void TylRichTextEdit::setFont(const QFont &font)
{
    Q_D(TylRichTextEdit);
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    d->formatCharacters(format);
}

// Turning bold off stores the normal weight, because a merge can replace a property but not remove
// it; a format without a weight would leave the text bold. The other on/off setters do the same.
void TylRichTextEdit::setTextBold(bool bold)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(
        singleProperty(QTextFormat::FontWeight, int(bold ? QFont::Bold : QFont::Normal)));
}

void TylRichTextEdit::setTextItalic(bool italic)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(singleProperty(QTextFormat::FontItalic, italic));
}

void TylRichTextEdit::setTextUnderline(bool underline)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(singleProperty(
        QTextFormat::TextUnderlineStyle,
        int(underline ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline)));
}

void TylRichTextEdit::setTextStrikeOut(bool strikeOut)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(singleProperty(QTextFormat::FontStrikeOut, strikeOut));
}

void TylRichTextEdit::setTextForegroundColor(const QColor &color)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(
        singleProperty(QTextFormat::ForegroundBrush, QBrush(color, Qt::SolidPattern)));
}

void TylRichTextEdit::setTextBackgroundColor(const QColor &color)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(
        singleProperty(QTextFormat::BackgroundBrush, QBrush(color, Qt::SolidPattern)));
}

// Superscript and subscript share one property, so setting either replaces the other, and turning
// either off returns the text to the baseline whichever it had.
void TylRichTextEdit::setTextSuperScript(bool superscript)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(singleProperty(
        QTextFormat::TextVerticalAlignment,
        int(superscript ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal)));
}

void TylRichTextEdit::setTextSubScript(bool subscript)
{
    Q_D(TylRichTextEdit);
    d->formatCharacters(singleProperty(
        QTextFormat::TextVerticalAlignment,
        int(subscript ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal)));
}

void TylRichTextEdit::insertHorizontalRule()
{
    Q_D(TylRichTextEdit);
    QTextCursor cursor = textCursor();
    // Both formats are read before the insertion, which moves the cursor and can change what it
    // reports.
    const QTextBlockFormat blockFormat = cursor.blockFormat();
    const QTextCharFormat charFormat = cursor.charFormat();
    cursor.beginEditBlock();
    cursor.insertHtml(QStringLiteral("<hr>"));
    // Typing goes on below the rule in the paragraph style that was current.
    cursor.insertBlock(blockFormat, charFormat);
    cursor.endEditBlock();
    setTextCursor(cursor);
    d->enterRichMode();
}

void TylRichTextEdit::setHeadingLevel(int level)
{
    Q_D(TylRichTextEdit);
    // -3 gives 0, a normal paragraph, and 9 gives 6.
    const int bounded = level < 1 ? 0 : qMin(level, 6);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    QTextBlockFormat blockFormat;
    blockFormat.setHeadingLevel(bounded);
    cursor.mergeBlockFormat(blockFormat);
    QTextCharFormat charFormat;
    charFormat.setProperty(QTextFormat::FontWeight, int(bounded > 0 ? QFont::Bold : QFont::Normal));
    // The adjustment counts size steps from the normal size: level 1 gives 4, level 5 gives 0 and
    // level 6 gives -1, smaller than body text.
    charFormat.setProperty(QTextFormat::FontSizeAdjustment, bounded > 0 ? 5 - bounded : 0);
    // A copy is widened, so the user's own selection is what setTextCursor() puts back below.
    QTextCursor paragraphs(cursor);
    selectWholeParagraphs(paragraphs);
    paragraphs.mergeCharFormat(charFormat);
    // An empty paragraph has no characters to merge into; its block character format is what
    // typing there starts from.
    cursor.mergeBlockCharFormat(charFormat);
    cursor.endEditBlock();
    setTextCursor(cursor);
    d->endParagraphChange();
}

void TylRichTextEdit::keyPressEvent(QKeyEvent *event)
{
    Q_D(TylRichTextEdit);
    // A read-only document is never changed by a key; such keys only move or copy.
    const bool editable = !isReadOnly();
    bool taken = editable && textCursor().currentList() && d->listHelper->handleKey(event);
    if (!taken && editable)
        taken = d->joinHeadings(event);
    // Read before the base editor splits the paragraph, as continueHeading() needs the level of
    // the heading that Return was pressed in.
    const int level = headingLevelOf(textCursor().block());
    if (!taken)
        TylTextEdit::keyPressEvent(event);
    if (editable && level > 0 && event->key() == Qt::Key_Return)
        d->continueHeading(level);
    Q_EMIT cursorPositionChanged();
}

// Takes over only a key that joins two paragraphs of different heading levels; otherwise it
// returns false and the base editor deletes. Backspace at the start of normal text below a level-2
// heading joins the two, then setHeadingLevel(2) gives the moved characters the heading's look.
bool TylRichTextEditPrivate::joinHeadings(const QKeyEvent *event)
{
    const QTextCursor current = editor->textCursor();
    const QTextBlock block = current.block();
    const int level = headingLevelOf(block);
    const bool backspace = event->key() == Qt::Key_Backspace && current.atBlockStart()
        && level != headingLevelOf(block.previous());
    const bool del = event->key() == Qt::Key_Delete && current.atBlockEnd()
        && level != headingLevelOf(block.next());
    if (!backspace && !del)
        return false;
    // The deletion uses this copy, while setHeadingLevel() works on the editor's own cursor, which
    // the document keeps in place through the edit. Its edit block nests in this one, so a single
    // undo restores both paragraphs.
    QTextCursor cursor(current);
    cursor.beginEditBlock();
    if (backspace)
        cursor.deletePreviousChar();
    else
        cursor.deleteChar();
    // The joined paragraph keeps the first one's block format; its characters follow it.
    richEditor()->setHeadingLevel(headingLevelOf(cursor.block()));
    cursor.endEditBlock();
    return true;
}

// Return at the end of a heading starts a normal paragraph; inside one it splits
// it into two headings of its level; either way in the new paragraph's undo step.
// A line break (Shift+Return) stays in the heading and changes nothing.
void TylRichTextEditPrivate::continueHeading(int level)
{
    // After a split the cursor stands at the start of the new paragraph; after a line break it
    // does not.
    if (!editor->textCursor().atBlockStart())
        return;
    // Each textCursor() call returns a fresh copy, yet the calls pair up because the document, not
    // the cursor, counts open edit blocks.
    editor->textCursor().joinPreviousEditBlock();
    // Return after "Title" leaves an empty paragraph, where start and end coincide, so the level
    // is 0; Return after "Ti" leaves "tle", which keeps the level.
    richEditor()->setHeadingLevel(editor->textCursor().atBlockEnd() ? 0 : level);
    editor->textCursor().endEditBlock();
}

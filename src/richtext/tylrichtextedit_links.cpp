#include "cleanhtml_p.h"
#include "tylrichtextedit.h"
#include "tylrichtextedit_p.h"

#include <tylcolorscheme.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace
{
QString hrefAt(const QTextCursor &cursor)
{
    return cursor.charFormat().anchorHref();
}

QColor linkColor()
{
    const TylColorScheme scheme(QPalette::Active, TylColorScheme::View, QString());
    return scheme.foreground(TylColorScheme::LinkText).color();
}

/**
 * Finds where a link ends, reading the target of each cursor position as
 * QTextCursor::charFormat() does (the character before the position, or at
 * the start of a paragraph the one after it), a whole run of equal format at
 * a time rather than a character at a time, as a long link needs.
 */
class LinkWalk
{
public:
    LinkWalk(const QTextDocument *document, const QString &href)
        : document(document)
        , href(href)
        , last(document->characterCount() - 1)
    { }

    bool sharesHref(int position) const { return runAt(describedCharacter(position)).href == href; }

    /** The first position going back from @p position whose target differs, or 0. */
    int back(int position) const
    {
        for (;;) {
            const Run run = runAt(describedCharacter(position));
            if (run.href != href || position == 0)
                return position;
            // Every position down to just after the run's first character reads the run.
            position = position > run.from + 1 ? run.from + 1 : position - 1;
        }
    }

    /** The first position going forward from @p position whose target differs, or the end. */
    int forward(int position) const
    {
        for (;;) {
            const Run run = runAt(describedCharacter(position));
            if (run.href != href || position == last)
                return position;
            position = position < qMin(run.to, last) ? qMin(run.to, last) : position + 1;
        }
    }

private:
    struct Run
    {
        int from;
        int to;
        QString href;
    };

    int describedCharacter(int position) const
    {
        const QTextBlock block = document->findBlock(position);
        return position == block.position() && block.length() > 1 ? position : position - 1;
    }

    // The characters [from, to) that share the format of @p character.
    Run runAt(int character) const
    {
        if (character < 0)
            return {-1, 0, document->begin().charFormat().anchorHref()};
        const QTextBlock block = document->findBlock(character);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int end = fragment.position() + fragment.length();
            if (character < end)
                return {fragment.position(), end, fragment.charFormat().anchorHref()};
        }
        // The paragraph separator, read only at the start of an empty paragraph after it.
        QTextCursor probe(document->findBlock(character + 1));
        return {character, character + 1, probe.charFormat().anchorHref()};
    }

    const QTextDocument *document;
    const QString href;
    const int last;
};

void copyProperty(QTextCharFormat &format, const QTextCharFormat &from, int property)
{
    format.setProperty(property, from.property(property));
}

// Takes the link and its look off a format, leaving the other character properties.
void removeLink(QTextCharFormat &format)
{
    format.setAnchor(false);
    format.setAnchorHref(QString());
    QTextDocument empty;
    const QTextCharFormat plain = empty.firstBlock().charFormat();
    format.setUnderlineStyle(plain.underlineStyle());
    copyProperty(format, plain, QTextFormat::TextUnderlineColor);
    copyProperty(format, plain, QTextFormat::ForegroundBrush);
}

void makeLink(QTextCharFormat &format, const QString &url)
{
    format.setAnchor(true);
    format.setAnchorHref(url);
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    format.setUnderlineColor(linkColor());
    format.setForeground(QBrush(linkColor(), Qt::SolidPattern));
}
}

void TylRichTextEdit::selectLinkText(QTextCursor *cursor) const
{
    if (!cursor->charFormat().isAnchor()) {
        if (!cursor->hasSelection()) {
            cursor->movePosition(QTextCursor::StartOfWord, QTextCursor::MoveAnchor);
            cursor->movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        }
        return;
    }
    const LinkWalk walk(document(), hrefAt(*cursor));
    const int from = cursor->position();
    const int first = walk.back(from);
    // With nowhere to step back to, the cursor keeps its anchor.
    const int anchor = first == from && from == 0 ? cursor->anchor() : first;
    const int start = walk.sharesHref(first) ? first : first + 1;
    const int last = walk.forward(start);
    cursor->setPosition(anchor);
    cursor->setPosition(walk.sharesHref(last) ? last : last - 1, QTextCursor::KeepAnchor);
}

void TylRichTextEdit::selectLinkText() const
{
    QTextCursor cursor = textCursor();
    selectLinkText(&cursor);
    // The selection is what the user is shown; the document itself does not change.
    const_cast<TylRichTextEdit *>(this)->setTextCursor(cursor);
}

QString TylRichTextEdit::currentLinkText() const
{
    QTextCursor cursor = textCursor();
    selectLinkText(&cursor);
    return cursor.selectedText();
}

QString TylRichTextEdit::currentLinkUrl() const
{
    return hrefAt(textCursor());
}

void TylRichTextEdit::updateLink(const QString &url, const QString &text)
{
    Q_D(TylRichTextEdit);
    d->updateLink(url, text);
}

void TylRichTextEditPrivate::updateLink(const QString &url, const QString &text)
{
    richEditor()->selectLinkText();
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    QTextCharFormat format = cursor.charFormat();
    QTextCharFormat before = format;
    if (url.isEmpty()) {
        removeLink(format);
    } else {
        makeLink(format, url);
        enterRichMode();
    }
    if (text.isEmpty() && url.isEmpty()) {
        // Nothing to show instead: the link's own text stays, without the link.
        cursor.setCharFormat(format);
    } else {
        cursor.insertText(text.isEmpty() ? url : text, format);
    }
    if (!url.isEmpty() && cursor.atBlockEnd()) {
        // What is typed after a link that ends its paragraph must not extend it,
        // nor continue the link this one replaced.
        if (before.isAnchor())
            removeLink(before);
        cursor.setPosition(cursor.selectionEnd());
        cursor.setCharFormat(before);
        cursor.insertText(QStringLiteral(" "));
    }
    cursor.endEditBlock();
}

QString TylRichTextEdit::textOrHtml() const
{
    Q_D(const TylRichTextEdit);
    return d->mode == RichTextMode ? toCleanHtml() : toPlainText();
}

void TylRichTextEdit::setTextOrHtml(const QString &text)
{
    Q_D(TylRichTextEdit);
    if (!Qt::mightBeRichText(text))
        return setPlainText(text);
    d->enterRichMode();
    setHtml(text);
}

QString TylRichTextEdit::toCleanHtml() const
{
    return cleanHtml(toHtml());
}

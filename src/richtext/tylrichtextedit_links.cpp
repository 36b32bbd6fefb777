#include "tylrichtextedit.h"
#include "tylrichtextedit_p.h"

#include <tylcolorscheme.h>

#include <QRegularExpression>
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
    const QString href = hrefAt(*cursor);
    while (hrefAt(*cursor) == href && !cursor->atStart())
        cursor->setPosition(cursor->position() - 1, QTextCursor::MoveAnchor);
    if (hrefAt(*cursor) != href)
        cursor->setPosition(cursor->position() + 1, QTextCursor::KeepAnchor);
    while (hrefAt(*cursor) == href && !cursor->atEnd())
        cursor->setPosition(cursor->position() + 1, QTextCursor::KeepAnchor);
    if (hrefAt(*cursor) != href)
        cursor->setPosition(cursor->position() - 1, QTextCursor::KeepAnchor);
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
    cursor.insertText(text.isEmpty() ? url : text, format);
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

namespace
{
// The texts of the clean-HTML corrections, built on first use and kept.
struct CleanHtmlTexts
{
    const QString emptyParagraphPattern =
        QStringLiteral("<p style=\"-qt-paragraph-type:empty;(.*?)</p>");
    const QString emptyParagraph = QStringLiteral(
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; "
        "margin-right:0px; -qt-block-indent:0; text-indent:0px; \">&nbsp;</p>");
    const QString orderedList =
        QStringLiteral("<ol style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px;");
    const QString orderedListClean =
        QStringLiteral("<ol style=\"margin-top: 0px; margin-bottom: 0px;");
    const QString unorderedList =
        QStringLiteral("<ul style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px;");
    const QString unorderedListClean =
        QStringLiteral("<ul style=\"margin-top: 0px; margin-bottom: 0px;");
};

const CleanHtmlTexts &cleanHtmlTexts()
{
    static const CleanHtmlTexts texts;
    return texts;
}
}

QString TylRichTextEdit::toCleanHtml() const
{
    const CleanHtmlTexts &texts = cleanHtmlTexts();
    QString html = toHtml();
    html.replace(QRegularExpression(texts.emptyParagraphPattern), texts.emptyParagraph);
    html.replace(texts.orderedList, texts.orderedListClean);
    html.replace(texts.unorderedList, texts.unorderedListClean);
    return html;
}

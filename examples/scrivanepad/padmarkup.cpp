#include "padmarkup.h"

#include "padcodec.h"
#include "padi18n.h"

#include <tylrichtextwidget.h>

#include <QFileInfo>
#include <QTextDocument>

namespace
{
struct Kind
{
    PadMarkup markup;
    QStringList suffixes; // the first is given to new files
};

const QList<Kind> &kinds()
{
    static const QList<Kind> all = {
        {PadMarkup::PlainText, {QStringLiteral("txt")}},
        {PadMarkup::Html, {QStringLiteral("html"), QStringLiteral("htm")}},
        {PadMarkup::Markdown,
         {QStringLiteral("md"), QStringLiteral("markdown"), QStringLiteral("mkd")}},
    };
    return all;
}

const Kind &kindOf(PadMarkup markup)
{
    for (const Kind &kind : kinds()) {
        if (kind.markup == markup)
            return kind;
    }
    return kinds().first();
}

// The plain text of a document: its raw text keeps what the toolkit's plain
// text would change (no-break spaces, line separators); a rich document
// gives its characters as the toolkit reads them.
QString plainText(TylRichTextWidget *editor)
{
    if (editor->textMode() == TylRichTextEdit::RichTextMode)
        return editor->document()->toPlainText();
    return editor->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// The toolkit declares UTF-8 whatever the file is written in.
QString declaring(QString html, const QString &encoding)
{
    static const QString utf8 = QStringLiteral("<meta charset=\"utf-8\" />");
    const qsizetype at = html.indexOf(utf8);
    if (at >= 0 && encoding != PadCodec::utf8())
        html.replace(at, utf8.size(), QStringLiteral("<meta charset=\"%1\" />").arg(encoding));
    return html;
}
}

PadMarkup PadMarkups::ofPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Kind &kind : kinds()) {
        if (kind.suffixes.contains(suffix))
            return kind.markup;
    }
    return PadMarkup::PlainText;
}

bool PadMarkups::hasKnownSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Kind &kind : kinds()) {
        if (kind.suffixes.contains(suffix))
            return true;
    }
    return false;
}

QStringList PadMarkups::nameFilters()
{
    return {nameFilter(PadMarkup::PlainText), nameFilter(PadMarkup::Html),
            nameFilter(PadMarkup::Markdown), i18n("All files (*)")};
}

QString PadMarkups::nameFilter(PadMarkup markup)
{
    switch (markup) {
    case PadMarkup::Html:
        return i18n("HTML files (*.html *.htm)");
    case PadMarkup::Markdown:
        return i18n("Markdown files (*.md *.markdown *.mkd)");
    case PadMarkup::PlainText:
        break;
    }
    return i18n("Text files (*.txt)");
}

PadMarkup PadMarkups::ofNameFilter(const QString &filter, PadMarkup fallback)
{
    for (const Kind &kind : kinds()) {
        if (filter == nameFilter(kind.markup))
            return kind.markup;
    }
    return fallback;
}

QString PadMarkups::suffix(PadMarkup markup)
{
    return kindOf(markup).suffixes.first();
}

void PadMarkups::load(TylRichTextWidget *editor, const QString &text, PadMarkup markup)
{
    if (markup == PadMarkup::PlainText) {
        // Leaving rich mode reduces the document to plain text: let that be an empty one.
        editor->clear();
        editor->switchToPlainText();
        editor->setPlainText(text);
        return;
    }
    if (markup == PadMarkup::Html) {
        editor->setTextOrHtml(text);
    } else {
        editor->document()->setMarkdown(text);
        // Unlike the other loads, the toolkit's Markdown reader keeps the undo
        // history: undo would take the document apart, then bring back the last one.
        editor->document()->clearUndoRedoStacks();
    }
    // Loading Markdown, or HTML without a tag in it, leaves the mode as it was.
    editor->enableRichTextMode();
}

QString PadMarkups::text(TylRichTextWidget *editor, PadMarkup markup, const QString &encoding)
{
    switch (markup) {
    // The HTML of rich mode, whatever the mode: the save may still fail.
    case PadMarkup::Html:
        return declaring(editor->toCleanHtml(), encoding);
    case PadMarkup::Markdown:
        return editor->document()->toMarkdown();
    case PadMarkup::PlainText:
        break;
    }
    return plainText(editor);
}

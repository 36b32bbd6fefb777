#include "cleanhtml_p.h"

#include <QRegularExpression>

#include <initializer_list>

namespace
{
struct CleanHtmlTexts
{
    CleanHtmlTexts();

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

    const QString emptyParagraphStart = QStringLiteral("<p style=\"-qt-paragraph-type:empty;");
    const QString paragraphEnd = QStringLiteral("</p>");
    bool scannable = false;
};

// The scan below reads the expression's "." as every character but a line
// feed, which is what the regular expression library does unless it was built
// with another idea of a line's end; that is checked once here.
CleanHtmlTexts::CleanHtmlTexts()
{
    const QRegularExpression expression(emptyParagraphPattern);
    auto matchesWith = [&](char16_t c) {
        return expression.match(emptyParagraphStart + QChar(c) + paragraphEnd).hasMatch();
    };
    scannable = !matchesWith(u'\n');
    for (char16_t c : {u'\r', u'\v', u'\f', u'\0', u'\u0085', u'\u2028', u'\u2029'})
        scannable = scannable && matchesWith(c);
}

const CleanHtmlTexts &texts()
{
    static const CleanHtmlTexts texts;
    return texts;
}

// The three corrections one after the other, as written.
QString replaceInTurn(QString html, const CleanHtmlTexts &t)
{
    html.replace(QRegularExpression(t.emptyParagraphPattern), t.emptyParagraph);
    html.replace(t.orderedList, t.orderedListClean);
    html.replace(t.unorderedList, t.unorderedListClean);
    return html;
}

/**
 * The same in one pass. Each of the three texts to replace starts with the
 * only "<" it holds, so no two of them overlap and no replacement makes or
 * breaks another's match: at each "<" at most one of them starts, and a
 * replaced empty paragraph swallows whatever lies inside it.
 *
 * Unlike the expression, the scan also reads text that is not valid UTF-16:
 * a lone surrogate anywhere in the document made the expression match nothing
 * and leave every empty paragraph as it was.
 */
QString replaceInOnePass(const QString &html, const CleanHtmlTexts &t)
{
    QString clean;
    clean.reserve(html.size());
    const qsizetype size = html.size();
    qsizetype copied = 0;
    // The next paragraph end and line feed at or after where they were last looked for.
    qsizetype paragraphEnd = -1;
    qsizetype lineEnd = -1;
    auto replace = [&](qsizetype from, qsizetype to, const QString &by) {
        clean += QStringView(html).mid(copied, from - copied);
        clean += by;
        copied = to;
    };
    for (qsizetype at = html.indexOf(u'<'); at >= 0 && at + 1 < size;
         at = html.indexOf(u'<', qMax(at + 1, copied))) {
        const QStringView rest = QStringView(html).mid(at);
        const QChar kind = html.at(at + 1);
        if (kind == u'p' && rest.startsWith(t.emptyParagraphStart)) {
            const qsizetype from = at + t.emptyParagraphStart.size();
            if (paragraphEnd < from)
                paragraphEnd = html.indexOf(t.paragraphEnd, from);
            if (paragraphEnd < 0)
                paragraphEnd = size;
            if (lineEnd < from)
                lineEnd = html.indexOf(u'\n', from);
            if (lineEnd < 0)
                lineEnd = size;
            if (paragraphEnd < lineEnd)
                replace(at, paragraphEnd + t.paragraphEnd.size(), t.emptyParagraph);
        } else if (kind == u'o' && rest.startsWith(t.orderedList)) {
            replace(at, at + t.orderedList.size(), t.orderedListClean);
        } else if (kind == u'u' && rest.startsWith(t.unorderedList)) {
            replace(at, at + t.unorderedList.size(), t.unorderedListClean);
        }
    }
    clean += QStringView(html).mid(copied);
    return clean;
}
}

QString cleanHtml(const QString &html)
{
    const CleanHtmlTexts &t = texts();
    return t.scannable ? replaceInOnePass(html, t) : replaceInTurn(html, t);
}

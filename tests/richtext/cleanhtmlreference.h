#ifndef CLEANHTMLREFERENCE_H
#define CLEANHTMLREFERENCE_H

#include <QHash>
#include <QRegularExpression>
#include <QString>

namespace CleanHtmlReference
{
inline bool isLoneSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

/**
 * The three clean-HTML corrections written out with the expression and the
 * plain replacements. QRegularExpression matches nothing in text that is not
 * valid UTF-16, so lone surrogates stand in as unused private-use characters
 * while it runs, as if the expression read them like any other character.
 */
inline QString corrected(QString html)
{
    QHash<QChar, QChar> standIns;
    QHash<QChar, QChar> originals;
    char16_t next = 0xe000;
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (!isLoneSurrogate(html, i))
            continue;
        const QChar original = html.at(i);
        if (!standIns.contains(original)) {
            while (html.contains(QChar(next)))
                ++next;
            standIns.insert(original, QChar(next));
            originals.insert(QChar(next), original);
            ++next;
        }
        html[i] = standIns.value(original);
    }
    html.replace(
        QRegularExpression(QStringLiteral("<p style=\"-qt-paragraph-type:empty;(.*?)</p>")),
        QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin-top:0px; "
                       "margin-bottom:0px; margin-left:0px; margin-right:0px; "
                       "-qt-block-indent:0; text-indent:0px; \">&nbsp;</p>"));
    html.replace(
        QStringLiteral("<ol style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px;"),
        QStringLiteral("<ol style=\"margin-top: 0px; margin-bottom: 0px;"));
    html.replace(
        QStringLiteral("<ul style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px;"),
        QStringLiteral("<ul style=\"margin-top: 0px; margin-bottom: 0px;"));
    for (qsizetype i = 0; i < html.size(); ++i) {
        const auto original = originals.constFind(html.at(i));
        if (original != originals.cend())
            html[i] = *original;
    }
    return html;
}
}

#endif

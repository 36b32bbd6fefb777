#ifndef RICHTEXTFIXTURE_H
#define RICHTEXTFIXTURE_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

/**
 * A compact notation for documents with lists, used to build fixtures and to
 * describe results: paragraphs separated by spaces, each "text" outside any
 * list or "text:<level><style><list>" inside one. The style is one letter
 * (d disc, c circle, s square, 1 decimal, a/A alpha, i/I roman, 0 none, ?
 * any other); the list is a digit, the same digit for the items of one list,
 * numbered in order of first appearance. "_" stands for an empty text. A
 * paragraph with a block indent of its own shows it after ">".
 *
 *     "intro a:1d0 b:2c1 c:1d0 outro>1"
 */
namespace ListNotation
{
inline constexpr char styleLetters[] = "0dcs1aAiI";

// Read as a number: the toolkit's enumeration cannot hold the styles it does not define.
inline QChar styleLetter(const QTextListFormat &format)
{
    const int index = -format.intProperty(QTextFormat::ListStyle);
    return index >= 0 && index <= 8 ? QLatin1Char(styleLetters[index]) : QLatin1Char('?');
}

inline QTextListFormat::Style styleOf(QChar letter)
{
    const int index = QByteArray(styleLetters).indexOf(char(letter.unicode()));
    return QTextListFormat::Style(-index);
}

inline QString describe(const QTextDocument *document)
{
    QHash<const QTextList *, int> numbers;
    QStringList parts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString part = block.text().isEmpty() ? QStringLiteral("_") : block.text();
        if (const QTextList *list = block.textList()) {
            const int number = numbers.value(list, int(numbers.size()));
            numbers.insert(list, number);
            part += QStringLiteral(":%1%2%3")
                        .arg(list->format().indent())
                        .arg(styleLetter(list->format()))
                        .arg(number);
        }
        if (const int indent = block.blockFormat().indent())
            part += QStringLiteral(">%1").arg(indent);
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

/** Replaces the content of @p document by the paragraphs and lists @p notation gives. */
inline void build(QTextDocument *document, const QString &notation)
{
    const QStringList parts = notation.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList texts;
    for (const QString &part : parts) {
        const QString text = part.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('>'), 0, 0);
        texts << (text == QLatin1String("_") ? QString() : text);
    }
    document->setPlainText(texts.join(QLatin1Char('\n')));
    QHash<QString, QTextList *> lists;
    QTextBlock block = document->begin();
    for (const QString &part : parts) {
        const QString code = part.section(QLatin1Char(':'), 1).section(QLatin1Char('>'), 0, 0);
        if (part.contains(QLatin1Char('>'))) {
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(part.section(QLatin1Char('>'), 1).toInt());
            QTextCursor(block).setBlockFormat(format);
        }
        if (!code.isEmpty()) {
            const QString key = code.mid(2);
            if (QTextList *list = lists.value(key)) {
                list->add(block);
            } else {
                QTextListFormat format;
                format.setIndent(code.left(1).toInt());
                format.setStyle(styleOf(code.at(1)));
                lists.insert(key, QTextCursor(block).createList(format));
            }
        }
        block = block.next();
    }
}
}

/** Puts @p edit's cursor at @p position, selecting from @p anchor when given. */
inline void placeCursor(QTextEdit *edit, int position, int anchor = -1)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, anchor < 0 ? QTextCursor::MoveAnchor : QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

/** The position of the start of paragraph @p number. */
inline int blockStart(const QTextEdit *edit, int number)
{
    return edit->document()->findBlockByNumber(number).position();
}

#endif

#ifndef DOCUMENTSTRUCTURE_H
#define DOCUMENTSTRUCTURE_H

#include <QDebug>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

/**
 * A document's structure as lines of text, for comparisons that show the
 * first difference: per paragraph its text, block format (without the list
 * object it points to), list (numbered in order of appearance) and that
 * list's format, then its character runs with their formats. The paragraph's
 * own character format is left out unless asked for: the toolkit's undo does
 * not restore it.
 */
namespace DocumentStructure
{
inline QString properties(const QMap<int, QVariant> &map)
{
    QString text;
    QDebug debug(&text);
    debug.nospace();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        debug << Qt::hex << it.key() << '=' << it.value() << ' ';
    return text;
}

inline QString blockProperties(const QTextBlock &block)
{
    QTextBlockFormat format = block.blockFormat();
    format.clearProperty(QTextFormat::ObjectIndex);
    return properties(format.properties());
}

inline QStringList lines(const QTextDocument *document, bool withBlockCharFormat = false)
{
    QStringList lines;
    QHash<const QTextList *, int> numbers;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString line = block.text() + QStringLiteral(" | ") + blockProperties(block);
        if (const QTextList *list = block.textList()) {
            const int number = numbers.value(list, int(numbers.size()));
            numbers.insert(list, number);
            line += QStringLiteral(" | list %1: ").arg(number)
                + properties(list->format().properties());
        }
        if (withBlockCharFormat)
            line += QStringLiteral(" | ") + properties(block.charFormat().properties());
        lines << line;
        // Adjacent fragments of one format are one run, however the toolkit split them.
        QString runs;
        int length = 0;
        QString previous;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString format = properties(it.fragment().charFormat().properties());
            if (length > 0 && format != previous) {
                runs += QStringLiteral("  %1: %2\n").arg(length).arg(previous);
                length = 0;
            }
            previous = format;
            length += it.fragment().length();
        }
        if (length > 0)
            runs += QStringLiteral("  %1: %2\n").arg(length).arg(previous);
        if (!runs.isEmpty())
            lines << runs;
    }
    return lines;
}
}

#endif

#ifndef MARKEDWORDS_H
#define MARKEDWORDS_H

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

/** The words of @p block marked with the spell-check underline. */
inline QStringList markedWords(const QTextBlock &block)
{
    QStringList words;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            words.append(block.text().mid(range.start, range.length));
    }
    return words;
}

/** The marked words of every block of @p document, in order. */
inline QStringList markedWords(const QTextDocument *document)
{
    QStringList words;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        words += markedWords(block);
    return words;
}

#endif

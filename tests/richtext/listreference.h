#ifndef LISTREFERENCE_H
#define LISTREFERENCE_H

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <climits>

/**
 * The list level and style changes written out step by step on the toolkit's
 * own calls, one new list per changed paragraph and one per level of the
 * regrouped run, as slowly as that is. The editor's list operations must
 * leave exactly the structure these leave. They work on @p editorCursor's
 * document as the editor works on its own cursor's.
 */
namespace ListReference
{
inline int levelOf(const QTextList *list)
{
    return list->format().indent();
}

inline QTextList *listAfter(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    return next.isValid() ? next.textList() : nullptr;
}

inline void regroupRun(QTextBlock block)
{
    const QTextList *first = block.textList();
    const int level = levelOf(first);
    QTextList *merged = QTextCursor(block).createList(first->format());
    bool deeperBefore = false;
    while (const QTextList *next = listAfter(block)) {
        block = block.next();
        const int nextLevel = levelOf(next);
        if (nextLevel < level)
            break;
        const bool deeper = nextLevel > level;
        if (!deeper)
            merged->add(block);
        else if (!deeperBefore)
            regroupRun(block);
        deeperBefore = deeper;
    }
}

// From the first item of the run of items at the block's level or deeper.
inline void regroupFrom(QTextBlock block)
{
    const QTextList *list = block.textList();
    if (!list)
        return;
    const int level = levelOf(list);
    while (block.previous().isValid() && block.previous().textList()
           && levelOf(block.previous().textList()) >= level)
        block = block.previous();
    regroupRun(block);
}

inline void changeLevel(QTextCursor cursor, int delta)
{
    cursor.beginEditBlock();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.setPosition(start);
    int top = -1;
    int topPosition = 0;
    for (;;) {
        QTextList *list = cursor.currentList();
        QTextListFormat format;
        // A loaded list may be as deep as an int goes; deeper still is the deepest.
        const qint64 level = list ? qMin<qint64>(qint64(levelOf(list)) + delta, INT_MAX) : 0;
        if (list && level >= 1) {
            format = list->format();
            format.setIndent(int(level));
        } else if (list) {
            format.setIndent(0);
        } else if (delta >= 1) {
            format.setStyle(QTextListFormat::ListDisc);
            format.setIndent(delta);
        }
        if (list || delta >= 1) {
            if (format.indent() >= 1) {
                cursor.createList(format);
                if (top == -1 || format.indent() < top) {
                    top = format.indent();
                    topPosition = cursor.block().position();
                }
            } else {
                list->remove(cursor.block());
                QTextBlockFormat outside;
                outside.setIndent(0);
                cursor.mergeBlockFormat(outside);
            }
        }
        if (!cursor.block().next().isValid())
            break;
        cursor.movePosition(QTextCursor::NextBlock);
        if (cursor.position() >= end)
            break;
    }
    if (top != -1) {
        cursor.setPosition(topPosition);
        regroupFrom(cursor.block());
    }
    cursor.setPosition(start);
    regroupFrom(cursor.block());
    cursor.endEditBlock();
}

inline void applyListStyle(QTextCursor cursor, int style)
{
    const QTextCursor editorCursor = cursor;
    cursor.beginEditBlock();
    if (style != 0) {
        QTextListFormat format;
        if (QTextList *list = cursor.currentList()) {
            format = list->format();
            format.setProperty(QTextFormat::ListStyle, style);
            list->setFormat(format);
        } else {
            format.setProperty(QTextFormat::ListStyle, style);
            cursor.createList(format);
        }
    } else {
        const QTextDocument *document = cursor.document();
        const QTextBlock last = document->findBlock(cursor.selectionEnd());
        for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            if (QTextList *list = block.textList())
                list->remove(block);
            QTextBlockFormat outside;
            outside.setIndent(0);
            QTextCursor(block).mergeBlockFormat(outside);
            if (block == last)
                break;
        }
    }
    regroupFrom(editorCursor.block());
    cursor.endEditBlock();
}
}

#endif

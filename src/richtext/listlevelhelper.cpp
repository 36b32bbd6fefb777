#include "listlevelhelper_p.h"

#include <QKeyEvent>
#include <QTextEdit>
#include <QTextList>

namespace
{
int levelOf(const QTextList *list)
{
    return list->format().indent();
}

QTextList *listBefore(const QTextBlock &block)
{
    const QTextBlock previous = block.previous();
    return previous.isValid() ? previous.textList() : nullptr;
}

QTextList *listAfter(const QTextBlock &block)
{
    const QTextBlock next = block.next();
    return next.isValid() ? next.textList() : nullptr;
}
}

ListLevelHelper::ListLevelHelper(QTextEdit *editor)
    : editor(editor)
{ }

QTextCursor ListLevelHelper::selectionStartCursor() const
{
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection())
        cursor.setPosition(cursor.selectionStart());
    return cursor;
}

QTextCursor ListLevelHelper::selectionEndCursor() const
{
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection())
        cursor.setPosition(cursor.selectionEnd());
    return cursor;
}

bool ListLevelHelper::canIncreaseLevel() const
{
    const QTextBlock block = selectionStartCursor().block();
    if (!block.isValid())
        return false;
    const QTextList *list = block.textList();
    if (!list)
        return true;
    // The first item of a list has no item to be nested under.
    const QTextList *before = listBefore(block);
    return before && levelOf(list) <= levelOf(before);
}

bool ListLevelHelper::canDecreaseLevel() const
{
    const QTextBlock block = selectionEndCursor().block();
    const QTextList *list = block.isValid() ? block.textList() : nullptr;
    if (!list || levelOf(list) < 1)
        return false;
    // An item whose next item is nested deeper under it cannot move out.
    const QTextList *after = listAfter(block);
    return !after || levelOf(list) >= levelOf(after);
}

bool ListLevelHelper::handleKey(QKeyEvent *event)
{
    const QTextCursor cursor = editor->textCursor();
    if (!cursor.block().textList())
        return false;
    const int key = event->key();
    const bool plain = !cursor.hasSelection();
    int delta = 0;
    if (key == Qt::Key_Backspace && plain && cursor.atBlockStart() && canDecreaseLevel())
        delta = -1;
    else if (key == Qt::Key_Return && plain && cursor.block().text().isEmpty()
             && canDecreaseLevel())
        delta = -1;
    else if (key == Qt::Key_Tab && (cursor.atBlockStart() || !plain) && canIncreaseLevel())
        delta = +1;
    if (delta == 0)
        return false;
    changeLevel(delta);
    return true;
}

void ListLevelHelper::changeLevel(int delta)
{
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.setPosition(start);
    int top = -1;
    int topPosition = 0;
    for (;;) {
        QTextList *list = cursor.currentList();
        QTextListFormat format;
        if (list) {
            const int level = levelOf(list) + delta;
            if (level >= 1) {
                format = list->format();
                format.setIndent(level);
            } else {
                format.setIndent(0);
            }
        } else if (delta >= 1) {
            format.setStyle(QTextListFormat::ListDisc);
            format.setIndent(delta);
        }
        // A decrease leaves a paragraph outside any list exactly as it is.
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

void ListLevelHelper::applyListStyle(int style)
{
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    if (style != 0) {
        if (QTextList *list = cursor.currentList()) {
            QTextListFormat format = list->format();
            format.setStyle(QTextListFormat::Style(style));
            list->setFormat(format);
        } else {
            QTextListFormat format;
            format.setStyle(QTextListFormat::Style(style));
            cursor.createList(format);
        }
    } else {
        // Out of the list, keeping alignment, direction, heading level and the rest.
        const QTextBlock last = cursor.document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
             block.isValid(); block = block.next()) {
            QTextBlockFormat format = block.blockFormat();
            format.setObjectIndex(-1);
            format.setIndent(0);
            QTextCursor(block).setBlockFormat(format);
            if (block == last)
                break;
        }
    }
    regroupAtCursor();
    cursor.endEditBlock();
}

void ListLevelHelper::regroupAtCursor()
{
    regroupFrom(editor->textCursor().block());
}

void ListLevelHelper::regroupFrom(QTextBlock block)
{
    const QTextList *list = block.textList();
    if (!list)
        return;
    const int level = levelOf(list);
    for (const QTextList *before = listBefore(block); before && levelOf(before) >= level;
         before = listBefore(block))
        block = block.previous();
    regroupRun(block);
}

void ListLevelHelper::regroupList(QTextList *list)
{
    if (list && list->count() > 0)
        regroupRun(list->item(0));
}

// Same-level items that no shallower item separates go into one new list
// with the format of the first one's list; each deeper run is rebuilt the same way.
void ListLevelHelper::regroupRun(QTextBlock block)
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

#include "listlevelhelper_p.h"
#include "listregrouping_p.h"

#include <QKeyEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <climits>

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

// Works the change out on a record of the paragraphs and then changes only
// the paragraphs whose list differs (see ListRegrouping).
void ListLevelHelper::changeLevel(int delta)
{
    QTextCursor cursor = editor->textCursor();
    const int end = cursor.selectionEnd();
    ListRegrouping plan(cursor.document()->findBlock(cursor.selectionStart()));
    int top = -1;
    int topIndex = 0;
    for (int index = 0;; ++index) {
        const int level = changeLevelOf(plan, index, delta);
        if (level >= 1 && (top == -1 || level < top)) {
            top = level;
            topIndex = index;
        }
        if (!plan.exists(index + 1) || plan.block(index + 1).position() >= end)
            break;
    }
    if (top != -1)
        plan.regroupFrom(topIndex);
    plan.regroupFrom(0);
    cursor.beginEditBlock();
    plan.apply();
    cursor.endEditBlock();
}

// Returns the level of the list the paragraph is now alone in, or 0.
int ListLevelHelper::changeLevelOf(ListRegrouping &plan, int index, int delta)
{
    QTextListFormat format;
    if (plan.inList(index)) {
        const qint64 level = qint64(plan.levelOf(index)) + delta;
        if (level < 1) {
            plan.takeOutOfList(index);
            return 0;
        }
        format = plan.formatOf(index);
        format.setIndent(int(qMin<qint64>(level, INT_MAX)));
    } else if (delta >= 1) {
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(delta);
    } else {
        // A decrease leaves a paragraph outside any list exactly as it is.
        return 0;
    }
    plan.putInNewList(index, format);
    return format.indent();
}

void ListLevelHelper::applyListStyle(int style)
{
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    if (style == 0)
        leaveLists(cursor);
    else if (QTextList *list = cursor.currentList())
        setStyle(list, style);
    else
        cursor.createList(styled(QTextListFormat(), style));
    // Inside the edit block, so that the regrouping is part of the one undo step.
    regroupAtCursor();
    cursor.endEditBlock();
}

QTextListFormat ListLevelHelper::styled(QTextListFormat format, int style)
{
    // As a number: the toolkit's enumeration cannot hold the styles it does not define.
    format.setProperty(QTextFormat::ListStyle, style);
    return format;
}

void ListLevelHelper::setStyle(QTextList *list, int style)
{
    list->setFormat(styled(list->format(), style));
}

// Out of their lists, keeping alignment, direction, heading level and the rest.
void ListLevelHelper::leaveLists(const QTextCursor &cursor)
{
    const QTextDocument *document = cursor.document();
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setObjectIndex(-1);
        format.setIndent(0);
        QTextCursor(block).setBlockFormat(format);
        if (block == last)
            break;
    }
}

void ListLevelHelper::regroupAtCursor()
{
    regroupFrom(editor->textCursor().block());
}

void ListLevelHelper::regroupFrom(QTextBlock block)
{
    ListRegrouping plan(block);
    plan.regroupFrom(0);
    applyPlan(plan, block);
}

void ListLevelHelper::regroupList(QTextList *list)
{
    if (!list || list->count() == 0)
        return;
    ListRegrouping plan(list->item(0));
    plan.regroupRun(0);
    applyPlan(plan, list->item(0));
}

void ListLevelHelper::applyPlan(ListRegrouping &plan, const QTextBlock &block)
{
    QTextCursor cursor(block);
    cursor.beginEditBlock();
    plan.apply();
    cursor.endEditBlock();
}

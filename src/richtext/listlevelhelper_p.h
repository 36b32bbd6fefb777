// Not part of the Scrivane API: the nested-list logic of TylRichTextEdit.
#ifndef LISTLEVELHELPER_P_H
#define LISTLEVELHELPER_P_H

#include <QTextBlock>
#include <QTextCursor>

class QKeyEvent;
class QTextEdit;
class QTextList;
class QTextListFormat;
class ListRegrouping;

/**
 * Changes list levels and styles in an editor's document and keeps the items
 * of one level that no shallower item separates in one list, so that bullets
 * and numbering run on across nested sub-lists. The list structure lives in
 * the document; this object keeps no state of its own.
 */
class ListLevelHelper
{
public:
    explicit ListLevelHelper(QTextEdit *editor);
    ListLevelHelper(const ListLevelHelper &) = delete;
    ListLevelHelper &operator=(const ListLevelHelper &) = delete;

    /** Backspace, Return and Tab where they change a list level; true if the key was taken. */
    bool handleKey(QKeyEvent *event);
    bool canIncreaseLevel() const;
    bool canDecreaseLevel() const;
    /** Moves every selected paragraph @p delta levels; one undo step. */
    void changeLevel(int delta);
    /** Gives the cursor's list (or a new one) toolkit style @p style; 0 takes the selected
     * paragraphs out of their lists. One undo step. */
    void applyListStyle(int style);

    QTextCursor selectionStartCursor() const;
    QTextCursor selectionEndCursor() const;

    /** Regroups the run of list items that holds @p block. */
    void regroupFrom(QTextBlock block);
    /** Regroups one level, starting with the first item of @p list. */
    void regroupList(QTextList *list);
    void regroupAtCursor();

private:
    static int changeLevelOf(ListRegrouping &plan, int index, int delta);
    static QTextListFormat styled(QTextListFormat format, int style);
    static void setStyle(QTextList *list, int style);
    static void leaveLists(const QTextCursor &cursor);
    static void applyPlan(ListRegrouping &plan, const QTextBlock &block);

    QTextEdit *const editor;
};

#endif

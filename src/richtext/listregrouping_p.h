// Not part of the Scrivane API: how one list operation changes a document's lists.
#ifndef LISTREGROUPING_P_H
#define LISTREGROUPING_P_H

#include <QHash>
#include <QTextBlock>
#include <QTextListFormat>

#include <deque>
#include <vector>

class QTextCursor;
class QTextList;

/**
 * The list structure of a stretch of consecutive paragraphs while one list
 * operation works out its result. The paragraphs are read from the document
 * once, as the operation reaches them; level changes and regroupings change
 * only this record; apply() then makes the document's lists match it, moving
 * only the paragraphs whose list differs and reusing a list wherever most of
 * its paragraphs stay together.
 *
 * The toolkit marks every paragraph of a list for relayout whenever one joins
 * or leaves it, so rebuilding a run of lists paragraph by paragraph costs the
 * square of its length; a change that moves a few paragraphs must not.
 *
 * Paragraphs are named by their distance from the paragraph the record
 * starts at, negative before it.
 */
class ListRegrouping
{
public:
    explicit ListRegrouping(const QTextBlock &origin);

    /** Whether the paragraph @p index exists in the document. */
    bool exists(int index);
    QTextBlock block(int index) { return entry(index).block; }
    bool inList(int index) { return listOf(index) >= 0; }
    /** The level of the list paragraph @p index is in now. */
    int levelOf(int index) { return lists[listOf(index)].format.indent(); }
    /** The format of that list. */
    QTextListFormat formatOf(int index) { return lists[listOf(index)].format; }

    /** Paragraph @p index leaves its list for a new one of its own with @p format. */
    void putInNewList(int index, const QTextListFormat &format);
    /** Paragraph @p index leaves its list and takes block indent 0. */
    void takeOutOfList(int index);

    /** Regroups the run of list items that holds paragraph @p index. */
    void regroupFrom(int index);
    /**
     * Same-level items that no shallower item separates, from paragraph
     * @p first on, go into one new list with the format of the first one's;
     * each deeper run is rebuilt the same way.
     */
    void regroupRun(int first);

    /** Makes the document's lists what this record says; call inside an edit block. */
    void apply();

private:
    struct Entry
    {
        QTextBlock block;
        int original;
        int current;
    };
    struct List
    {
        QTextList *object; // null for a list this record made up
        QTextListFormat format;
    };

    Entry &entry(int index) { return entries[size_t(index + before)]; }
    int listOf(int index) { return entry(index).current; }
    int idOf(QTextList *list);
    int newList(const QTextListFormat &format);
    void read(const QTextBlock &block, bool atFront);

    std::vector<QTextList *> chooseHosts();
    void moveOutRemainders(std::vector<QTextList *> &hosts);
    void moveIn(std::vector<QTextList *> &hosts);
    void leaveLists();

    std::deque<Entry> entries;
    int before = 0;
    std::vector<List> lists;
    QHash<QTextList *, int> ids;
};

#endif

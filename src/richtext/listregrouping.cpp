/*
 * Plans a new grouping of neighbouring paragraphs into lists on a record, then carries it over to
 * the document with few paragraph moves. An entry pairs the list a block is in with the list it is
 * to get, both as ids into one table. Blocks are read on demand, outwards from the origin, which
 * has index 0. The planning methods change only this record; apply() then picks existing lists to
 * reuse, splits off what stays of them, moves paragraphs in and detaches those left without a
 * list.
 */
#include "listregrouping_p.h"

#include <QTextCursor>
#include <QTextList>

#include <algorithm>

ListRegrouping::ListRegrouping(const QTextBlock &origin)
{
    read(origin, false);
}

int ListRegrouping::idOf(QTextList *list)
{
    if (!list)
        return -1;
    const auto found = ids.constFind(list);
    if (found != ids.cend())
        return *found;
    lists.push_back({list, list->format()});
    ids.insert(list, int(lists.size()) - 1);
    return int(lists.size()) - 1;
}

int ListRegrouping::newList(const QTextListFormat &format)
{
    // The null object marks a list that exists only in the plan, until chooseHosts() finds it a
    // host or moveIn() creates it.
    lists.push_back({nullptr, format});
    return int(lists.size()) - 1;
}

void ListRegrouping::read(const QTextBlock &block, bool atFront)
{
    const int list = idOf(block.textList());
    if (atFront) {
        entries.push_front({block, list, list});
        // Counts the entries in front of the origin, so that index 0 still means the origin after
        // the record has grown backwards.
        ++before;
    } else {
        entries.push_back({block, list, list});
    }
}

// Extends the record until it covers the index; false past either end of the document. The
// regrouping loops ask here before they look at a neighbour's entry.
bool ListRegrouping::exists(int index)
{
    while (index < -before) {
        const QTextBlock previous = entries.front().block.previous();
        if (!previous.isValid())
            return false;
        read(previous, true);
    }
    while (index >= int(entries.size()) - before) {
        const QTextBlock next = entries.back().block.next();
        if (!next.isValid())
            return false;
        read(next, false);
    }
    return true;
}

void ListRegrouping::putInNewList(int index, const QTextListFormat &format)
{
    entry(index).current = newList(format);
}

void ListRegrouping::takeOutOfList(int index)
{
    entry(index).current = -1;
}

void ListRegrouping::regroupFrom(int index)
{
    if (!inList(index))
        return;
    const int level = levelOf(index);
    // Stops at a shallower item, a paragraph outside any list or the start of the document.
    while (exists(index - 1) && inList(index - 1) && levelOf(index - 1) >= level)
        --index;
    regroupRun(index);
}

// The rebuilding of a deeper run ends at the first item shallower than it, where
// the run it is nested in carries on: one walk with a stack of the levels in
// rebuilding does what the rebuilding nested level by level would.
void ListRegrouping::regroupRun(int first)
{
    struct Level
    {
        int level;
        int list;
        // Set while the items since the last one at this level have been deeper, so that only the
        // first of them begins a list here.
        bool deeperBefore;
    };
    std::vector<Level> open;
    auto begin = [&](int index) {
        open.push_back({levelOf(index), newList(formatOf(index)), false});
        entry(index).current = open.back().list;
    };
    begin(first);
    // Levels 1, 2, 1 give the first and third items one new list and the second its own. With 1,
    // 3, 2 the last item closes level 3 but begins nothing, since deeperBefore is set at level 1,
    // and keeps its list.
    for (int index = first + 1; exists(index) && inList(index); ++index) {
        const int level = levelOf(index);
        while (!open.empty() && level < open.back().level)
            open.pop_back();
        if (open.empty())
            return;
        Level &top = open.back();
        if (level == top.level) {
            entry(index).current = top.list;
            top.deeperBefore = false;
        } else if (!top.deeperBefore) {
            // Set before begin(), whose push_back may reallocate the stack and invalidate the
            // reference.
            top.deeperBefore = true;
            begin(index);
        }
    }
}

void ListRegrouping::apply()
{
    // The hosts are chosen while the document still matches the record. Remainders go first
    // because they fill in the host that moveIn() uses for items staying in a reused list.
    std::vector<QTextList *> hosts = chooseHosts();
    moveOutRemainders(hosts);
    moveIn(hosts);
    leaveLists();
}

// Which existing list each list of the result reuses: the one that holds most
// of its items, if that moves fewer paragraphs than leaving the list to what
// remains of it. Unlisted results get a new list.
std::vector<QTextList *> ListRegrouping::chooseHosts()
{
    const int count = int(lists.size());
    std::vector<int> movedOut(size_t(count), 0);
    QHash<qint64, int> overlaps;
    for (const Entry &item : entries) {
        if (item.original >= 0 && item.current != item.original)
            ++movedOut[size_t(item.original)];
        // The key packs two ids: with a count of 10, result 7 and existing list 2 give 72, taken
        // apart below by division and remainder.
        if (item.original >= 0 && item.current >= 0 && !lists[size_t(item.current)].object)
            ++overlaps[qint64(item.current) * count + item.original];
    }
    struct Candidate
    {
        int result;
        int existing;
        int benefit;
    };
    std::vector<Candidate> candidates;
    for (auto it = overlaps.cbegin(); it != overlaps.cend(); ++it) {
        const int existing = int(it.key() % count);
        // Items never read count as staying. If 4 of 5 items go to one result, the remainder is 1
        // and the benefit 3: reuse moves one paragraph instead of four.
        const int remainder = lists[size_t(existing)].object->count() - movedOut[size_t(existing)];
        if (it.value() > remainder)
            candidates.push_back({int(it.key() / count), existing, it.value() - remainder});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate &a, const Candidate &b) { return a.benefit > b.benefit; });
    std::vector<QTextList *> hosts(size_t(count), nullptr);
    std::vector<bool> taken(size_t(count), false);
    for (int id = 0; id < count; ++id)
        hosts[size_t(id)] = lists[size_t(id)].object;
    // Greatest benefit first; a list serves one result at most, and a result gets one host at
    // most.
    for (const Candidate &candidate : candidates) {
        if (taken[size_t(candidate.result)] || taken[size_t(candidate.existing)])
            continue;
        taken[size_t(candidate.result)] = taken[size_t(candidate.existing)] = true;
        hosts[size_t(candidate.result)] = lists[size_t(candidate.existing)].object;
        // What stays of the existing list moves to a new one.
        hosts[size_t(candidate.existing)] = nullptr;
    }
    return hosts;
}

// An existing list that a result reuses hands what stays of it to a new list
// with its old format, and takes the result's format.
void ListRegrouping::moveOutRemainders(std::vector<QTextList *> &hosts)
{
    // The entries are consecutive blocks, so a block number minus this one is a position in the
    // record.
    const int firstNumber = entries.front().block.blockNumber();
    for (size_t result = 0; result < lists.size(); ++result) {
        QTextList *host = hosts[result];
        if (lists[result].object || !host)
            continue;
        const int existing = ids.value(host);
        // Collected before anything moves, because moving items out changes the host's count and
        // numbering.
        QList<QTextBlock> remainder;
        for (int i = 0; i < host->count(); ++i) {
            const QTextBlock item = host->item(i);
            const int index = item.blockNumber() - firstNumber;
            if (index < 0 || index >= int(entries.size())
                || entries[size_t(index)].current == existing)
                remainder << item;
        }
        if (!remainder.isEmpty()) {
            QTextList *rest = QTextCursor(remainder.first()).createList(host->format());
            for (qsizetype i = 1; i < remainder.size(); ++i)
                rest->add(remainder.at(i));
            hosts[size_t(existing)] = rest;
        }
        if (host->format() != lists[result].format)
            host->setFormat(lists[result].format);
    }
}

void ListRegrouping::moveIn(std::vector<QTextList *> &made)
{
    for (const Entry &item : entries) {
        if (item.current < 0)
            continue;
        QTextList *&target = made[size_t(item.current)];
        // The first item creates the list and stores it through the reference, so that later items
        // join it.
        if (!target)
            target = QTextCursor(item.block).createList(lists[size_t(item.current)].format);
        else if (item.block.textList() != target)
            target->add(item.block);
    }
}

void ListRegrouping::leaveLists()
{
    for (const Entry &item : entries) {
        if (item.current >= 0 || item.original < 0)
            continue;
        // Starting from the block's own format keeps its other properties, as setBlockFormat()
        // replaces the whole format.
        QTextBlockFormat format = item.block.blockFormat();
        format.setObjectIndex(-1);
        format.setIndent(0);
        QTextCursor(item.block).setBlockFormat(format);
    }
}

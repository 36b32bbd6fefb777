#include "tylfindbareditor_p.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

namespace
{
using BlockPlace = TylFindBarEditor::BlockPlace;

// Only its own subclasses may ask a plain text editor which block it shows
// first and where.
struct PlainTextEditAccess : QPlainTextEdit
{
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;
};

QPointF contentOffset(const QPlainTextEdit *edit)
{
    constexpr auto offset = &PlainTextEditAccess::contentOffset;
    return (edit->*offset)();
}

QTextBlock firstVisibleBlock(const QPlainTextEdit *edit)
{
    constexpr auto first = &PlainTextEditAccess::firstVisibleBlock;
    return (edit->*first)();
}

// The lines of a long paragraph are many: they are looked up by halving.
void placeLines(BlockPlace &place, const QRectF &area)
{
    const QTextLayout *layout = place.block.layout();
    const int count = layout ? layout->lineCount() : 0;
    const qreal top = area.top() - place.origin.y();
    const qreal bottom = area.bottom() - place.origin.y();
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        const QTextLine line = layout->lineAt(middle);
        if (line.y() + line.height() < top)
            low = middle + 1;
        else
            high = middle;
    }
    place.firstLine = low;
    place.lastLine = low - 1;
    while (place.lastLine + 1 < count && layout->lineAt(place.lastLine + 1).y() <= bottom)
        ++place.lastLine;
}

void addPlace(std::vector<BlockPlace> &places, const QTextBlock &block, const QPointF &origin,
              const QRectF &area)
{
    BlockPlace place{block, origin};
    placeLines(place, area);
    if (place.lastLine >= place.firstLine)
        places.push_back(place);
}
}

qsizetype TylFindBarEditor::BlockPlace::start() const
{
    return block.position() + block.layout()->lineAt(firstLine).textStart();
}

qsizetype TylFindBarEditor::BlockPlace::end() const
{
    const QTextLine line = block.layout()->lineAt(lastLine);
    // The last line ends with the block's separator.
    if (lastLine == block.layout()->lineCount() - 1)
        return block.position() + block.length();
    return block.position() + line.textStart() + line.textLength();
}

// A rich text editor lays its text out in document coordinates; its
// scroll bars say which part the viewport shows.
std::vector<BlockPlace> TylFindBarEditor::blocksOf(const QTextEdit *edit, const QRect &area)
{
    QTextDocument *document = edit->document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const QScrollBar *horizontal = edit->horizontalScrollBar();
    const QPointF scroll(edit->isRightToLeft() ? horizontal->maximum() - horizontal->value()
                                               : horizontal->value(),
                         edit->verticalScrollBar()->value());
    const QRectF shown = QRectF(area).translated(scroll);
    // Above the first line, while the layout is still under way, a hit may
    // land anywhere.
    const qreal textTop = layout->blockBoundingRect(document->begin()).top();
    const int first =
        layout->hitTest(QPointF(shown.left(), std::max(shown.top(), textTop)), Qt::FuzzyHit);
    const int last =
        layout->hitTest(QPointF(shown.right(), std::max(shown.bottom(), textTop)), Qt::FuzzyHit);
    if (first < 0 || last < 0)
        return {};
    std::vector<BlockPlace> places;
    const QTextBlock end = document->findBlock(std::max(first, last)).next();
    for (QTextBlock block = document->findBlock(std::min(first, last));
         block.isValid() && block != end; block = block.next()) {
        if (!block.isVisible())
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.bottom() >= shown.top() && rect.top() <= shown.bottom())
            addPlace(places, block, rect.topLeft() - scroll, area);
    }
    return places;
}

// A plain text editor lays out its blocks on their own and stacks them from
// the first one it shows, as it paints them.
std::vector<BlockPlace> TylFindBarEditor::blocksOf(const QPlainTextEdit *edit, const QRect &area)
{
    const QAbstractTextDocumentLayout *layout = edit->document()->documentLayout();
    std::vector<BlockPlace> places;
    QPointF offset = contentOffset(edit);
    for (QTextBlock block = firstVisibleBlock(edit); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block).translated(offset);
        if (block.isVisible() && rect.bottom() >= area.top() && rect.top() <= area.bottom())
            addPlace(places, block, offset + block.layout()->position(), area);
        offset.ry() += rect.height();
        if (offset.y() > area.bottom())
            break;
    }
    return places;
}

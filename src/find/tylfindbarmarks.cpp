#include "tylfindbarmarks_p.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include <algorithm>

namespace
{
using BlockPlace = TylFindBarEditor::BlockPlace;

// All the scripts written from right to left, and the controls that turn
// the direction, lie above U+0590: below it the x of a position is enough.
bool isSimpleLeftToRight(const QTextBlock &block)
{
    if (block.textDirection() == Qt::RightToLeft)
        return false;
    const QString text = block.text();
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x0590; });
}

bool reaches(const TylMatchSpan &span, qsizetype start, qsizetype end)
{
    return span.length > 0 && span.start < end && span.end() > start;
}

void addText(const QTextLine &line, const QPointF &origin, bool leftToRight, int from, int to,
             std::vector<QRectF> &out)
{
    if (leftToRight) {
        const qreal x1 = line.cursorToX(from);
        const qreal x2 = line.cursorToX(to);
        out.emplace_back(origin.x() + std::min(x1, x2), origin.y() + line.y(), std::abs(x2 - x1),
                         line.height());
        return;
    }
    // Text in both directions may place one range in several pieces.
    for (const QGlyphRun &run : line.glyphRuns(from, to - from))
        out.push_back(run.boundingRect().translated(origin));
}

// A match that runs on into the next block covers the end of the line, as a
// selection does: the width of a space after the text.
void addSeparator(const QTextBlock &block, const QTextLine &line, const QPointF &origin,
                  std::vector<QRectF> &out)
{
    const qreal x = line.cursorToX(block.length() - 1);
    const qreal width = QFontMetricsF(block.layout()->font()).horizontalAdvance(QLatin1Char(' '));
    const qreal left = block.textDirection() == Qt::RightToLeft ? x - width : x;
    out.emplace_back(origin.x() + left, origin.y() + line.y(), width, line.height());
}
}

void TylFindBarMarks::measure(const std::vector<BlockPlace> &places,
                              const std::vector<TylMatchSpan> &spans, const TylMatchSpan &current,
                              const TylMatchSpan &range)
{
    size_t first = 0;
    for (const BlockPlace &place : places) {
        const qsizetype start = place.start();
        const qsizetype end = place.end();
        const bool hasRange = reaches(range, start, end);
        // Sorted by start, the spans behind are done with: none reaches a later block.
        while (first < spans.size() && spans[first].end() <= start)
            ++first;
        if (!hasRange && (first == spans.size() || spans[first].start >= end))
            continue;
        const bool leftToRight = isSimpleLeftToRight(place.block);
        if (hasRange)
            add(place, leftToRight, range, m_range);
        for (size_t i = first; i < spans.size() && spans[i].start < end; ++i) {
            if (reaches(spans[i], start, end))
                add(place, leftToRight, spans[i], spans[i] == current ? m_current : m_matches);
        }
    }
}

void TylFindBarMarks::add(const BlockPlace &place, bool leftToRight, const TylMatchSpan &span,
                          std::vector<QRectF> &out) const
{
    const QTextBlock &block = place.block;
    const QTextLayout *layout = block.layout();
    const qsizetype position = block.position();
    const int textLength = block.length() - 1;
    const int from = int(std::clamp<qsizetype>(span.start - position, 0, textLength));
    const int to = int(std::clamp<qsizetype>(span.end() - position, 0, textLength));
    const bool separator = span.end() > position + textLength;
    for (int i = place.firstLine; i <= place.lastLine; ++i) {
        const QTextLine line = layout->lineAt(i);
        const int start = std::max(from, line.textStart());
        const int end = std::min(to, line.textStart() + line.textLength());
        if (start < end)
            addText(line, place.origin, leftToRight, start, end, out);
        if (separator && i == layout->lineCount() - 1)
            addSeparator(block, line, place.origin, out);
    }
}

void TylFindBarMarks::paint(QPainter *painter, const QPalette &palette) const
{
    QColor rangeColor = palette.color(QPalette::Highlight);
    rangeColor.setAlpha(40);
    for (const QRectF &rect : m_range)
        painter->fillRect(rect, rangeColor);
    // Multiplied, a light marker leaves dark text as it was and colours only
    // the paper; on dark paper a screened dark one does the same.
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    const bool blends = painter->paintEngine()->hasFeature(QPaintEngine::BlendModes);
    QColor marker = dark ? QColor(120, 90, 0) : QColor(255, 226, 102);
    if (blends)
        painter->setCompositionMode(dark ? QPainter::CompositionMode_Screen
                                         : QPainter::CompositionMode_Multiply);
    else
        marker.setAlpha(110);
    for (const QRectF &rect : m_matches)
        painter->fillRect(rect, marker);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The current match is the editor's selection: a frame keeps it in sight.
    QPen frame(QColor(255, 150, 40), 2);
    frame.setJoinStyle(Qt::MiterJoin);
    painter->setPen(frame);
    painter->setBrush(Qt::NoBrush);
    for (const QRectF &rect : m_current)
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
}

/*
 * Draws widget icons as vector shapes, in coordinates that fit a box of 32 by 32 units. Each icon
 * function builds its picture back to front from shared helpers, which paint straight onto the
 * painter they are given. The helpers leave their pen, and some their brush, set on it, so code
 * that draws an ellipse directly sets both first.
 */
#include "tyldesignericons.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
const QColor outline(0x4d, 0x4d, 0x4d);
const QColor paper(Qt::white);
const QColor text(0x8c, 0x8c, 0x8c);
const QColor ink(0x23, 0x26, 0x29);
const QColor accent(0x3d, 0xae, 0xe9);
const QColor misspelt(0xda, 0x44, 0x53);
const QColor bar(0xdf, 0xe1, 0xe3);

void box(QPainter &painter, const QRectF &rect, const QColor &fill)
{
    painter.setPen(QPen(outline, 1.25));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, 2, 2);
}

void line(QPainter &painter, const QColor &color, qreal width, QPointF from, QPointF to)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

void triangle(QPainter &painter, QPointF a, QPointF b, QPointF c)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    painter.drawPolygon(QPolygonF({a, b, c}));
}

// A zigzag with a point every 2 units, alternately 1.5 below y and on it. From 9 to 18 at y 15 the
// points are (10, 16.5), (12, 15) and so on to (18, 16.5); the last one may pass right by less
// than 1.
void wavyUnderline(QPainter &painter, qreal left, qreal right, qreal y)
{
    QPainterPath wave(QPointF(left, y));
    for (qreal x = left; x < right; x += 2)
        wave.lineTo(x + 1, (int(x - left) / 2) % 2 ? y : y + 1.5);
    painter.setPen(QPen(misspelt, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
}

// A page of rich text: a heading, a link and a bulleted list, from the top edge of the page on.
void richPage(QPainter &painter, qreal top)
{
    // The bottom edge stays at 29 whatever top is.
    box(painter, QRectF(5, top, 22, 29 - top), paper);
    line(painter, ink, 2.5, {9, top + 4}, {20, top + 4});
    line(painter, accent, 1.5, {9, top + 8.5}, {23, top + 8.5});
    // The room left decides the number of bullets: top 3 gives rows at 16, 20.5 and 25, top 10.5
    // only one at 23.5.
    for (qreal y = top + 13; y < 27; y += 4.5) {
        // Needed in each round, as line() below leaves its own pen set.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(9.5, y), 1.2, 1.2);
        line(painter, text, 1.5, {12.5, y}, {22, y});
    }
}

void field(QPainter &painter)
{
    box(painter, QRectF(2, 8, 28, 16), paper);
    // Parts off the right end, where callers put their arrows between 23 and 28.5.
    line(painter, outline, 1, {21.5, 9}, {21.5, 23});
}
}

void TylDesignerIcons::textEdit(QPainter &painter)
{
    box(painter, QRectF(5, 3, 22, 26), paper);
    const QLineF lines[] = {
        {9, 8.5, 23, 8.5}, {9, 13, 18, 13}, {9, 19.5, 22, 19.5}, {9, 24, 15, 24}};
    for (const QLineF &l : lines)
        line(painter, text, 2, l.p1(), l.p2());
    wavyUnderline(painter, 9, 18, 15);
}

void TylDesignerIcons::richTextEdit(QPainter &painter)
{
    richPage(painter, 3);
}

void TylDesignerIcons::richTextWidget(QPainter &painter)
{
    box(painter, QRectF(2, 1.5, 28, 7), bar);
    // Four marks, starting at x 5, 11, 17 and 23.
    for (qreal x = 5; x < 26; x += 6)
        line(painter, ink, 2.5, {x, 5}, {x + 2, 5});
    richPage(painter, 10.5);
}

void TylDesignerIcons::pluralHandlingSpinBox(QPainter &painter)
{
    field(painter);
    line(painter, ink, 2, {7, 12}, {7, 20});
    line(painter, text, 2, {11, 18}, {18, 18});
    // The two arrows mirror each other about y 16, the middle of the field.
    triangle(painter, {23, 14.5}, {28.5, 14.5}, {25.75, 11});
    triangle(painter, {23, 17.5}, {28.5, 17.5}, {25.75, 21});
}

void TylDesignerIcons::historyComboBox(QPainter &painter)
{
    field(painter);
    painter.setPen(QPen(accent, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(9, 16), 4.5, 4.5);
    line(painter, accent, 1.5, {9, 16}, {9, 13});
    line(painter, accent, 1.5, {9, 16}, {11, 17});
    line(painter, text, 2, {15.5, 16}, {19, 16});
    triangle(painter, {23, 14}, {28.5, 14}, {25.75, 18});
}

void TylDesignerIcons::findBar(QPainter &painter)
{
    box(painter, QRectF(1, 9, 30, 14), bar);
    painter.setPen(QPen(accent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(7.5, 15), 3.5, 3.5);
    line(painter, accent, 2.5, {10, 17.5}, {12.5, 20});
    box(painter, QRectF(15, 12, 13, 8), paper);
    line(painter, text, 1.5, {17.5, 16}, {23, 16});
}

// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLFINDBARMARKS_P_H
#define TYLFINDBARMARKS_P_H

#include "tylfindbareditor_p.h"
#include "tylmatchwalker_p.h"

#include <QRectF>

#include <vector>

class QPainter;
class QPalette;

/**
 * The find bar's highlights in a part of an editor's viewport: the
 * rectangles of the matches, of the current one and of the range searched
 * in, measured on the editor's own line layout and painted over the text it
 * has drawn. They are no part of the document, so nothing else that marks
 * the text (selections, formats) is changed by them.
 */
class TylFindBarMarks
{
public:
    /**
     * Measures the marks in @p places: @p spans in the order of their
     * starts, none empty; among them @p current, which is framed instead of
     * filled; and @p range, the range searched in (empty for none).
     */
    void measure(const std::vector<TylFindBarEditor::BlockPlace> &places,
                 const std::vector<TylMatchSpan> &spans, const TylMatchSpan &current,
                 const TylMatchSpan &range);
    bool isEmpty() const { return m_range.empty() && m_matches.empty() && m_current.empty(); }
    /** Paints the marks over the text, in colours that suit the editor's @p palette. */
    void paint(QPainter *painter, const QPalette &palette) const;

private:
    void add(const TylFindBarEditor::BlockPlace &place, bool leftToRight, const TylMatchSpan &span,
             std::vector<QRectF> &out) const;

    std::vector<QRectF> m_range;
    std::vector<QRectF> m_matches;
    std::vector<QRectF> m_current;
};

#endif

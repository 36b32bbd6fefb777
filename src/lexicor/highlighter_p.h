// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_HIGHLIGHTER_P_H
#define LEXICOR_HIGHLIGHTER_P_H

#include "highlighter.h"
#include "speller.h"
#include "wordtokenizer_p.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextLayout>

#include <vector>

namespace Lexicor
{
class SpellCheckDecorator;

class HighlighterPrivate
{
public:
    HighlighterPrivate(Highlighter *owner, const QColor &color);

    void attach(QTextDocument *document);
    bool isCheckable(const QString &blockText) const;
    QList<WordRange> misspelledWords(const QString &blockText) const;
    QList<QTextLayout::FormatRange> marks(const QList<WordRange> &words) const;
    void highlightWholeDocument();

    Highlighter *const owner;
    QPointer<SpellCheckDecorator> decorator;
    Speller speller;
    QTextCharFormat misspelledFormat;
    bool active = true;
    bool suppressed = false;
    bool wholePassPending = false;
    // During a whole pass, the marks it found for every block, applied as
    // the base class highlights the blocks that changed.
    const std::vector<QList<WordRange>> *passMarks = nullptr;
};
}

#endif

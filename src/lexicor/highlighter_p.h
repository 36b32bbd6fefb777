// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_HIGHLIGHTER_P_H
#define LEXICOR_HIGHLIGHTER_P_H

#include "highlighter.h"
#include "speller.h"

#include <QPointer>
#include <QTextCharFormat>

namespace Lexicor
{
class SpellCheckDecorator;

class HighlighterPrivate
{
public:
    HighlighterPrivate(Highlighter *owner, const QColor &color);

    void attach(QTextDocument *document);
    bool isCheckable(const QString &blockText) const;
    void highlightWholeDocument();

    Highlighter *const owner;
    QPointer<SpellCheckDecorator> decorator;
    Speller speller;
    QTextCharFormat misspelledFormat;
    bool active = true;
    bool suppressed = false;
    bool wholePassPending = false;
};
}

#endif

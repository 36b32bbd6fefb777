/*
 * Ties a highlighter to a text edit and filters the edit's events, letting them all through. The
 * decorator is a child of the edit and is deleted with it.
 */
#include "spellcheckdecorator.h"
#include "highlighter.h"

#include <QPointer>
#include <QTextEdit>

namespace Lexicor
{
class SpellCheckDecoratorPrivate
{
public:
    SpellCheckDecoratorPrivate(SpellCheckDecorator *owner, QTextEdit *edit)
        : owner(owner)
        , edit(edit)
    { }

    SpellCheckDecorator *const owner;
    QPointer<QTextEdit> edit;
    // Not owned: null until one is set, and null again once that highlighter is deleted.
    QPointer<Highlighter> highlighter;
};

SpellCheckDecorator::SpellCheckDecorator(QTextEdit *edit)
    : QObject(edit)
    , d(std::make_unique<SpellCheckDecoratorPrivate>(this, edit))
{
    if (!edit)
        return;
    edit->installEventFilter(this);
    // A scroll area's mouse and paint events go to its viewport, so a filter on the edit alone
    // would miss them.
    edit->viewport()->installEventFilter(this);
}

SpellCheckDecorator::~SpellCheckDecorator() = default;

Highlighter *SpellCheckDecorator::highlighter() const
{
    return d->highlighter;
}

void SpellCheckDecorator::setHighlighter(Highlighter *highlighter)
{
    d->highlighter = highlighter;
}

bool SpellCheckDecorator::isBlockSpellCheckable(const QString &blockText)
{
    Q_UNUSED(blockText);
    return true;
}

bool SpellCheckDecorator::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}
}

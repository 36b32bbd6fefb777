/*
 * Puts spelling entries into a text editor's own context menu and ties the editor to one
 * highlighter. An event filter on the editor and its viewport sees the context menu event before
 * the editor does, and noteContextMenu() looks up the word there and sets menuPending. When the
 * editor's menu is then polished as a child, addEntries() fills it in. word and wordStart carry
 * the result from the lookup to the menu actions, where replaceWord() compares them with the text
 * again before it edits.
 */
#include "spellcheckdecorator.h"
#include "highlighter.h"
#include "highlighter_p.h"
#include "i18n_p.h"
#include "spellcheckdecorator_p.h"
#include "wordtokenizer_p.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace Lexicor
{
namespace
{
constexpr int MaxSuggestions = 10;
}

SpellCheckDecoratorPrivate::SpellCheckDecoratorPrivate(SpellCheckDecorator *owner, QTextEdit *edit)
    : owner(owner)
    , edit(edit)
{ }

// A decorator used on its own checks with a highlighter of its own; one
// handed over before the event loop runs saves making it.
void SpellCheckDecoratorPrivate::makeOwnHighlighter()
{
    if (highlighterGiven || highlighter || !edit)
        return;
    // Parented to the decorator, so it is destroyed along with it if no other highlighter replaces
    // it earlier.
    auto *own = new Highlighter(edit);
    own->setParent(owner);
    owner->setHighlighter(own);
    ownHighlighter = own;
}

// Gives the position in viewport coordinates, which cursorForPosition() expects. A menu opened by
// key belongs to the text cursor, wherever the mouse is; an event sent to the editor itself is
// mapped, as its origin differs from the viewport's by frame and margins.
QPoint SpellCheckDecoratorPrivate::viewportPosition(QObject *watched,
                                                    QContextMenuEvent *event) const
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        return edit->cursorRect().center();
    if (watched == edit->viewport())
        return event->pos();
    return edit->viewport()->mapFrom(edit, event->pos());
}

void SpellCheckDecoratorPrivate::noteContextMenu(QObject *watched, QContextMenuEvent *event)
{
    // Cleared before the checks, so that an early return cannot leave an earlier request standing.
    menuPending = false;
    if (!edit || edit->isReadOnly() || !highlighter || !highlighter->isActive())
        return;
    if (!findMisspelledWordAt(viewportPosition(watched, event)))
        return;
    menuPending = true;
    // The editor builds its menu while this event is delivered; a menu
    // that never comes must not pick up the entries later.
    QTimer::singleShot(0, owner, [this] { menuPending = false; });
}

bool SpellCheckDecoratorPrivate::findMisspelledWordAt(const QPoint &viewportPos)
{
    const QTextCursor cursor = edit->cursorForPosition(viewportPos);
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    if (!owner->isBlockSpellCheckable(text))
        return false;
    const int offset = cursor.position() - block.position();
    for (const WordRange &range : checkableWords(text)) {
        // Both ends count as inside: a word at 4 of length 3 is hit by offsets 4 to 7, so a cursor
        // right behind its last letter still finds it. The first range that is hit decides.
        if (offset < range.start || offset > range.start + range.length)
            continue;
        word = text.mid(range.start, range.length);
        // Block offsets become document positions here, as replaceWord() needs them. word and
        // wordStart are set even when the word turns out to be correct; only the return value
        // tells.
        wordStart = block.position() + range.start;
        return highlighter->isWordMisspelled(word);
    }
    return false;
}

void SpellCheckDecoratorPrivate::addEntries(QMenu *menu)
{
    menuPending = false;
    // Null for an empty menu, in which case the inserts below append. Inserting each entry before
    // this same action keeps them in order: suggestions, separator, Ignore, Add to Dictionary,
    // separator, then the editor's own actions.
    QAction *first = menu->actions().value(0);
    const QStringList suggestions = highlighter->suggestionsForWord(word, MaxSuggestions);
    for (const QString &suggestion : suggestions) {
        QAction *entry = new QAction(suggestion, menu);
        QObject::connect(entry, &QAction::triggered, owner,
                         [this, suggestion] { replaceWord(suggestion); });
        menu->insertAction(first, entry);
    }
    if (suggestions.isEmpty()) {
        QAction *none = new QAction(i18nc("@item:inmenu", "No suggestions"), menu);
        none->setEnabled(false);
        menu->insertAction(first, none);
    }
    menu->insertSeparator(first);
    QAction *ignore = new QAction(i18nc("@action:inmenu", "Ignore"), menu);
    // The action keeps its own copy of the word, since the next lookup overwrites the member. With
    // owner as context, the connection ends when the decorator is destroyed.
    QObject::connect(ignore, &QAction::triggered, owner,
                     [this, w = word] { highlighter->ignoreWord(w); });
    menu->insertAction(first, ignore);
    QAction *add = new QAction(i18nc("@action:inmenu", "Add to Dictionary"), menu);
    QObject::connect(add, &QAction::triggered, owner,
                     [this, w = word] { highlighter->addWordToDictionary(w); });
    menu->insertAction(first, add);
    if (first)
        menu->insertSeparator(first);
}

void SpellCheckDecoratorPrivate::replaceWord(const QString &replacement)
{
    if (!edit)
        return;
    QTextCursor cursor(edit->document());
    cursor.setPosition(wordStart);
    cursor.setPosition(wordStart + int(word.size()), QTextCursor::KeepAnchor);
    // The text may have changed while the menu was open.
    if (cursor.selectedText() != word)
        return;
    // Inserting over the selection removes the old word and adds the new one; the edit block makes
    // both a single undo step.
    cursor.beginEditBlock();
    cursor.insertText(replacement);
    cursor.endEditBlock();
}

SpellCheckDecorator::SpellCheckDecorator(QTextEdit *edit)
    : QObject(edit)
    , d(std::make_unique<SpellCheckDecoratorPrivate>(this, edit))
{
    if (!edit)
        return;
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
    // Delayed so that the caller can still hand over a highlighter after construction; with this
    // as context, the call is dropped if the decorator is destroyed first.
    QTimer::singleShot(0, this, [this] { d->makeOwnHighlighter(); });
}

SpellCheckDecorator::~SpellCheckDecorator() = default;

Highlighter *SpellCheckDecorator::highlighter() const
{
    return d->highlighter;
}

void SpellCheckDecorator::setHighlighter(Highlighter *highlighter)
{
    // Set for a null argument too, so setHighlighter(nullptr) also keeps makeOwnHighlighter() from
    // making one.
    d->highlighterGiven = true;
    // The old highlighter is detached before it may be deleted below, and so no longer points back
    // here.
    if (d->highlighter)
        d->highlighter->d->decorator = nullptr;
    // At most one highlighter: one of its own making goes when another comes.
    if (d->ownHighlighter && d->ownHighlighter != highlighter)
        delete d->ownHighlighter;
    d->highlighter = highlighter;
    if (highlighter)
        highlighter->d->decorator = this;
}

// findMisspelledWordAt() asks this too, so an override that returns false also keeps the spelling
// entries out of the menu over that block.
bool SpellCheckDecorator::isBlockSpellCheckable(const QString &blockText)
{
    Q_UNUSED(blockText);
    return true;
}

bool SpellCheckDecorator::eventFilter(QObject *watched, QEvent *event)
{
    // Checked first: other events also arrive while the editor is destroyed.
    const QEvent::Type type = event->type();
    if (type != QEvent::ContextMenu && type != QEvent::ChildPolished)
        return QObject::eventFilter(watched, event);
    if (!d->edit || (watched != d->edit && watched != d->edit->viewport()))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ContextMenu) {
        d->noteContextMenu(watched, static_cast<QContextMenuEvent *>(event));
    } else if (d->menuPending) {
        // ChildPolished is used because the child is fully constructed by then; at ChildAdded the
        // cast to QMenu could still fail. The event is passed on either way, so the editor handles
        // it as usual.
        if (auto *menu = qobject_cast<QMenu *>(static_cast<QChildEvent *>(event)->child()))
            d->addEntries(menu);
    }
    return QObject::eventFilter(watched, event);
}
}

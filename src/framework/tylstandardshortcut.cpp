/*
 * Keeps a process-wide table of key bindings, one entry per operation, filled from the platform on
 * demand. shortcut() looks an entry up the first time it is needed and then serves it from the
 * table, while setShortcut() overrides it and resetShortcut() empties it for a new lookup.
 * defaultShortcut() bypasses the table and works from bindingOf() alone. The table has no lock, so
 * its users must not call in from several threads at once.
 */
#include "tylstandardshortcut.h"

#include <QGuiApplication>

#include <array>

namespace
{
using Id = TylStandardShortcut::StandardShortcut;

// The two sources of a default binding, tried in this order: Qt's platform lookup for standardKey,
// then fallback. UnknownKey as standardKey skips the platform lookup.
struct Binding
{
    QKeySequence::StandardKey standardKey;
    QKeyCombination fallback;
};

// Qt's standard key for each operation where it has one; the fallback serves
// where the platform binds nothing. PasteSelection has no platform binding,
// and Shift+Insert is already one of Paste's, so it gets Ctrl+Shift+Insert.
Binding bindingOf(Id id)
{
    switch (id) {
    case Id::Undo:
        return {QKeySequence::Undo, Qt::CTRL | Qt::Key_Z};
    case Id::Redo:
        return {QKeySequence::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z};
    case Id::Copy:
        return {QKeySequence::Copy, Qt::CTRL | Qt::Key_C};
    case Id::Cut:
        return {QKeySequence::Cut, Qt::CTRL | Qt::Key_X};
    case Id::Paste:
        return {QKeySequence::Paste, Qt::CTRL | Qt::Key_V};
    case Id::PasteSelection:
        return {QKeySequence::UnknownKey, Qt::CTRL | Qt::SHIFT | Qt::Key_Insert};
    case Id::Find:
        return {QKeySequence::Find, Qt::CTRL | Qt::Key_F};
    case Id::FindNext:
        // A key without a modifier has to be wrapped explicitly, whereas joining a modifier and a
        // key with | already yields a QKeyCombination.
        return {QKeySequence::FindNext, QKeyCombination(Qt::Key_F3)};
    case Id::FindPrev:
        return {QKeySequence::FindPrevious, Qt::SHIFT | Qt::Key_F3};
    case Id::Replace:
        return {QKeySequence::Replace, Qt::CTRL | Qt::Key_R};
    case Id::DeleteWordBack:
        return {QKeySequence::DeleteStartOfWord, Qt::CTRL | Qt::Key_Backspace};
    case Id::DeleteWordForward:
        return {QKeySequence::DeleteEndOfWord, Qt::CTRL | Qt::Key_Delete};
    case Id::BackwardWord:
        return {QKeySequence::MoveToPreviousWord, Qt::CTRL | Qt::Key_Left};
    case Id::ForwardWord:
        return {QKeySequence::MoveToNextWord, Qt::CTRL | Qt::Key_Right};
    case Id::Next:
        return {QKeySequence::MoveToNextPage, QKeyCombination(Qt::Key_PageDown)};
    case Id::Prior:
        return {QKeySequence::MoveToPreviousPage, QKeyCombination(Qt::Key_PageUp)};
    case Id::Begin:
        return {QKeySequence::MoveToStartOfDocument, Qt::CTRL | Qt::Key_Home};
    case Id::End:
        return {QKeySequence::MoveToEndOfDocument, Qt::CTRL | Qt::Key_End};
    case Id::BeginningOfLine:
        return {QKeySequence::MoveToStartOfLine, QKeyCombination(Qt::Key_Home)};
    case Id::EndOfLine:
        return {QKeySequence::MoveToEndOfLine, QKeyCombination(Qt::Key_End)};
    case Id::Open:
        return {QKeySequence::Open, Qt::CTRL | Qt::Key_O};
    case Id::New:
        return {QKeySequence::New, Qt::CTRL | Qt::Key_N};
    case Id::Close:
        return {QKeySequence::Close, Qt::CTRL | Qt::Key_W};
    case Id::Save:
        return {QKeySequence::Save, Qt::CTRL | Qt::Key_S};
    // A generic X11 desktop binds neither Save As nor Quit.
    case Id::SaveAs:
        return {QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S};
    case Id::Quit:
        return {QKeySequence::Quit, Qt::CTRL | Qt::Key_Q};
    case Id::SelectAll:
        return {QKeySequence::SelectAll, Qt::CTRL | Qt::Key_A};
    default:
        return {QKeySequence::UnknownKey, QKeyCombination()};
    }
}

// Both ends are excluded: AccelNone is 0 and StandardShortcutCount is one past the last operation.
// An id that passes is therefore a valid index into entries().
bool isValid(Id id)
{
    return id > Id::AccelNone && id < Id::StandardShortcutCount;
}

// The state of one operation. With both flags false, shortcut() asks the platform again; known
// marks keys looked up while the application existed, and custom marks keys given by
// setShortcut(), which win even when the list is empty.
struct Entry
{
    QList<QKeySequence> keys;
    bool known = false;
    bool custom = false;
};

// A local static is built on first use, so the table is ready even for a call made while other
// static objects are being initialised. The slot of AccelNone stays unused, which lets an id serve
// directly as the index.
std::array<Entry, Id::StandardShortcutCount> &entries()
{
    static std::array<Entry, Id::StandardShortcutCount> table;
    return table;
}
}

QList<QKeySequence> TylStandardShortcut::defaultShortcut(StandardShortcut id)
{
    const Binding binding = bindingOf(id);
    QList<QKeySequence> keys;
    if (binding.standardKey != QKeySequence::UnknownKey)
        keys = QKeySequence::keyBindings(binding.standardKey);
    // The platform's answer wins whole; the fallback is not added to it. FindNext, for instance,
    // gets F3 from here only if keyBindings() returned nothing for it.
    if (keys.isEmpty() && binding.fallback.toCombined() != 0)
        keys.append(QKeySequence(binding.fallback));
    return keys;
}

// Returns a reference into the table, so a later setShortcut() or resetShortcut() of the same id
// changes what the caller sees through it. Copy the list to keep a snapshot.
const QList<QKeySequence> &TylStandardShortcut::shortcut(StandardShortcut id)
{
    // An invalid id needs a list that outlives the call, as the result is a reference.
    static const QList<QKeySequence> none;
    if (!isValid(id))
        return none;
    Entry &entry = entries()[id];
    // Testing custom as well keeps an application's own keys from being overwritten by the
    // defaults, including an empty list that unbinds the operation.
    if (!entry.known && !entry.custom) {
        entry.keys = defaultShortcut(id);
        // The platform's bindings are only known once the application exists.
        entry.known = qGuiApp != nullptr;
    }
    return entry.keys;
}

void TylStandardShortcut::setShortcut(StandardShortcut id, const QList<QKeySequence> &keys)
{
    if (!isValid(id))
        return;
    Entry &entry = entries()[id];
    entry.keys = keys;
    // Setting custom is enough to stop the lookup in shortcut(), whatever known says.
    entry.custom = true;
}

void TylStandardShortcut::resetShortcut(StandardShortcut id)
{
    if (!isValid(id))
        return;
    // A fresh entry clears both flags, so the next shortcut() looks the binding up again. Until
    // then, a reference obtained earlier shows an empty list.
    entries()[id] = Entry();
}

// Defines one named accessor. The bare enumerator passed as id resolves because the body of a
// function defined by its qualified name is looked up in that namespace.
#define TYL_STANDARD_SHORTCUT(function, id) \
    const QList<QKeySequence> &TylStandardShortcut::function() \
    { \
        return shortcut(id); \
    }

TYL_STANDARD_SHORTCUT(undo, Undo)
TYL_STANDARD_SHORTCUT(redo, Redo)
TYL_STANDARD_SHORTCUT(copy, Copy)
TYL_STANDARD_SHORTCUT(cut, Cut)
TYL_STANDARD_SHORTCUT(paste, Paste)
TYL_STANDARD_SHORTCUT(pasteSelection, PasteSelection)
TYL_STANDARD_SHORTCUT(find, Find)
TYL_STANDARD_SHORTCUT(findNext, FindNext)
TYL_STANDARD_SHORTCUT(findPrev, FindPrev)
TYL_STANDARD_SHORTCUT(replace, Replace)
TYL_STANDARD_SHORTCUT(deleteWordBack, DeleteWordBack)
TYL_STANDARD_SHORTCUT(deleteWordForward, DeleteWordForward)
TYL_STANDARD_SHORTCUT(backwardWord, BackwardWord)
TYL_STANDARD_SHORTCUT(forwardWord, ForwardWord)
TYL_STANDARD_SHORTCUT(next, Next)
TYL_STANDARD_SHORTCUT(prior, Prior)
TYL_STANDARD_SHORTCUT(begin, Begin)
TYL_STANDARD_SHORTCUT(end, End)
TYL_STANDARD_SHORTCUT(beginningOfLine, BeginningOfLine)
TYL_STANDARD_SHORTCUT(endOfLine, EndOfLine)
TYL_STANDARD_SHORTCUT(open, Open)
TYL_STANDARD_SHORTCUT(openNew, New)
TYL_STANDARD_SHORTCUT(close, Close)
TYL_STANDARD_SHORTCUT(save, Save)
TYL_STANDARD_SHORTCUT(saveAs, SaveAs)
TYL_STANDARD_SHORTCUT(quit, Quit)
TYL_STANDARD_SHORTCUT(selectAll, SelectAll)

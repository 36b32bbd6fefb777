/*
 * Runs an incremental search over an editor's text and drives the bar's status, highlights and
 * replacements from it. restart() begins a search over a plain copy of the document, and
 * runSlice() carries it on in short slices by timer until the count is whole. The editor's
 * selection is the one record of the current match: select() sets it and currentPlace() looks it
 * up among the matches. An edit of the document first moves the range and the shown highlights,
 * then updates the copy, and leaves the restart to the next slice. Positions are the document's,
 * except in the folded text searched when accents are ignored, which the folding maps back.
 */
#include "tylfindbar_p.h"

#include "scrivanei18n_p.h"

#include "tylfind.h"
#include "tylhistorycombobox.h"
#include "tylreplace.h"
#include "tylreplace_p.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QToolButton>

namespace
{
// The slice run at once after a key: short, as a slice may have run just before.
constexpr int FirstSliceMilliseconds = 4;
// While counting, the count shown changes no more often than this.
constexpr int StatusIntervalMilliseconds = 100;
// A longer selection is not taken as the pattern.
constexpr int SeedLength = 200;

// Formats with the user's locale, so that 1204 reads "1,204" in an English one.
QString number(qsizetype n)
{
    return QLocale().toString(qlonglong(n));
}

// QTextCursor::selectedText() gives paragraph breaks as U+2029 and not as a newline, so both
// Unicode separators are tested beside '\n'.
bool isOneLine(const QString &text)
{
    return !text.contains(QChar::ParagraphSeparator) && !text.contains(QChar::LineSeparator)
        && !text.contains(QLatin1Char('\n'));
}
}

// Attaching the same editor again changes nothing, so a running search and its range survive it.
// Any other editor, or null, goes through detach() first, so nothing tied to the old document's
// positions is left behind.
template<typename Edit> void TylFindBarPrivate::attach(Edit *edit)
{
    if (edit && edit == editorHandle)
        return;
    detach();
    if (!edit)
        return;
    editor = TylFindBarEditor::of(edit);
    editorHandle = edit;
    editorConnections = {
        // By now only the QObject is left: nothing of the editor may be called.
        QObject::connect(edit, &QObject::destroyed, bar,
                         [this] {
                             // Reset before detach(), whose steps on the viewport are skipped when
                             // there is no editor object.
                             editor.reset();
                             detach();
                         }),
        QObject::connect(edit, &Edit::cursorPositionChanged, bar,
                         [this] {
                             // Each move of the cursor may make another match the current one, or
                             // none, because the current match is looked up from the selection.
                             updateStatus();
                             refreshHighlights();
                         }),
    };
    edit->viewport()->installEventFilter(bar);
    followDocument();
    updateEnabled();
    // Select::Keep: attaching counts and highlights but leaves the new editor's cursor where it
    // is.
    if (bar->isVisible())
        restart(Select::Keep, anchorNow());
}

// The template's body is in this source file, so the two editor types it is used with are
// instantiated here.
template void TylFindBarPrivate::attach<QTextEdit>(QTextEdit *);
template void TylFindBarPrivate::attach<QPlainTextEdit>(QPlainTextEdit *);

// The order matters: the highlights are cleared while the editor is still there to be repainted,
// and the event filter is removed before the editor object goes. updateEnabled() and
// updateStatus() come last, as they read the state cleared above.
void TylFindBarPrivate::detach()
{
    stopSearch();
    clearHighlights();
    for (const auto &connection : editorConnections)
        QObject::disconnect(connection);
    for (const auto &connection : documentConnections)
        QObject::disconnect(connection);
    editorConnections.clear();
    documentConnections.clear();
    if (editor)
        editor->widget()->viewport()->removeEventFilter(bar);
    editor.reset();
    editorHandle.clear();
    document.clear();
    text.clear();
    textLoaded = false;
    folding.clear();
    origin = QTextCursor();
    rangeEnd = -1;
    prefixMatches.clear();
    updateEnabled();
    updateStatus();
}

// To be called before work that relies on the document. It returns false when there is no editor,
// and moves over to the editor's present document when that is not the one followed so far.
bool TylFindBarPrivate::ensureDocument()
{
    if (!editorHandle || !editor) {
        if (editor)
            detach();
        return false;
    }
    // An editor may be given another document at any time, without a signal.
    if (editor->document() != document)
        followDocument();
    return document;
}

// Drops whatever was measured in the old document: the text copy, the saved prefix matches, the
// range and the origin. The new text is not loaded here but by the next restart() or
// replaceAllMatches(), which see textLoaded false.
void TylFindBarPrivate::followDocument()
{
    for (const auto &connection : documentConnections)
        QObject::disconnect(connection);
    documentConnections.clear();
    stopSearch();
    text.clear();
    textLoaded = false;
    prefixMatches.clear();
    rangeEnd = -1;
    document = editor->document();
    origin = QTextCursor(document);
    if (!document)
        return;
    documentConnections.push_back(QObject::connect(document, &QTextDocument::contentsChange, bar,
                                                   [this](int position, int removed, int added) {
                                                       onContentsChange(position, removed, added);
                                                   }));
}

// The parameters are those of QTextDocument::contentsChange: at position, removed characters gave
// way to added ones.
void TylFindBarPrivate::onContentsChange(int position, int removed, int added)
{
    // Both calls come before text.update() and stopSearch(): shiftShownSpans() may still take
    // matches from the search that this edit is about to end.
    adjustRange(position, removed, added);
    shiftShownSpans(position, removed, added);
    // With no text loaded there is no search to renew, and when update() returns false the running
    // one goes on.
    if (!textLoaded || !text.update(document, position, removed, added))
        return;
    stopSearch();
    prefixMatches.clear();
    // The highlights shown move with the edit until the new count reaches the view.
    frozen = true;
    // The search is not started from within the document's signal: the next slice sees
    // restartPending and calls restart(), so several edits in a row lead to one new search.
    restartPending = true;
    sliceTimer.start();
}

// Keeps the "in selection" range on its text through an edit; a rangeEnd of -1 means that there is
// none. With a range of 10 to 20, removing 2 characters at 5 gives 8 to 18, and replacing 3
// characters at 12 by 5 gives 10 to 22. Replacing 5 characters at 18 by 1 cuts across the end and
// gives 10 to 19.
void TylFindBarPrivate::adjustRange(int position, int removed, int added)
{
    if (rangeEnd < 0 || position > rangeEnd)
        return;
    const qsizetype shift = added - removed;
    // The comparison is strict, so text inserted exactly at rangeStart joins the range; the test
    // above lets text inserted exactly at rangeEnd join it too.
    if (position + removed < rangeStart) {
        rangeStart += shift;
        rangeEnd += shift;
    } else {
        // An edit that touches the range becomes part of it.
        rangeEnd = rangeEnd >= position + removed ? rangeEnd + shift : position + added;
        rangeStart = std::min<qsizetype>(rangeStart, position);
    }
    // characterCount() includes the final paragraph separator, which is no position to select
    // past, hence the 1 taken off.
    const qsizetype size = document->characterCount() - 1;
    rangeStart = std::clamp<qsizetype>(rangeStart, 0, size);
    rangeEnd = std::clamp<qsizetype>(rangeEnd, rangeStart, size);
}

// A captured range may exist while the button is off; it limits the search only when both are
// there.
bool TylFindBarPrivate::hasRange() const
{
    return rangeEnd >= 0 && selectionButton->isChecked();
}

// Takes the origin, the range and perhaps the pattern from the editor's selection. It starts no
// search itself. Without a selection the range is dropped and the button unchecked, so that "in
// selection" cannot stay on with nothing to refer to.
void TylFindBarPrivate::captureSelection()
{
    if (!ensureDocument())
        return;
    const QTextCursor cursor = editor->textCursor();
    origin = QTextCursor(document);
    origin.setPosition(cursor.selectionStart());
    if (!cursor.hasSelection()) {
        rangeEnd = -1;
        selectionButton->setChecked(false);
        return updateEnabled();
    }
    // The length is tested on positions first, so that a selection of a whole large document is
    // not copied into a string just to be rejected.
    const bool seedable = cursor.selectionEnd() - cursor.selectionStart() <= SeedLength;
    const QString selected = seedable ? cursor.selectedText() : QString();
    // The bar's own match, selected when it closed, changes nothing.
    if (seedable && isMatchOfQuery(selected))
        return;
    rangeStart = cursor.selectionStart();
    rangeEnd = cursor.selectionEnd();
    updateEnabled();
    if (!seedable || !isOneLine(selected))
        return;
    // Without this, setting the text would reach onPatternEdited() and start a search from here;
    // the query is rebuilt directly below instead.
    const QScopedValueRollback ignore(ignoreEdits, true);
    // In regex mode the selection is escaped, so that a selected "a.b" finds just that text and
    // not "axb".
    findBox->setEditText(regexButton->isChecked() ? QRegularExpression::escape(selected)
                                                  : selected);
    rebuildQuery();
}

// Tells whether the whole of selected matches the query, not merely a part of it. A regex match is
// anchored at 0 and must also be as long as the text: "ab+" accepts "abb" but not "abbc".
bool TylFindBarPrivate::isMatchOfQuery(const QString &selected) const
{
    if (query.isEmpty() || !query.isValid())
        return false;
    const QString subject = query.ignoresAccents() ? TylAccentFolding::folded(selected) : selected;
    if (!query.isRegex())
        return subject.compare(query.searched(), query.caseSensitivity()) == 0;
    const QRegularExpressionMatch match = query.expression().match(
        subject, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() && match.capturedLength(0) == subject.size();
}

void TylFindBarPrivate::onPatternEdited(const QString &pattern)
{
    if (ignoreEdits || pattern == query.pattern())
        return;
    // Taken before rebuildQuery(): the current match can only be looked up with the query and the
    // search that found it.
    const qsizetype anchor = anchorForEdit(query.pattern(), pattern);
    wrap = Wrap::None;
    replacements = -1;
    rebuildQuery();
    // An emptied field puts the cursor back where the search started, which also undoes the moves
    // made while typing.
    if (query.isEmpty()) {
        stopSearch();
        moveToOrigin();
        clearHighlights();
        return updateStatus();
    }
    restart(Select::First, anchor);
}

void TylFindBarPrivate::onOptionsChanged()
{
    // As for an edited pattern, the anchor must be read before the query changes.
    const qsizetype anchor = anchorNow();
    // These matches were found under the old options and may be none under the new ones.
    prefixMatches.clear();
    wrap = Wrap::None;
    replacements = -1;
    rebuildQuery();
    updateEnabled();
    if (bar->isVisible())
        restart(Select::First, anchor);
}

// InSelection is not passed on: it is no property of the query but limits the positions searched,
// through hasRange().
void TylFindBarPrivate::rebuildQuery()
{
    const long options = bar->options();
    query = TylSearchQuery(
        findBox->currentText(),
        options & (TylFind::MatchCase | TylFind::MatchWholeWord | TylFind::PatternIsRegex),
        options & TylFindBar::IgnoreAccents);
}

// A longer pattern goes on from the current match, a shorter one returns to
// the match it had, anything else starts again where the search started.
qsizetype TylFindBarPrivate::anchorForEdit(const QString &before, const QString &after) const
{
    const bool shorter = after.size() < before.size() && before.startsWith(after);
    // Going from "abc" back to "ab" returns to the match saved when "ab" was typed, if there is
    // one. Going from "ab" to "abc" starts at the current match of "ab", which may well be one of
    // "abc" too.
    if (shorter) {
        const auto saved = prefixMatches.constFind(after);
        if (saved != prefixMatches.constEnd())
            return saved->start;
    }
    const TylFindBarSearch::Place current = currentPlace();
    if ((shorter || after.startsWith(before)) && current.isValid())
        return search.span(current).start;
    return origin.isNull() ? 0 : origin.position();
}

// The place a new search starts from, in order of preference: the current match, the origin, the
// start of the editor's selection.
qsizetype TylFindBarPrivate::anchorNow() const
{
    const TylFindBarSearch::Place current = currentPlace();
    if (current.isValid())
        return search.span(current).start;
    if (!origin.isNull())
        return origin.position();
    return editor ? editor->textCursor().selectionStart() : 0;
}

// Ends any running search and starts a new one at anchor. Select::First also selects the first
// match found from there, at once or in a later slice, and Select::Keep leaves the cursor alone.
// With a hidden bar, no document, or an empty or invalid pattern it only clears the highlights and
// updates the status.
void TylFindBarPrivate::restart(Select select, qsizetype anchor)
{
    // Cleared before runSlice() is called below, which would otherwise call restart() again
    // without end.
    restartPending = false;
    selectPending = false;
    stopSearch();
    if (!bar->isVisible() || !ensureDocument() || !searchable()) {
        clearHighlights();
        return updateStatus();
    }
    if (!textLoaded) {
        text.load(document);
        textLoaded = true;
    }
    const QString &searched = subject();
    const qsizetype first = hasRange() ? rangeStart : 0;
    const qsizetype last = hasRange() ? rangeEnd : text.text().size();
    search.start(query, searched, query.ignoresAccents() ? &folding : nullptr, anchor, first, last);
    // With Select::Keep after an edit, frozen stays set and the moved highlights remain until the
    // new search covers the view. A new query makes the old ones meaningless, so they are given up
    // at once.
    selectPending = select == Select::First;
    if (selectPending)
        frozen = false;
    // A new search shows its first count at once.
    statusClock.invalidate();
    // The first slice runs here and not by timer, so a match close by is selected within the same
    // key press.
    runSlice(FirstSliceMilliseconds);
}

void TylFindBarPrivate::stopSearch()
{
    sliceTimer.stop();
    search.clear();
}

// The text to search: the document's copy, or its folded form when accents are ignored. The
// reference points into text or folding and holds until that text changes.
const QString &TylFindBarPrivate::subject()
{
    // Only the expression engine needs valid UTF-16, and it is told not to check.
    if (query.isRegex())
        text.makeValid();
    if (!query.ignoresAccents())
        return text.text();
    // Folding goes through the whole text, so it is done again only after the text has changed,
    // not for each key typed in the find field.
    if (foldedRevision != text.revision()) {
        folding.fold(text.text());
        foldedRevision = text.revision();
    }
    return folding.text();
}

bool TylFindBarPrivate::searchable() const
{
    return !query.isEmpty() && query.isValid();
}

// One step of the background search. It starts the timer again until the search is finished, so
// the event loop runs between slices and the bar stays responsive.
void TylFindBarPrivate::runSlice(int milliseconds)
{
    if (restartPending)
        return restart(Select::Keep, anchorNow());
    if (!ensureDocument() || search.status() == TylFindBarSearch::Status::Idle)
        return;
    search.run(QDeadlineTimer(milliseconds));
    if (selectPending)
        takeFirstMatch();
    if (search.isFinished())
        frozen = false;
    // Updates at the first slice, whose clock restart() invalidated, at the last one, and at most
    // once per interval between them.
    if (search.isFinished() || !statusClock.isValid()
        || statusClock.hasExpired(StatusIntervalMilliseconds))
        updateStatus();
    refreshHighlights();
    if (!search.isFinished())
        sliceTimer.start();
}

// settledFirst() has three outcomes: nothing yet, so a later slice asks again; an invalid place,
// meaning no match; or the match. A search that grew too complex can settle no more and counts as
// having no match.
void TylFindBarPrivate::takeFirstMatch()
{
    bool wrapped = false;
    const std::optional<TylFindBarSearch::Place> first = search.settledFirst(&wrapped);
    if (!first && !search.isTooComplex())
        return;
    selectPending = false;
    // With no match the cursor goes back to the origin, so the match of a shorter pattern does not
    // stay selected.
    if (!first || !first->isValid())
        return moveToOrigin();
    // Before the place where the search started is "from the top", however
    // the pattern grew there.
    const bool beforeOrigin = !origin.isNull() && search.span(*first).start < origin.position();
    // With the origin at 50, a match at 30 is reported as continued from the top, even if this
    // search was anchored at 30 and did not wrap itself.
    select(*first, wrapped || beforeOrigin, true);
    prefixMatches.insert(query.pattern(), search.span(*first));
}

// Shows the bar if needed and moves one match on or back. When the selection is a match it goes
// from that one; otherwise it goes from the start of the selection, so a cursor the user placed
// elsewhere is respected.
void TylFindBarPrivate::step(bool forward)
{
    if (!bar->isVisible())
        bar->show();
    if (restartPending || search.status() == TylFindBarSearch::Status::Idle)
        restart(Select::Keep, anchorNow());
    if (!searchable() || search.isTooComplex() || !editor)
        return;
    // The user's step replaces the automatic first selection, which could otherwise move the
    // cursor again in a later slice.
    selectPending = false;
    const TylFindBarSearch::Place current = currentPlace();
    const qsizetype from = editor->textCursor().selectionStart();
    bool wrapped = false;
    const TylFindBarSearch::Place place = current.isValid()
        ? (forward ? search.next(current, &wrapped) : search.previous(current, &wrapped))
        : (forward ? search.nextFrom(from, &wrapped) : search.previousFrom(from, &wrapped));
    replacements = -1;
    addToHistory();
    if (place.isValid()) {
        select(place, wrapped, forward);
        // From now on a changed pattern is searched from here, so the saved prefix matches, which
        // belong to the old origin, are dropped.
        origin.setPosition(search.span(place).start);
        prefixMatches.clear();
    }
    updateStatus();
    refreshHighlights();
    if (!search.isFinished())
        sliceTimer.start();
}

// Valid only if the selection has exactly the start and length of a match; half a match or a
// larger selection is no current match.
TylFindBarSearch::Place TylFindBarPrivate::currentPlace() const
{
    if (!editor || !searchable())
        return {};
    const QTextCursor cursor = editor->textCursor();
    return search.find({cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()});
}

void TylFindBarPrivate::select(TylFindBarSearch::Place place, bool wrapped, bool forward)
{
    const TylMatchSpan span = search.span(place);
    QTextCursor cursor(document);
    cursor.setPosition(int(span.start));
    cursor.setPosition(int(span.end()), QTextCursor::KeepAnchor);
    // Set before the cursor moves: setTextCursor() can signal cursorPositionChanged, whose handler
    // updates the status and reads wrap.
    wrap = !wrapped ? Wrap::None : forward ? Wrap::FromTop : Wrap::FromBottom;
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
}

void TylFindBarPrivate::moveToOrigin()
{
    if (!editor || origin.isNull())
        return;
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(origin.position());
    editor->setTextCursor(cursor);
}

void TylFindBarPrivate::addToHistory()
{
    const QScopedValueRollback ignore(ignoreEdits, true);
    findBox->addToHistory(findBox->currentText());
}

// The pattern is stored here as well as on a step or a replacement, so a search that was only
// typed is remembered too.
void TylFindBarPrivate::close()
{
    addToHistory();
    QWidget *const editorWidget = this->editorWidget();
    bar->hide();
    if (editorWidget)
        editorWidget->setFocus(Qt::OtherFocusReason);
}

bool TylFindBarPrivate::canReplace() const
{
    return editor && !editor->isReadOnly() && searchable();
}

// If the selection is no match, this only selects the next one, so it takes a second call to
// replace. Otherwise it replaces the match and selects the one after.
void TylFindBarPrivate::replaceCurrent()
{
    if (!canReplace())
        return;
    if (restartPending || search.status() == TylFindBarSearch::Status::Idle)
        restart(Select::Keep, anchorNow());
    const TylFindBarSearch::Place current = currentPlace();
    if (!current.isValid())
        return step(true);
    const TylMatchSpan span = search.span(current);
    // Worked out in full before the edit, since inserting text ends the search and changes the
    // copy that the span and the groups refer to.
    const QString replacement = expandedReplacement(span, expressionMatchAt(span));
    addToHistory();
    replaceBox->addToHistory(replaceBox->currentText());
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setPosition(int(span.start));
    cursor.setPosition(int(span.end()), QTextCursor::KeepAnchor);
    cursor.insertText(replacement);
    cursor.endEditBlock();
    // replacements is -1 when there is nothing to report, so the first replacement gives 1 and the
    // following ones add to it.
    replacements = std::max(replacements, 0) + 1;
    // Searching goes on behind the inserted text, so that it is not matched in turn: replacing "a"
    // at 10 by "aa" continues at 12, not at 10.
    const qsizetype after = span.start + replacement.size();
    origin.setPosition(int(after));
    restart(Select::First, after);
}

// Finds every match in one go, without slices, and only then edits. The list is complete before
// the document changes, so inserted text is never searched, and an expression that proves too
// complex midway leaves the document untouched.
void TylFindBarPrivate::replaceAllMatches()
{
    if (!canReplace() || !ensureDocument())
        return;
    stopSearch();
    if (!textLoaded) {
        text.load(document);
        textLoaded = true;
    }
    struct Edit
    {
        TylMatchSpan span;
        QString text;
    };
    std::vector<Edit> edits;
    const QString &searched = subject();
    const TylAccentFolding *map = query.ignoresAccents() ? &folding : nullptr;
    // The walker is given positions in the text it searches, so the range's document positions
    // must be mapped when that text is folded.
    auto toSubject = [map](qsizetype p) { return map ? map->toFolded(p) : p; };
    const qsizetype last = toSubject(hasRange() ? rangeEnd : text.text().size());
    TylMatchWalker walker;
    walker.start(query, searched, map, toSubject(hasRange() ? rangeStart : 0), last + 1, last);
    std::vector<TylMatchSpan> found;
    // One match per call, because lastMatch() has the groups of the latest one only.
    while (walker.collect(found, QDeadlineTimer(QDeadlineTimer::Forever), 1) == 1)
        edits.push_back({found.back(), expandedReplacement(found.back(), walker.lastMatch())});
    addToHistory();
    replaceBox->addToHistory(replaceBox->currentText());
    if (walker.state() == TylMatchWalker::State::TooComplex)
        return restart(Select::Keep, anchorNow());
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // From the end, so that the positions still to be replaced stay where they are.
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
        cursor.setPosition(int(edit->span.start));
        cursor.setPosition(int(edit->span.end()), QTextCursor::KeepAnchor);
        cursor.insertText(edit->text);
    }
    cursor.endEditBlock();
    // Zero is kept as a result of its own: it shows "No text was replaced.", where -1 shows
    // nothing.
    replacements = int(edits.size());
    // The moved highlights are no longer wanted after a replacement throughout; the view takes its
    // marks from the new search.
    frozen = false;
    restart(Select::Keep, anchorNow());
}

// Finds the expression's groups for a span, which itself holds only start and length. The walk
// begins at the span's start over the full text and not over an extracted piece, so the expression
// sees the text around the match. Plain text queries and a span not found again give an empty
// match.
QRegularExpressionMatch TylFindBarPrivate::expressionMatchAt(const TylMatchSpan &span)
{
    if (!query.isRegex())
        return {};
    const QString &searched = subject();
    const TylAccentFolding *map = query.ignoresAccents() ? &folding : nullptr;
    TylMatchWalker walker;
    walker.start(query, searched, map, map ? map->toFolded(span.start) : span.start,
                 searched.size() + 1, searched.size());
    // After an empty match at the same place comes the non-empty one.
    std::vector<TylMatchSpan> found;
    while (walker.collect(found, QDeadlineTimer(QDeadlineTimer::Forever), 1) == 1
           && found.back().start == span.start) {
        if (found.back() == span)
            return walker.lastMatch();
    }
    return {};
}

// Without a regex match the groups stay empty and the replaced text comes from the span. Group 0
// is the whole match, hence the "<=": "(a)(b)" has a captureCount() of 2 and gives 3 texts.
QString TylFindBarPrivate::expandedReplacement(const TylMatchSpan &span,
                                               const QRegularExpressionMatch &match)
{
    TylCapturedGroups groups;
    if (match.hasMatch()) {
        groups.count = match.regularExpression().captureCount();
        for (int i = 0; i <= groups.count; ++i)
            groups.texts.append(captured(match, i));
    }
    return expandReplacement(replaceBox->currentText(),
                             query.options() | TylReplace::ExpandCaptures, groups,
                             QStringView(text.text()).mid(span.start, span.length));
}

// A group's text as the document has it, accents included.
QString TylFindBarPrivate::captured(const QRegularExpressionMatch &match, int group) const
{
    if (!query.ignoresAccents())
        return match.captured(group);
    // A group that took no part in the match has the start -1, which must not be mapped to a
    // document position.
    if (match.capturedStart(group) < 0)
        return QString();
    const qsizetype start = folding.toSource(match.capturedStart(group));
    const qsizetype end = folding.toSource(match.capturedEnd(group));
    return text.text().mid(start, end - start);
}

namespace
{
// Expects the places in document order. No places give the inverted range 0 to -1.
std::pair<qsizetype, qsizetype> rangeOf(const std::vector<TylFindBarEditor::BlockPlace> &places)
{
    if (places.empty())
        return {0, -1};
    return {places.front().start(), places.back().end()};
}
}

std::pair<qsizetype, qsizetype> TylFindBarPrivate::visibleRange() const
{
    return rangeOf(editor->blocksIn(editor->widget()->viewport()->rect()));
}

// Right after an edit the old highlights, which moved with the text, are
// better than the few the new count has found so far.
bool TylFindBarPrivate::isFrozenAt(qsizetype from, qsizetype to) const
{
    // True while the new search has not reached this part of the text; the frozen highlights then
    // stand in for it.
    return frozen
        && (search.status() == TylFindBarSearch::Status::Idle || !search.covers(from, to));
}

std::vector<TylMatchSpan> TylFindBarPrivate::matchesIn(qsizetype from, qsizetype to) const
{
    const auto outside = [from, to](const TylMatchSpan &s) {
        return s.length == 0 || s.end() <= from || s.start > to;
    };
    // Both sources may hold spans beyond the part asked for, so the result is filtered. Empty
    // matches go too, as they have no width to highlight.
    std::vector<TylMatchSpan> spans =
        isFrozenAt(from, to) ? shownSpans : search.overlapping(from, to);
    spans.erase(std::remove_if(spans.begin(), spans.end(), outside), spans.end());
    return spans;
}

TylMatchSpan TylFindBarPrivate::currentSpan() const
{
    const TylFindBarSearch::Place current = currentPlace();
    return current.isValid() ? search.span(current) : TylMatchSpan();
}

TylMatchSpan TylFindBarPrivate::rangeSpan() const
{
    return hasRange() ? TylMatchSpan{rangeStart, rangeEnd - rangeStart} : TylMatchSpan();
}

// A match the edit touched may be one no more; the others move with the text.
void TylFindBarPrivate::shiftShownSpans(int position, int removed, int added)
{
    // The view may have moved since the matches in it were taken: while the
    // count that the edit ends is still whole, they are taken where it was
    // last seen (the layout is not to be asked during an edit), from a
    // little further out, as the view may follow the edit.
    if (highlighting && !frozen && search.status() != TylFindBarSearch::Status::Idle) {
        const qsizetype slack = std::max(removed, added);
        shownSpans = matchesIn(seenView.first - slack, seenView.second + slack);
    }
    // With 2 characters at 10 replaced by 5, a match from 8 to 11 is dropped, one from 7 to 10
    // stays, and one from 12 to 15 moves to 15 to 18.
    const auto touched = [position, removed](const TylMatchSpan &s) {
        return s.end() > position && s.start < position + removed;
    };
    shownSpans.erase(std::remove_if(shownSpans.begin(), shownSpans.end(), touched),
                     shownSpans.end());
    for (TylMatchSpan &span : shownSpans) {
        if (span.start >= position + removed)
            span.start += added - removed;
    }
}

// The highlights are painted with the editor's repaints; here the editor is
// only asked to repaint when what it shows of them has changed.
void TylFindBarPrivate::refreshHighlights()
{
    if (!editor || !bar->isVisible() || !searchable())
        return clearHighlights();
    const auto view = visibleRange();
    // Noted even when the highlights are frozen, as shiftShownSpans() needs the last seen view and
    // cannot ask the layout for it.
    seenView = view;
    if (isFrozenAt(view.first, view.second))
        return;
    std::vector<TylMatchSpan> spans = matchesIn(view.first, view.second);
    const TylMatchSpan current = currentSpan();
    const TylMatchSpan range = rangeSpan();
    if (highlighting && spans == shownSpans && current == shownCurrent && range == shownRange)
        return;
    shownSpans = std::move(spans);
    shownCurrent = current;
    shownRange = range;
    highlighting = true;
    editor->widget()->viewport()->update();
}

void TylFindBarPrivate::clearHighlights()
{
    if (!highlighting)
        return;
    highlighting = false;
    shownSpans.clear();
    // Reset along with the flag, so that nothing of the old marks is compared with the next ones.
    shownCurrent = shownRange = TylMatchSpan();
    if (editor)
        editor->widget()->viewport()->update();
}

// Measured before the editor paints, each line is shaped once for both (the
// layout lays out on demand what is measured); painted after it, the marks
// lie over whatever the editor draws under the text (its selections, a
// highlighted current line, block backgrounds).
bool TylFindBarPrivate::paintMarks(QPaintEvent *event)
{
    // sendEvent() below passes the same event through the bar's filter again. That inner call must
    // return false here, so that the editor really paints.
    if (painting || !highlighting || !editor)
        return false;
    const auto places = editor->blocksIn(event->rect());
    // A paint of the whole viewport, the usual one, has found the view already.
    seenView = event->rect().contains(editor->widget()->viewport()->rect()) ? rangeOf(places)
                                                                            : visibleRange();
    if (places.empty())
        return false;
    const QTextCursor cursor = editor->textCursor();
    const TylMatchSpan selected{cursor.selectionStart(),
                                cursor.selectionEnd() - cursor.selectionStart()};
    TylFindBarMarks marks;
    marks.measure(places, matchesIn(places.front().start(), places.back().end()), selected,
                  rangeSpan());
    if (marks.isEmpty())
        return false;
    // The bar or the viewport may be deleted while the editor paints. Once the bar is gone, this
    // object's members must not be touched, not even painting.
    const QPointer<TylFindBar> alive(bar);
    const QPointer<QWidget> viewport(editor->widget()->viewport());
    painting = true;
    QCoreApplication::sendEvent(viewport, event);
    if (!alive)
        return true;
    painting = false;
    if (!viewport)
        return true;
    QPainter painter(viewport);
    marks.paint(&painter, viewport->palette());
    // True tells the filter that the event has been dealt with; passing it on would paint the
    // editor again, over the marks.
    return true;
}

void TylFindBarPrivate::updateStatus()
{
    QString message;
    bool error = false;
    if (query.isEmpty()) {
        message.clear();
    } else if (!query.isValid()) {
        error = true;
        message = i18nc("@info:status %1 is the error the expression engine reports, %2 "
                        "the position of the error in the pattern",
                        "Invalid expression: %1 (at character %2)")
                      .subs(query.errorString())
                      .subs(number(query.errorOffset() + 1))
                      .toString();
    } else if (search.isTooComplex()) {
        error = true;
        message = i18n("Expression too complex").toString();
    } else {
        message = countText();
    }
    for (const QString &note : notes()) {
        message = i18nc("@info:status %1 is the count, %2 a note", "%1 – %2")
                      .subs(message)
                      .subs(note)
                      .toString();
    }
    status->setText(message);
    status->setToolTip(message);
    markField(error);
    // Starts the interval anew, whoever asked for the update, so runSlice() does not repeat it
    // right away.
    statusClock.start();
}

// The number n counts from 0 and is -1 when the selection is no match or its number is not yet
// known. With n at 2 and a total of 1204 the text is "3 of 1,204", or "3 of 1,204+…" while the
// count goes on.
QString TylFindBarPrivate::countText() const
{
    const qsizetype total = search.count();
    const TylFindBarSearch::Place current = currentPlace();
    const qsizetype n = current.isValid() ? search.numberOf(current).value_or(-1) : -1;
    if (restartPending || !search.isFinished()) {
        if (n >= 0)
            return i18nc("@info:status still counting", "%1 of %2+…")
                .subs(number(n + 1))
                .subs(number(total))
                .toString();
        return i18nc("@info:status still counting, the current match not known", "? of %1+…")
            .subs(number(total))
            .toString();
    }
    if (total == 0)
        return i18n("No results").toString();
    if (n >= 0)
        return i18nc("@info:status the current match of all matches", "%1 of %2")
            .subs(number(n + 1))
            .subs(number(total))
            .toString();
    return i18np("1 match", "%1 matches").subs(int(total)).toString();
}

QStringList TylFindBarPrivate::notes() const
{
    QStringList notes;
    if (wrap == Wrap::FromTop)
        notes << i18n("Continued from the top").toString();
    else if (wrap == Wrap::FromBottom)
        notes << i18n("Continued from the bottom").toString();
    if (replacements == 0)
        notes << i18n("No text was replaced.").toString();
    else if (replacements > 0)
        notes
            << i18np("1 replacement done.", "%1 replacements done.").subs(replacements).toString();
    return notes;
}

// The property remembers the state shown, so the palette is set only when it changes and not at
// each status update.
void TylFindBarPrivate::markField(bool error)
{
    QLineEdit *field = findBox->lineEdit();
    if (field->property("tylError").toBool() == error)
        return;
    field->setProperty("tylError", error);
    QPalette palette = bar->palette();
    if (error) {
        const QColor base = palette.color(QPalette::Base);
        // Mixes the base colour with red, keeping 60% of it: white becomes (1, 0.6, 0.6) and black
        // (0.4, 0, 0), so the tint shows in light and dark palettes alike.
        palette.setColor(
            QPalette::Base,
            QColor::fromRgbF(base.redF() * 0.6f + 0.4f, base.greenF() * 0.6f, base.blueF() * 0.6f));
    }
    field->setPalette(palette);
}

// To be called whenever the range or the editor changes; "in selection" can be chosen only while a
// range is captured.
void TylFindBarPrivate::updateEnabled()
{
    selectionButton->setEnabled(rangeEnd >= 0);
    const bool editable = editor && !editor->isReadOnly();
    replaceButton->setEnabled(editable);
    replaceAllButton->setEnabled(editable);
}

/*
 * Runs a pattern search in single steps over text the caller supplies and reports matches by
 * signal. TylFind is a thin shell over TylFindPrivate: findStep() leaves the previous match, then
 * searchLoop() takes each candidate through the matcher, validateMatch() and, in incremental mode,
 * the stored items. searchPosition and lastWasMatch carry the state between calls; a step that
 * runs out leaves -1 and false, which is what needData() looks for. The caller then has to call
 * setData() before searching on.
 */
#include "tylfind.h"
#include "tylfind_p.h"
#include "tylfindnextdialog_p.h"

#include "scrivanei18n_p.h"

#include "tylmessagebox.h"
#include "tylstandardguiitem.h"

#include <QPushButton>
#include <QRegularExpressionMatch>

#include <climits>

TylFindPrivate::~TylFindPrivate()
{
    // ensurePrompt() parents the prompt to the owner's parent widget, not to the owner, so it
    // would outlive the search. The QPointer is null when that parent has already deleted it.
    if (promptDialog)
        promptDialog->deleteLater();
    items.clear();
}

TylFind::TylFind(const QString &pattern, long options, QWidget *parent)
    : TylFind(*new TylFindPrivate, pattern, options, parent, nullptr)
{ }

TylFind::TylFind(const QString &pattern, long options, QWidget *parent, QWidget *dialog)
    : TylFind(*new TylFindPrivate, pattern, options, parent, dialog)
{ }

TylFind::TylFind(TylFindPrivate &dd, const QString &pattern, long options, QWidget *parent,
                 QWidget *dialog)
    : QObject(parent)
    , d(&dd)
{
    d->owner = this;
    d->sourceDialog = dialog;
    d->optionFlags = options;
    d->matchCount = 0;
    d->currentPattern = pattern;
    d->searchPosition = -1;
    d->promptClosed = d->lastWasMatch = false;
    setOptions(options);
}

TylFind::~TylFind() = default;

bool TylFind::needData() const
{
    // Backwards, a negative position counts as exhausted only once lastWasMatch is cleared, as
    // stepPastLastMatch() does when it steps from a match at 0 to -1.
    if (d->isBackward())
        return d->searchPosition < 0 && !d->lastWasMatch;
    return d->searchPosition == -1;
}

void TylFind::setData(const QString &text, int start)
{
    setData(-1, text, start);
}

void TylFind::setData(int id, const QString &text, int start)
{
    d->setData(id, text, start);
}

int TylFind::find()
{
    return d->findStep();
}

int TylFind::find(const QString &text, const QString &pattern, int index, long options,
                  int *matchedLength, QRegularExpressionMatch *rmatch)
{
    return find(text, pattern, index, options, matchedLength, rmatch, nullptr);
}

int TylFind::find(const QString &text, const QString &pattern, int index, long options,
                  int *matchedLength, QRegularExpressionMatch *rmatch, bool *tooComplex)
{
    // A fresh matcher: the expression is compiled for this call only.
    TylTextMatcher matcher;
    const int found = matcher.find(text, pattern, index, options, matchedLength, rmatch);
    if (tooComplex)
        *tooComplex = matcher.gaveUp();
    return found;
}

long TylFind::options() const
{
    return d->optionFlags;
}

void TylFind::setOptions(long options)
{
    d->optionFlags = options;
}

QString TylFind::pattern() const
{
    return d->currentPattern;
}

void TylFind::setPattern(const QString &pattern)
{
    if (pattern != d->currentPattern) {
        // Makes findStep() search once from the current match instead of one past it. Setting the
        // same pattern again leaves flag and count alone.
        d->patternEdited = true;
        d->matchCount = 0;
    }
    d->currentPattern = pattern;
    setOptions(d->optionFlags);
}

int TylFind::numMatches() const
{
    return d->matchCount;
}

void TylFind::resetCounts()
{
    d->matchCount = 0;
}

bool TylFind::validateMatch(const QString &, int, int)
{
    return true;
}

QString TylFindPrivate::endReachedMessage(bool backward)
{
    return backward ? i18n("Beginning of document reached.").toString()
                    : i18n("End of document reached.").toString();
}

bool TylFind::shouldRestart(bool alwaysAsk, bool withCount) const
{
    if (d->expressionGaveUp || (!alwaysAsk && !(d->optionFlags & StartAtCursor))) {
        displayFinalDialog();
        return false;
    }
    QString message;
    if (!withCount)
        message = TylFindPrivate::endReachedMessage(d->isBackward());
    else if (d->matchCount > 0)
        message = d->countMessage();
    else
        message = i18n("No matches found for '<b>%1</b>'.")
                      .subs(d->currentPattern.toHtmlEscaped())
                      .toString();
    message += QLatin1String("<br><br>");
    message += d->isBackward() ? i18n("Continue from the end?").toString()
                               : i18n("Continue from the beginning?").toString();
    const int answer = TylMessageBox::questionTwoActions(
        dialogsParent(), QStringLiteral("<qt>%1</qt>").arg(message), QString(),
        TylStandardGuiItem::cont(), TylStandardGuiItem::stop(), QString(), 1);
    if (answer != TylMessageBox::PrimaryAction)
        return false;
    // The method is const, yet this changes the private object. Only one bit goes: 18
    // (SearchBackward and StartAtCursor) becomes 16. setOptions() is not called, so an override
    // does not see the change.
    d->optionFlags &= ~long(StartAtCursor);
    return true;
}

void TylFind::displayFinalDialog() const
{
    // Tested before the count: "no matches" would be wrong for a text that was not searched to its
    // end.
    const QString message = d->expressionGaveUp
        ? d->tooComplexMessage(d->matchCount > 0 ? d->countMessage() : QString())
        : d->matchCount > 0 ? d->countMessage()
                            : i18n("<qt>No matches found for '<b>%1</b>'.</qt>")
                                  .subs(d->currentPattern.toHtmlEscaped())
                                  .toString();
    TylMessageBox::information(dialogsParent(), message, QString(), QString(), 1);
}

int TylFind::index() const
{
    return d->searchPosition;
}

QDialog *TylFind::findNextDialog(bool makeIfNone)
{
    if (d->promptDialog || !makeIfNone)
        return d->promptDialog;
    return d->ensurePrompt();
}

void TylFind::closeFindNextDialog()
{
    if (d->promptDialog) {
        d->promptDialog->deleteLater();
        // deleteLater() leaves the dialog alive until the event loop runs, so the pointer is
        // dropped now; otherwise findNextDialog() and dialogsParent() would hand out a prompt that
        // is about to go.
        d->promptDialog = nullptr;
    }
    d->promptClosed = true;
}

QWidget *TylFind::parentWidget() const
{
    return qobject_cast<QWidget *>(parent());
}

QWidget *TylFind::dialogsParent() const
{
    if (d->sourceDialog)
        return d->sourceDialog;
    if (d->promptDialog)
        return d->promptDialog;
    return parentWidget();
}

// Whatever was done before the engine gave up is said first.
QString TylFindPrivate::tooComplexMessage(const QString &done) const
{
    QString message = i18n("The regular expression '<b>%1</b>' is too complex to search this text.")
                          .subs(currentPattern.toHtmlEscaped())
                          .toString();
    if (!done.isEmpty())
        message.prepend(done.toHtmlEscaped() + QLatin1String("<br><br>"));
    return QStringLiteral("<qt>%1</qt>").arg(message);
}

QString TylFindPrivate::countMessage() const
{
    return i18np("1 match found.", "%1 matches found.").subs(matchCount).toString();
}

QDialog *TylFindPrivate::ensurePrompt()
{
    if (promptDialog)
        return promptDialog;
    auto *dialog = new TylFindNextDialog(currentPattern, owner->parentWidget());
    // The owner is the context of both connections, so they end with it: a prompt still waiting
    // for its deferred deletion cannot call into a destroyed search.
    QObject::connect(dialog->confirmButton, &QPushButton::clicked, owner,
                     [this] { Q_EMIT owner->findNext(); });
    QObject::connect(dialog, &QDialog::finished, owner, [this] { onPromptFinished(); });
    promptDialog = dialog;
    return dialog;
}

void TylFindPrivate::onPromptFinished()
{
    Q_EMIT owner->dialogClosed();
    promptClosed = true;
}

void TylFindPrivate::setSearchText(const QString &text)
{
    searchText = text;
    matcher.textChanged();
}

// In incremental mode an item can be registered at any time, but the running search keeps its own
// text and position unless needData() is true. A start of -1 becomes 0 forwards and the length
// backwards, so 12 for a text of 12 code units.
void TylFindPrivate::setData(int id, const QString &text, int start)
{
    if (isIncremental()) {
        if (!storeItem(id, text) || !owner->needData())
            return;
    }
    setSearchText(text);
    if (start == -1)
        start = isBackward() ? int(text.size()) : 0;
    searchPosition = start;
    currentItem = id;
    lastWasMatch = false;
    editsPending = matchTouched = expressionGaveUp = false;
}

// Items are addressed by position: an id must name an item or the next free
// place. Any other id stores nothing and leaves the search as it was.
bool TylFindPrivate::storeItem(int &id, const QString &text)
{
    // Worked out in 64 bits so that the addition cannot overflow before the range check. With
    // currentItem 2, an id of -1 means 3: it replaces item 3 if there is one, and is appended if
    // there are exactly three items.
    const qint64 resolved = id == -1 ? qint64(currentItem) + 1 : qint64(id);
    if (resolved < 0 || resolved > items.size())
        return false;
    if (id != -1)
        idsSupplied = true;
    // Handed back through the reference, so that setData() stores the real index, not -1, in
    // currentItem.
    id = int(resolved);
    const DataItem item{text, id, true};
    if (id == items.size())
        items.append(item);
    else
        items[id] = item;
    return true;
}

int TylFindPrivate::findStep()
{
    catchUp();
    // After a pattern change the search stays at the current match, so that a
    // longer pattern can match where the shorter one did.
    if (lastWasMatch && !patternEdited && !stepPastLastMatch())
        return TylFind::NotFound;
    // Cleared here so that only one step stays at the current match; the following one moves on as
    // usual.
    patternEdited = false;
    if (isIncremental())
        return incrementalStep();
    return searchLoop();
}

// Out of line, so that a step of any other search goes straight on to the loop.
Q_NEVER_INLINE int TylFindPrivate::incrementalStep()
{
    int outcome = TylFind::NotFound;
    if (prepareIncremental(&outcome) == Step::Stop)
        return outcome;
    return searchLoop();
}

// Moves one position, not one match length: after a match of 3 at 4 the next search starts at 5,
// so overlapping matches are found. A backward match at 0 has nothing before it: the position
// becomes -1, and clearing lastWasMatch makes needData() true.
bool TylFindPrivate::stepPastLastMatch()
{
    const bool atStart = isBackward() && searchPosition == 0;
    stepOnePosition();
    if (atStart)
        lastWasMatch = false;
    return !atStart;
}

// A start given by the caller may be any int; past its ends the search finds
// nothing anyway, so the step stops there instead of overflowing.
void TylFindPrivate::stepOnePosition()
{
    if (isBackward())
        searchPosition = searchPosition == INT_MIN ? INT_MIN : searchPosition - 1;
    else
        searchPosition = searchPosition == INT_MAX ? INT_MAX : searchPosition + 1;
}

int TylFindPrivate::searchLoop()
{
    for (;;) {
        searchPosition = matcher.find(searchText, currentPattern, searchPosition, optionFlags,
                                      &matchLength, nullptr);
        // currentItem need not name an item: a plain setData() without an id leaves it at -1, and
        // the options can change afterwards.
        if (isIncremental() && hasItem(currentItem))
            items[currentItem].changed = false;
        // Tested before the -1 check because giving up also yields -1, which would send the search
        // on to the next item.
        if (matcher.gaveUp()) {
            // Nothing after this point could be searched either: the search ends here.
            expressionGaveUp = true;
            return exhausted();
        }
        if (searchPosition == -1) {
            if (moveToNextItem())
                continue;
            return exhausted();
        }
        if (!owner->validateMatch(searchText, searchPosition, matchLength)) {
            if (!stepPastCandidate())
                return notFound();
            continue;
        }
        if (isIncremental()) {
            rememberMatch();
            if (growPattern())
                continue;
        }
        reportMatch();
        return TylFind::Found;
    }
}

bool TylFindPrivate::moveToNextItem()
{
    // Items are taken in rising order in either direction; a backward search only enters each one
    // at its end. Without items the search is exhausted at once.
    const qint64 next = qint64(currentItem) + 1;
    if (next < 0 || next >= items.size())
        return false;
    currentItem = int(next);
    setSearchText(items.at(currentItem).content);
    searchPosition = isBackward() ? int(searchText.size()) : 0;
    return true;
}

bool TylFindPrivate::stepPastCandidate()
{
    stepOnePosition();
    // Only a backward step from 0 gives -1 here; a forward step past the end is left to the
    // matcher, which finds nothing there.
    return searchPosition != -1;
}

int TylFindPrivate::notFound()
{
    lastWasMatch = false;
    return TylFind::NotFound;
}

// In incremental mode, a previousPattern of "hello" and a failed currentPattern of "hel" become
// "he" and "hello" respectively.
int TylFindPrivate::exhausted()
{
    if (isIncremental()) {
        // The pattern asked for comes back; the longest prefix that matched is remembered.
        const QString matchedPrefix = currentPattern.left(currentPattern.size() - 1);
        currentPattern = previousPattern;
        previousPattern = matchedPrefix;
    }
    searchPosition = -1;
    return notFound();
}

void TylFindPrivate::reportMatch()
{
    // Counted before the signal, so that a slot calling numMatches() sees this match included.
    ++matchCount;
    rememberShownMatch();
    emitFound();
    if (!promptClosed) {
        if (QDialog *prompt = owner->findNextDialog(true))
            prompt->show();
    }
    lastWasMatch = true;
}

void TylFindPrivate::emitFound()
{
    if (idsSupplied)
        Q_EMIT owner->textFoundAtId(currentItem, searchPosition, matchLength);
    else
        Q_EMIT owner->textFound(searchText, searchPosition, matchLength);
}

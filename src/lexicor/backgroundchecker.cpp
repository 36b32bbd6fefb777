/*
 * Searches a text buffer for misspelled words in steps that can be resumed. continueChecking()
 * asks nextMisspelling() for the next word from the stored position; that cuts the buffer into
 * pieces and has misspellingIn() test the words of each. The outcome is a signal, or false when
 * the word budget ran out first. The position always refers to the buffer as edited by replace(),
 * not to the original text.
 */
#include "backgroundchecker.h"
#include "backgroundchecker_p.h"

namespace Lexicor
{
namespace
{
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Longer pieces are cut at white space, so that each step reads only
// around where it goes on.
constexpr int PieceLength = 4096;

// Words never span white space: a piece starts after white space or a line break.
int pieceStartBefore(const QString &text, int position)
{
    // Steps back to just after the nearest white space: in "foo bar", position 5 gives 4. A
    // position past the end is clamped first.
    int start = qMin(position, int(text.size()));
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    return start;
}

// Stops at a line break or, from PieceLength characters on, at the first white space. An unbroken
// run longer than that stays whole, so a piece can exceed the limit. The result equals start when
// a line break stands there.
int pieceEndAfter(const QString &text, int start)
{
    const int limit = start + PieceLength;
    int end = start;
    while (end < text.size() && !isLineBreak(text.at(end))
           && (end < limit || !text.at(end).isSpace()))
        ++end;
    return end;
}
}

BackgroundCheckerPrivate::BackgroundCheckerPrivate(BackgroundChecker *owner)
    : owner(owner)
{ }

// Does nothing when no word is remembered, that is before the first report, after the end, or
// after a step that ran out of budget.
void BackgroundCheckerPrivate::checkLastWordAgain()
{
    if (lastStart >= 0)
        position = lastStart;
}

// The buffer is cut into lines and long lines into pieces; the piece holding
// @p from is read from its start so that no word is split.
WordRange BackgroundCheckerPrivate::nextMisspelling(int from, int *budget, int *resumeAt) const
{
    for (int start = pieceStartBefore(buffer, from); start < buffer.size();) {
        const int end = pieceEndAfter(buffer, start);
        const WordRange word = misspellingIn(start, end, from, budget, resumeAt);
        if (word.start >= 0 || *resumeAt >= 0)
            return word;
        // A line break is stepped over, since a piece starting on it would be empty and the loop
        // would stand still. A piece cut at other white space is followed by one that starts with
        // that white space.
        start = end < buffer.size() && isLineBreak(buffer.at(end)) ? end + 1 : end;
    }
    return {-1, 0};
}

WordRange BackgroundCheckerPrivate::misspellingIn(int start, int end, int from, int *budget,
                                                  int *resumeAt) const
{
    const QStringView piece = QStringView(buffer).mid(start, end - start);
    for (const WordRange &word : checkableWords(piece)) {
        const int wordStart = start + word.start;
        // The piece may begin before the place to go on from; words already passed are skipped
        // without using up the budget.
        if (wordStart < from)
            continue;
        if (speller.isMisspelled(piece.mid(word.start, word.length)))
            return {wordStart, word.length};
        // Only correct words are charged, after the test, so a misspelling is reported even with
        // one word left. With a budget of 2 and two correct words in the text, the walk pauses
        // after the second, and the next call finds the end.
        if (budget && --*budget <= 0) {
            *resumeAt = wordStart + word.length;
            return {-1, 0};
        }
    }
    return {-1, 0};
}

BackgroundChecker::BackgroundChecker(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<BackgroundCheckerPrivate>(this))
{ }

BackgroundChecker::~BackgroundChecker() = default;

void BackgroundChecker::setText(const QString &text)
{
    d->original = text;
    d->buffer = text;
    d->position = 0;
    d->lastStart = -1;
}

QString BackgroundChecker::text() const
{
    return d->original;
}

QString BackgroundChecker::currentContext() const
{
    return d->buffer;
}

Speller BackgroundChecker::speller() const
{
    return d->speller;
}

void BackgroundChecker::changeLanguage(const QString &language)
{
    d->speller.setLanguage(language);
    d->checkLastWordAgain();
}

QStringList BackgroundChecker::currentLanguages() const
{
    return d->speller.currentLanguages();
}

void BackgroundChecker::setCurrentLanguages(const QStringList &languages)
{
    d->speller.setCurrentLanguages(languages);
    d->checkLastWordAgain();
}

void BackgroundChecker::start()
{
    start(0);
}

bool BackgroundChecker::start(int maxWords)
{
    d->position = 0;
    d->lastStart = -1;
    return continueChecking(maxWords);
}

void BackgroundChecker::continueChecking()
{
    continueChecking(0);
}

bool BackgroundChecker::continueChecking(int maxWords)
{
    // A limit of zero or less passes no budget at all, so the walk runs to the next misspelling or
    // the end.
    int budget = maxWords;
    int resumeAt = -1;
    const WordRange word =
        d->nextMisspelling(d->position, maxWords > 0 ? &budget : nullptr, &resumeAt);
    if (resumeAt >= 0) {
        // Past the word last reported, which a change of language no longer checks again.
        d->position = resumeAt;
        d->lastStart = -1;
        return false;
    }
    if (word.start < 0) {
        // Staying at the end means that a further call emits done() again, unless the text or the
        // position has changed.
        d->position = int(d->buffer.size());
        d->lastStart = -1;
        Q_EMIT done();
        return true;
    }
    // The state is stored before the signal because a slot may call replace() straight away, which
    // then adjusts this position to the new word's length.
    d->position = word.start + word.length;
    d->lastStart = word.start;
    Q_EMIT misspelling(d->buffer.mid(word.start, word.length), word.start);
    return true;
}

int BackgroundChecker::position() const
{
    return d->position;
}

void BackgroundChecker::replace(int start, const QString &oldWord, const QString &newWord)
{
    if (start < 0 || QStringView(d->buffer).mid(start, oldWord.size()) != oldWord)
        return;
    d->buffer.replace(start, oldWord.size(), newWord);
    const int delta = int(newWord.size() - oldWord.size());
    // Keeps the position on the same text. With "teh" at 0 and position 3, replacing it by "then"
    // moves the position to 4, so the new word is not read again. A position inside the old word
    // moves to the end of the new one.
    if (d->position >= start + oldWord.size())
        d->position += delta;
    else if (d->position > start)
        d->position = start + int(newWord.size());
}

bool BackgroundChecker::checkWord(const QString &word) const
{
    return d->speller.isCorrect(word);
}

QStringList BackgroundChecker::suggest(const QString &word) const
{
    return d->speller.suggest(word);
}

bool BackgroundChecker::addWordToPersonal(const QString &word)
{
    return d->speller.addToPersonal(word);
}

bool BackgroundChecker::ignoreWord(const QString &word)
{
    return d->speller.addToSession(word);
}
}

/*
 * Walks through a text and stops at each misspelling, so that the receiver can act before the
 * search goes on. start() rewinds, and a call of continueChecking() emits either misspelling() or
 * done(). The search and replace() work on the buffer, while text() still returns the text as it
 * was set.
 */
#include "backgroundchecker.h"
#include "backgroundchecker_p.h"

namespace Lexicor
{
BackgroundCheckerPrivate::BackgroundCheckerPrivate(BackgroundChecker *owner)
    : owner(owner)
{ }

WordRange BackgroundCheckerPrivate::nextMisspelling(int from) const
{
    // Words are cut from the whole buffer so that a word is never split
    // at the resume position.
    for (const WordRange &word : checkableWords(buffer)) {
        // From position 4 in "helo wrld", the word at 0 is passed over and the one at 5 is tested.
        if (word.start >= from && speller.isMisspelled(buffer.mid(word.start, word.length)))
            return word;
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
}

void BackgroundChecker::start()
{
    d->position = 0;
    continueChecking();
}

void BackgroundChecker::continueChecking()
{
    const WordRange word = d->nextMisspelling(d->position);
    if (word.start < 0) {
        // At the end of the buffer, a further call emits done() again until the position is
        // rewound.
        d->position = int(d->buffer.size());
        Q_EMIT done();
        return;
    }
    // Moved before the signal, because a directly connected slot may call replace() or
    // continueChecking() and needs the position past this word.
    d->position = word.start + word.length;
    Q_EMIT misspelling(d->buffer.mid(word.start, word.length), word.start);
}

void BackgroundChecker::replace(int start, const QString &oldWord, const QString &newWord)
{
    // Does nothing unless the old word still stands at that place, so an outdated position cannot
    // damage other text.
    if (start < 0 || QStringView(d->buffer).mid(start, oldWord.size()) != oldWord)
        return;
    d->buffer.replace(start, oldWord.size(), newWord);
    // Keeps the position at the same following text: when "helo" at 0 becomes "hello", position 4
    // moves to 5.
    if (d->position >= start + oldWord.size())
        d->position += int(newWord.size() - oldWord.size());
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

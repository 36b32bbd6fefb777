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

int lineStartBefore(const QString &text, int position)
{
    int start = qMin(position, int(text.size()));
    while (start > 0 && !isLineBreak(text.at(start - 1)))
        --start;
    return start;
}

int lineEndAfter(const QString &text, int position)
{
    int end = position;
    while (end < text.size() && !isLineBreak(text.at(end)))
        ++end;
    return end;
}
}

BackgroundCheckerPrivate::BackgroundCheckerPrivate(BackgroundChecker *owner)
    : owner(owner)
{ }

// Words never span a line break, so the buffer is cut line by line; the
// line holding @p from is cut from its start so that no word is split.
WordRange BackgroundCheckerPrivate::nextMisspelling(int from) const
{
    for (int start = lineStartBefore(buffer, from); start < buffer.size();) {
        const int end = lineEndAfter(buffer, start);
        const WordRange word = misspellingInLine(start, end, from);
        if (word.start >= 0)
            return word;
        start = end + 1;
    }
    return {-1, 0};
}

WordRange BackgroundCheckerPrivate::misspellingInLine(int lineStart, int lineEnd, int from) const
{
    const QStringView line = QStringView(buffer).mid(lineStart, lineEnd - lineStart);
    for (const WordRange &word : checkableWords(line)) {
        const int start = lineStart + word.start;
        if (start >= from && speller.isMisspelled(line.mid(word.start, word.length).toString()))
            return {start, word.length};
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
    if (d->lastStart >= 0)
        d->position = d->lastStart;
}

void BackgroundChecker::start()
{
    d->position = 0;
    d->lastStart = -1;
    continueChecking();
}

void BackgroundChecker::continueChecking()
{
    const WordRange word = d->nextMisspelling(d->position);
    if (word.start < 0) {
        d->position = int(d->buffer.size());
        d->lastStart = -1;
        Q_EMIT done();
        return;
    }
    d->position = word.start + word.length;
    d->lastStart = word.start;
    Q_EMIT misspelling(d->buffer.mid(word.start, word.length), word.start);
}

void BackgroundChecker::replace(int start, const QString &oldWord, const QString &newWord)
{
    if (start < 0 || QStringView(d->buffer).mid(start, oldWord.size()) != oldWord)
        return;
    d->buffer.replace(start, oldWord.size(), newWord);
    const int delta = int(newWord.size() - oldWord.size());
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

#ifndef LEXICOR_BACKGROUNDCHECKER_H
#define LEXICOR_BACKGROUNDCHECKER_H

#include "lexicor_export.h"

#include <QObject>

#include <memory>

namespace Lexicor
{
class Speller;
class BackgroundCheckerPrivate;

/**
 * Walks a text buffer word by word and reports each misspelled word.
 *
 * start() or continueChecking() runs up to the next misspelled word and
 * emits misspelling(), or emits done() at the end of the buffer. The
 * spell-check dialog drives one; the words are checked in speller()'s
 * languages, at first the default ones.
 */
class LEXICOR_EXPORT BackgroundChecker : public QObject
{
    Q_OBJECT
public:
    /** A checker in the default language, with an empty buffer. */
    explicit BackgroundChecker(QObject *parent = nullptr);
    ~BackgroundChecker() override;

    /** Makes @p text the buffer and goes back to its beginning. */
    void setText(const QString &text);
    /** The buffer as given to setText(). */
    QString text() const;
    /** The buffer as changed by replace() so far. */
    QString currentContext() const;
    /** A copy of the speller the words are checked with. */
    Speller speller() const;
    /**
     * Checks in @p language alone from now on; the next continueChecking()
     * looks at the last reported word again.
     */
    void changeLanguage(const QString &language);
    /** The codes of the languages words are checked in together. */
    QStringList currentLanguages() const;
    /**
     * Checks in all of @p languages together (the default languages when
     * empty) from now on, as changeLanguage() does for one.
     */
    void setCurrentLanguages(const QStringList &languages);
    /** Starts (or restarts) the walk from the beginning. */
    void start();
    /** Starts as start() does, giving up as continueChecking(int) does. */
    bool start(int maxWords);
    /** Goes on after the last reported word. */
    void continueChecking();
    /**
     * Goes on as continueChecking() does, but stops after @p maxWords correct
     * words: returns false then, having emitted nothing, and the next call
     * goes on from there. Returns true once it emitted misspelling() or done().
     */
    bool continueChecking(int maxWords);
    /** Where the walk goes on from: a position in currentContext(). */
    int position() const;
    /**
     * Replaces @p oldWord at @p start by @p newWord in the buffer; nothing
     * happens when the buffer does not hold @p oldWord there.
     */
    void replace(int start, const QString &oldWord, const QString &newWord);
    /** Whether @p word is spelled correctly. */
    bool checkWord(const QString &word) const;
    /** Corrections for @p word, the best first. */
    QStringList suggest(const QString &word) const;
    /**
     * Adds @p word to the personal word list (with several languages, the
     * one they share); false when it cannot be added.
     */
    bool addWordToPersonal(const QString &word);
    /** Accepts @p word for the rest of the session; false when it cannot be added. */
    bool ignoreWord(const QString &word);

Q_SIGNALS:
    /** @p word, at @p start in the buffer, is misspelled. */
    void misspelling(const QString &word, int start);
    /** The end of the buffer was reached. */
    void done();

private:
    std::unique_ptr<BackgroundCheckerPrivate> const d;
};
}

#endif

#ifndef LEXICOR_BACKGROUNDCHECKER_H
#define LEXICOR_BACKGROUNDCHECKER_H

#include "lexicor_export.h"

#include <QObject>

#include <memory>

namespace Lexicor
{
class Speller;
class BackgroundCheckerPrivate;

/** Walks a text buffer word by word and reports each misspelled word. */
class LEXICOR_EXPORT BackgroundChecker : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundChecker(QObject *parent = nullptr);
    ~BackgroundChecker() override;

    void setText(const QString &text);
    QString text() const;
    /** The buffer as changed by replace() so far. */
    QString currentContext() const;
    Speller speller() const;
    void changeLanguage(const QString &language);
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
    /** Replaces @p oldWord at @p start by @p newWord in the buffer. */
    void replace(int start, const QString &oldWord, const QString &newWord);
    bool checkWord(const QString &word) const;
    QStringList suggest(const QString &word) const;
    bool addWordToPersonal(const QString &word);
    bool ignoreWord(const QString &word);

Q_SIGNALS:
    void misspelling(const QString &word, int start);
    void done();

private:
    std::unique_ptr<BackgroundCheckerPrivate> const d;
};
}

#endif

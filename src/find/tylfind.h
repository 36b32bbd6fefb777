#ifndef TYLFIND_H
#define TYLFIND_H

#include "scrivane6_export.h"

#include <QObject>
#include <QString>

#include <memory>

class QDialog;
class QRegularExpressionMatch;
class QWidget;
class TylFindPrivate;

/**
 * One search of a pattern over text that the caller hands over piece by
 * piece: before each step supply text with setData() when needData() is
 * true, then call find(). Matches are reported by textFound() (or, with
 * item ids, textFoundAtId()); a small non-modal prompt asks the user for the
 * next match and emits findNext().
 *
 * The object never touches a document: it searches its own copy of the text
 * and the caller selects what is reported. When a step returns NotFound, the
 * caller asks shouldRestart() whether to go on from the other end of the
 * text, or ends the search with displayFinalDialog().
 *
 * With IncrementalSearch the caller registers its text as numbered items,
 * changes the pattern with setPattern() as the user types and calls find()
 * after each change: a longer pattern goes on from the current match, a
 * shorter one returns at once to the match it had before.
 *
 * @snippet engine.cpp find-loop
 */
class SCRIVANE6_EXPORT TylFind : public QObject
{
    Q_OBJECT
public:
    /**
     * The search option bits, combined in one @c long with those of
     * TylReplace::ReplaceOption. Bits that no enumerator names are kept
     * unchanged in options().
     */
    enum SearchOption {
        /** A match counts only as a whole word: no letter, digit or '_' on either side. */
        MatchWholeWord = 1,
        /** The search began at the caller's cursor: at the end of the text, ask to go on. */
        StartAtCursor = 2,
        /** Only the caller's selection is searched; the engine keeps the bit for the caller. */
        InSelection = 4,
        MatchCase = 8,          ///< Case-sensitive matching; without it case is ignored.
        SearchBackward = 16,    ///< Search towards the start of the text.
        PatternIsRegex = 32,    ///< The pattern is a regular expression.
        IncrementalSearch = 64, ///< Search as the user types, over numbered data items.
    };
    Q_ENUM(SearchOption)

    /** The result of one step of find() or TylReplace::replace(). */
    enum Outcome {
        NotFound = 0, ///< The text is exhausted: supply it again or end the search.
        Found = 1,    ///< A match was reported.
    };
    Q_ENUM(Outcome)

    /**
     * A search for @p pattern with the option bits @p options. @p parent
     * owns the search object and is the parent of its prompt and its
     * message boxes.
     */
    TylFind(const QString &pattern, long options, QWidget *parent);
    /**
     * As above; @p dialog, the find dialog the search came from, is the
     * parent of the message boxes for as long as it exists.
     */
    TylFind(const QString &pattern, long options, QWidget *parent, QWidget *dialog);
    /** Deletes the prompt, later, as it may be in one of its own signals. */
    ~TylFind() override;

    /**
     * Whether the next step needs text: true before the first setData() and
     * after a step that exhausted the text.
     */
    bool needData() const;
    /**
     * Hands over @p text to search from @p start; -1 starts at its beginning,
     * or at its end with SearchBackward.
     */
    void setData(const QString &text, int start = -1);
    /**
     * As above, for data item @p id in incremental mode: ids number the items
     * from 0 in order, and -1 means the one after the current item. Matches
     * in an item given an explicit id are reported by textFoundAtId().
     */
    void setData(int id, const QString &text, int start = -1);

    /**
     * One search step from one position past the previous match (from the
     * match itself after a setPattern() that changed the pattern). Emits
     * textFound() or textFoundAtId() and shows the prompt for a match.
     * Returns an Outcome.
     */
    int find();

    /**
     * Finds @p pattern in @p text from @p index, as plain text or as a regular
     * expression (PatternIsRegex), forwards or backwards (SearchBackward),
     * case-sensitively (MatchCase) and optionally as a whole word
     * (MatchWholeWord). Returns the start of the match or -1; @p matchedLength
     * (never null) receives its length, 0 when there is none. In
     * regular-expression mode @p rmatch, when given, receives the match object.
     *
     * A lone surrogate in @p text (half of a pair without the other) is
     * matched as U+FFFD, so the positions are those of @p text but a group of
     * @p rmatch that takes one in shows U+FFFD there.
     */
    static int find(const QString &text, const QString &pattern, int index, long options,
                    int *matchedLength, QRegularExpressionMatch *rmatch = nullptr);
    /**
     * As above. The expression engine may give up on an expression that would
     * take too long on @p text (its match or depth limit): the result is then
     * -1 although the text may hold a match. @p tooComplex, when not null, is
     * set to true in that case and to false in every other, so that a caller
     * can tell "too complex to search" from "not found". Plain searches never
     * give up.
     */
    static int find(const QString &text, const QString &pattern, int index, long options,
                    int *matchedLength, QRegularExpressionMatch *rmatch, bool *tooComplex);

    /** The option bits, as given or as changed since (shouldRestart() may clear StartAtCursor). */
    long options() const;
    /** Replaces the option bits; emits nothing. */
    virtual void setOptions(long options);

    /** The pattern searched for. */
    QString pattern() const;
    /**
     * Changes the pattern. A different pattern resets numMatches() and makes
     * the next find() search from the current match, so that a longer
     * pattern can match where the shorter one did.
     */
    void setPattern(const QString &pattern);

    /** The number of matches reported so far. */
    int numMatches() const;
    /** Sets the counts back to 0. */
    virtual void resetCounts();

    /**
     * Asked for every candidate match of @p matchedLength code units at
     * @p index in @p text; a subclass returns false to skip it, and the search
     * goes on one position further. The default accepts every match.
     */
    virtual bool validateMatch(const QString &text, int index, int matchedLength);

    /**
     * Asks the user whether to go on from the other end of the text, with
     * the match count first when @p withCount is true, else "End of document
     * reached." (or "Beginning"). Without @p alwaysAsk, a search that did not
     * start at the cursor only shows the final report and returns false.
     * Returns true when the user chose to continue; StartAtCursor is then
     * cleared, so that the next arrival at the end reports instead of asking.
     * A search whose expression proved too complex for the text never asks:
     * it reports that and returns false.
     */
    virtual bool shouldRestart(bool alwaysAsk = true, bool withCount = true) const;
    /**
     * Shows in a message box the number of matches found, that there was
     * none, or that the expression was too complex to search the text.
     */
    virtual void displayFinalDialog() const;

    /** Where the last match starts, or where the next search starts; -1 when text is needed. */
    int index() const;

    /**
     * The non-modal prompt that asks for the next match, made (not shown)
     * when @p makeIfNone is true and there is none yet; else null.
     */
    QDialog *findNextDialog(bool makeIfNone = false);
    /**
     * Deletes the prompt, later, and never shows one again. A caller with its
     * own way to ask for the next match calls it right after construction.
     */
    void closeFindNextDialog();

    /** The parent given to the constructor, as a widget. */
    QWidget *parentWidget() const;
    /**
     * The parent of the message boxes: the find dialog given to the
     * constructor while it exists, else the prompt, else parentWidget().
     */
    QWidget *dialogsParent() const;

Q_SIGNALS:
    /**
     * A match of @p matchedLength code units at @p matchingIndex in @p text,
     * the text being searched. TylReplace also emits it for the match its
     * prompt asks about.
     */
    void textFound(const QString &text, int matchingIndex, int matchedLength);
    /** Instead of textFound(), in incremental mode with item ids: the match is in item @p id. */
    void textFoundAtId(int id, int matchingIndex, int matchedLength);
    /** The user asked for the next step in the prompt; connect the next find() to it. */
    void findNext();
    /**
     * The options changed during the search: TylReplace emits it when its
     * prompt's All button turns prompting off.
     */
    void optionsChanged();
    /** The user closed the prompt; it is not shown again. */
    void dialogClosed();

protected:
    /** For derived classes: takes over the private object @p dd. */
    TylFind(TylFindPrivate &dd, const QString &pattern, long options, QWidget *parent,
            QWidget *dialog);

    std::unique_ptr<TylFindPrivate> const d;

private:
    Q_DECLARE_PRIVATE_D(d, TylFind)
    Q_DISABLE_COPY(TylFind)
};

#endif

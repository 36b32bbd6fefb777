#ifndef TYLREPLACE_H
#define TYLREPLACE_H

#include "tylfind.h"

class TylReplacePrivate;

/**
 * One find-and-replace pass over text supplied as for TylFind. replace()
 * replaces every match at once, or, with AskBeforeReplace, stops at each
 * match and lets the user decide in a non-modal prompt. Every replacement is
 * announced by textReplaced() so that the caller can mirror it.
 *
 * replace() edits the object's own copy of the text, never moves to another
 * data item and leaves numMatches() alone; it counts numReplacements().
 *
 * @snippet engine.cpp replace-all
 */
class SCRIVANE6_EXPORT TylReplace : public TylFind
{
    Q_OBJECT
public:
    /** The replace option bits, combined with TylFind::SearchOption in one @c long. */
    enum ReplaceOption {
        /** Stop at each match and let the user decide in the prompt. */
        AskBeforeReplace = 256,
        /**
         * Expand back references in the replacement: \0 is the whole match,
         * \1 up to the last group of a regular expression its captures.
         */
        ExpandCaptures = 512,
    };
    Q_ENUM(ReplaceOption)

    /**
     * A pass replacing @p pattern by @p replacement with the option bits
     * @p options; @p parent as for TylFind.
     */
    TylReplace(const QString &pattern, const QString &replacement, long options, QWidget *parent);
    /** As above, with the replace dialog @p dialog as for TylFind. */
    TylReplace(const QString &pattern, const QString &replacement, long options, QWidget *parent,
               QWidget *dialog);
    ~TylReplace() override;

    /**
     * One step from the current position. Without AskBeforeReplace it
     * replaces every match to the end (or start) of the text and returns
     * NotFound. With it, it stops at the next match, shows the prompt, emits
     * textFound() and returns Found; the prompt's buttons replace or skip the
     * match and emit findNext() for the next step. Returns an Outcome.
     */
    int replace();

    /**
     * Replaces the first match of @p pattern from @p index in @p text by
     * @p replacement (back references expanded with ExpandCaptures) and
     * writes the inserted length to @p replacedLength. Returns where to search
     * next, or -1 when nothing matched.
     */
    static int replace(QString &text, const QString &pattern, const QString &replacement, int index,
                       long options, int *replacedLength);

    /** The number of replacements done so far. */
    int numReplacements() const;
    /** Sets the match and replacement counts back to 0. */
    void resetCounts() override;

    /**
     * The non-modal prompt (All, Skip, Replace, Close), made (not shown) when
     * @p makeIfNone is true and there is none yet; else null.
     */
    QDialog *replaceNextDialog(bool makeIfNone = false);
    /** Deletes the prompt, later; as TylFind::closeFindNextDialog(). */
    void closeReplaceNextDialog();

    /**
     * Asks whether to restart at the other end, with the replacement count
     * first when @p withCount is true. Without @p alwaysAsk it only shows the
     * final report and returns false, unless the pass started at the cursor
     * or prompts before each replacement. Returns true to restart; the
     * options stay as they are.
     */
    bool shouldRestart(bool alwaysAsk = true, bool withCount = true) const override;
    /**
     * Shows in a message box the number of replacements done, that there was
     * none, or that the expression was too complex to search the text.
     */
    void displayFinalDialog() const override;

Q_SIGNALS:
    /**
     * A replacement was made: @p text is the whole text after it, the
     * inserted text of @p replacedLength code units starts at
     * @p replacementIndex and took the place of @p matchedLength code units.
     * Apply the same change to the document.
     */
    void textReplaced(const QString &text, int replacementIndex, int replacedLength,
                      int matchedLength);

protected:
    /** For derived classes: takes over the private object @p dd. */
    TylReplace(TylReplacePrivate &dd, const QString &pattern, long options, QWidget *parent,
               QWidget *dialog);

private:
    Q_DECLARE_PRIVATE_D(d, TylReplace)
    Q_DISABLE_COPY(TylReplace)
};

#endif

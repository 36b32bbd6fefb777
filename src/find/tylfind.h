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
 */
class SCRIVANE6_EXPORT TylFind : public QObject
{
    Q_OBJECT
public:
    enum SearchOption {
        MatchWholeWord = 1,
        StartAtCursor = 2,
        InSelection = 4,
        MatchCase = 8,
        SearchBackward = 16,
        PatternIsRegex = 32,
        IncrementalSearch = 64,
    };
    Q_ENUM(SearchOption)

    enum Outcome {
        NotFound = 0,
        Found = 1,
    };
    Q_ENUM(Outcome)

    TylFind(const QString &pattern, long options, QWidget *parent);
    TylFind(const QString &pattern, long options, QWidget *parent, QWidget *dialog);
    ~TylFind() override;

    bool needData() const;
    void setData(const QString &text, int start = -1);
    /** In incremental mode @p id numbers the data item; -1 means the one after the current item. */
    void setData(int id, const QString &text, int start = -1);

    /** One search step; returns an Outcome. */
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

    long options() const;
    virtual void setOptions(long options);

    QString pattern() const;
    void setPattern(const QString &pattern);

    int numMatches() const;
    virtual void resetCounts();

    /** Asked for every candidate match; a subclass returns false to skip it. */
    virtual bool validateMatch(const QString &text, int index, int matchedLength);

    /** Asks whether to go on from the other end of the text; may show the final report instead. */
    virtual bool shouldRestart(bool alwaysAsk = true, bool withCount = true) const;
    virtual void displayFinalDialog() const;

    int index() const;

    QDialog *findNextDialog(bool makeIfNone = false);
    void closeFindNextDialog();

    QWidget *parentWidget() const;
    QWidget *dialogsParent() const;

Q_SIGNALS:
    void textFound(const QString &text, int matchingIndex, int matchedLength);
    void textFoundAtId(int id, int matchingIndex, int matchedLength);
    void findNext();
    void optionsChanged();
    void dialogClosed();

protected:
    TylFind(TylFindPrivate &dd, const QString &pattern, long options, QWidget *parent,
            QWidget *dialog);

    std::unique_ptr<TylFindPrivate> const d;

private:
    Q_DECLARE_PRIVATE_D(d, TylFind)
    Q_DISABLE_COPY(TylFind)
};

#endif

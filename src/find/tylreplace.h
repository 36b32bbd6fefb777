#ifndef TYLREPLACE_H
#define TYLREPLACE_H

#include "tylfind.h"

class TylReplacePrivate;

/**
 * One find-and-replace pass over text supplied as for TylFind. replace()
 * replaces every match at once, or, with AskBeforeReplace, stops at each
 * match and lets the user decide in a non-modal prompt. Every replacement is
 * announced by textReplaced() so that the caller can mirror it.
 */
class SCRIVANE6_EXPORT TylReplace : public TylFind
{
    Q_OBJECT
public:
    enum ReplaceOption {
        AskBeforeReplace = 256,
        ExpandCaptures = 512,
    };
    Q_ENUM(ReplaceOption)

    TylReplace(const QString &pattern, const QString &replacement, long options, QWidget *parent);
    TylReplace(const QString &pattern, const QString &replacement, long options, QWidget *parent,
               QWidget *dialog);
    ~TylReplace() override;

    /** One step; returns an Outcome. */
    int replace();

    /**
     * Replaces the first match of @p pattern from @p index in @p text by
     * @p replacement (back references expanded with ExpandCaptures) and
     * writes the inserted length to @p replacedLength. Returns where to search
     * next, or -1 when nothing matched.
     */
    static int replace(QString &text, const QString &pattern, const QString &replacement, int index,
                       long options, int *replacedLength);

    int numReplacements() const;
    void resetCounts() override;

    QDialog *replaceNextDialog(bool makeIfNone = false);
    void closeReplaceNextDialog();

    bool shouldRestart(bool alwaysAsk = true, bool withCount = true) const override;
    void displayFinalDialog() const override;

Q_SIGNALS:
    void textReplaced(const QString &text, int replacementIndex, int replacedLength,
                      int matchedLength);

protected:
    TylReplace(TylReplacePrivate &dd, const QString &pattern, long options, QWidget *parent,
               QWidget *dialog);

private:
    Q_DECLARE_PRIVATE_D(d, TylReplace)
    Q_DISABLE_COPY(TylReplace)
};

#endif

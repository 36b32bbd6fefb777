#ifndef TYLREPLACEDIALOG_H
#define TYLREPLACEDIALOG_H

#include "tylfinddialog.h"

class TylReplaceDialogPrivate;

/**
 * The find dialog with a replacement text and its history, and the options
 * "prompt on replace" (256) and "use placeholders" (512).
 *
 * On okClicked() the application reads pattern(), replacement() and
 * options() and starts a TylReplace with them. The replacement is not
 * checked, and keeping its history is the application's business. Its
 * Insert Placeholder button offers a menu of the pattern's captures.
 */
class SCRIVANE6_EXPORT TylReplaceDialog : public TylFindDialog
{
    Q_OBJECT
public:
    /**
     * A replace dialog with the find options @p options checked (call
     * setOptions() for 256 and 512; "Prompt on replace" starts checked).
     * @p findStrings and @p replaceStrings become the histories at the first
     * show, most recent first, and their first items the two lines.
     */
    explicit TylReplaceDialog(QWidget *parent = nullptr, long options = 0,
                              const QStringList &findStrings = QStringList(),
                              const QStringList &replaceStrings = QStringList(),
                              bool hasSelection = true);
    ~TylReplaceDialog() override;

    /** The find options plus 256 and 512 when their boxes are checked. */
    long options() const;
    /** The find options as masked by the supported options; 256 and 512 unmasked. */
    void setOptions(long options);

    /** Replaces the replacement history, most recent first; an empty list clears it. */
    void setReplacementHistory(const QStringList &history);
    /** The history, with an empty string in front while the replacement line is empty. */
    QStringList replacementHistory() const;
    /** The text of the replacement line, as typed; it may be empty. */
    QString replacement() const;

    /** An empty area below the replacement line for the application's own widgets. */
    QWidget *replaceExtension() const;

protected:
    /** Loads the replacement history on the first show, then does what the find dialog does. */
    void showEvent(QShowEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(d, TylReplaceDialog)
};

#endif

#ifndef TYLREPLACEDIALOG_H
#define TYLREPLACEDIALOG_H

#include "tylfinddialog.h"

class TylReplaceDialogPrivate;

/**
 * The find dialog with a replacement text and its history, and the options
 * "prompt on replace" (256) and "use placeholders" (512).
 */
class SCRIVANE6_EXPORT TylReplaceDialog : public TylFindDialog
{
    Q_OBJECT
public:
    explicit TylReplaceDialog(QWidget *parent = nullptr, long options = 0,
                              const QStringList &findStrings = QStringList(),
                              const QStringList &replaceStrings = QStringList(),
                              bool hasSelection = true);
    ~TylReplaceDialog() override;

    /** The find options plus 256 and 512 when their boxes are checked. */
    long options() const;
    /** The find options as masked by the supported options; 256 and 512 unmasked. */
    void setOptions(long options);

    void setReplacementHistory(const QStringList &history);
    /** The history, with an empty string in front while the replacement line is empty. */
    QStringList replacementHistory() const;
    QString replacement() const;

    /** An empty area below the replacement line for the application's own widgets. */
    QWidget *replaceExtension() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(d, TylReplaceDialog)
};

#endif

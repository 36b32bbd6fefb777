#ifndef TYLHISTORYCOMBOBOX_H
#define TYLHISTORYCOMBOBOX_H

#include "tylframework_export.h"

#include <QComboBox>
#include <QStringList>

#include <memory>

class TylHistoryComboBoxPrivate;

/**
 * An editable combo box keeping a most-recent-first history of entered texts,
 * which also feeds the line's completion.
 */
class TYLFRAMEWORK_EXPORT TylHistoryComboBox : public QComboBox
{
    Q_OBJECT
public:
    /** An editable combo box with an empty history. */
    explicit TylHistoryComboBox(QWidget *parent = nullptr);
    ~TylHistoryComboBox() override;

    /**
     * Puts @p text at the top of the history (moving it there if already
     * present, unless duplicates are enabled), dropping the oldest items
     * beyond maxCount(); an empty text is not added. The line keeps its text.
     */
    void addToHistory(const QString &text);
    /** Empties the history and the completion; the line keeps its text. */
    void clearHistory();
    /** The history, most recent first. */
    QStringList historyItems() const;
    /** Replaces the history; with @p setCompletionList the items also feed completion. */
    void setHistoryItems(const QStringList &items, bool setCompletionList = false);

private:
    std::unique_ptr<TylHistoryComboBoxPrivate> const d;
};

#endif

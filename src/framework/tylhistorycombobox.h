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
    explicit TylHistoryComboBox(QWidget *parent = nullptr);
    ~TylHistoryComboBox() override;

    /** Puts @p text at the top of the history (moving it there if already present). */
    void addToHistory(const QString &text);
    void clearHistory();
    QStringList historyItems() const;
    /** Replaces the history; with @p setCompletionList the items also feed completion. */
    void setHistoryItems(const QStringList &items, bool setCompletionList = false);

private:
    std::unique_ptr<TylHistoryComboBoxPrivate> const d;
};

#endif

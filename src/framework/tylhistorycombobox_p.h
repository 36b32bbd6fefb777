// This file is not part of the TylFramework API; it may change without notice.
#ifndef TYLHISTORYCOMBOBOX_P_H
#define TYLHISTORYCOMBOBOX_P_H

#include <QString>

class QCompleter;
class QStringListModel;
class TylHistoryComboBox;

class TylHistoryComboBoxPrivate
{
public:
    explicit TylHistoryComboBoxPrivate(TylHistoryComboBox *box);

    void addCompletion(const QString &text);

    QStringListModel *completionModel;
    QCompleter *completer;
};

#endif

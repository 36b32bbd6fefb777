// Not part of the Scrivane6 API: private implementation of TylReplaceDialog.
#ifndef TYLREPLACEDIALOG_P_H
#define TYLREPLACEDIALOG_P_H

#include "tylfinddialog_p.h"

class TylReplaceDialogPrivate : public TylFindDialogPrivate
{
public:
    void setReplacementHistory(const QStringList &history);
    QWidget *replaceExtension();
    void handleReplaceShow();

    QStringList pendingReplacementHistory;
    QWidget *replaceExtensionWidget = nullptr;
    bool replaceFirstShowHandled = false;
};

#endif

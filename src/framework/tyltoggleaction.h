#ifndef TYLTOGGLEACTION_H
#define TYLTOGGLEACTION_H

#include "tylframework_export.h"

#include <QAction>

/** A checkable action. */
class TYLFRAMEWORK_EXPORT TylToggleAction : public QAction
{
    Q_OBJECT
public:
    explicit TylToggleAction(QObject *parent);
    TylToggleAction(const QString &text, QObject *parent);
    TylToggleAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylToggleAction() override;
};

#endif

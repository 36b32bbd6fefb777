#ifndef TYLTOGGLEACTION_H
#define TYLTOGGLEACTION_H

#include "tylframework_export.h"

#include <QAction>

/** A checkable action. */
class TYLFRAMEWORK_EXPORT TylToggleAction : public QAction
{
    Q_OBJECT
public:
    /** An unchecked checkable action. */
    explicit TylToggleAction(QObject *parent);
    /** As above, with the text @p text. */
    TylToggleAction(const QString &text, QObject *parent);
    /** As above, with the icon @p icon and the text @p text. */
    TylToggleAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylToggleAction() override;
};

#endif

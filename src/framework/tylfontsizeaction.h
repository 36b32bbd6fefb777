#ifndef TYLFONTSIZEACTION_H
#define TYLFONTSIZEACTION_H

#include "tylselectaction.h"

/** A select action offering font sizes; an editable size box in tool bars. */
class TYLFRAMEWORK_EXPORT TylFontSizeAction : public TylSelectAction
{
    Q_OBJECT
public:
    explicit TylFontSizeAction(QObject *parent);
    TylFontSizeAction(const QString &text, QObject *parent);
    TylFontSizeAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylFontSizeAction() override;

    int fontSize() const;
    void setFontSize(int size);

Q_SIGNALS:
    void fontSizeChanged(int size);

protected:
    void slotTextTriggered(const QString &text) override;
};

#endif

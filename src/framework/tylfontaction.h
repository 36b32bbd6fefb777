#ifndef TYLFONTACTION_H
#define TYLFONTACTION_H

#include "tylselectaction.h"

/** A select action offering the font families; a font combo box in tool bars. */
class TYLFRAMEWORK_EXPORT TylFontAction : public TylSelectAction
{
    Q_OBJECT
public:
    explicit TylFontAction(QObject *parent);
    TylFontAction(const QString &text, QObject *parent);
    TylFontAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylFontAction() override;

    QString font() const;
    void setFont(const QString &family);

protected:
    QWidget *createWidget(QWidget *parent) override;
};

#endif

#ifndef TYLFONTACTION_H
#define TYLFONTACTION_H

#include "tylselectaction.h"

/**
 * A select action offering the font families of the system; a font combo box
 * in tool bars. Picking a family emits textTriggered() with its name.
 */
class TYLFRAMEWORK_EXPORT TylFontAction : public TylSelectAction
{
    Q_OBJECT
public:
    /** An action listing the system's font families. */
    explicit TylFontAction(QObject *parent);
    /** As above, with the text @p text. */
    TylFontAction(const QString &text, QObject *parent);
    /** As above, with the icon @p icon and the text @p text. */
    TylFontAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylFontAction() override;

    /** The current family; empty when none is current. */
    QString font() const;
    /** Marks @p family, or the family the system shows for it, as current. */
    void setFont(const QString &family);

protected:
    /** A font combo box for a tool bar; none for a menu. */
    QWidget *createWidget(QWidget *parent) override;
};

#endif

#ifndef TYLFONTSIZEACTION_H
#define TYLFONTSIZEACTION_H

#include "tylselectaction.h"

/**
 * A select action offering the standard font sizes; an editable size box in
 * tool bars. Picking or typing a size from 1 to 999 emits fontSizeChanged().
 */
class TYLFRAMEWORK_EXPORT TylFontSizeAction : public TylSelectAction
{
    Q_OBJECT
public:
    /** An action listing the standard font sizes. */
    explicit TylFontSizeAction(QObject *parent);
    /** As above, with the text @p text. */
    TylFontSizeAction(const QString &text, QObject *parent);
    /** As above, with the icon @p icon and the text @p text. */
    TylFontSizeAction(const QIcon &icon, const QString &text, QObject *parent);
    ~TylFontSizeAction() override;

    /** The current size in points; 0 when none is current. */
    int fontSize() const;
    /**
     * Marks @p size as current, adding it to the list if it is not there;
     * a size outside 1 to 999 marks none.
     */
    void setFontSize(int size);

Q_SIGNALS:
    /** The user picked or typed @p size. */
    void fontSizeChanged(int size);

protected:
    /** Takes a valid size (and emits fontSizeChanged()); puts the current size back otherwise. */
    void slotTextTriggered(const QString &text) override;
};

#endif

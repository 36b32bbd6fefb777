// Not part of the Scrivane API: private implementation of TylRichTextWidget.
#ifndef TYLRICHTEXTWIDGET_P_H
#define TYLRICHTEXTWIDGET_P_H

#include "tylrichtextedit_p.h"
#include "tylrichtextwidget.h"

#include <QList>
#include <QTextCharFormat>

class QAction;
class QColor;
class TylFontAction;
class TylFontSizeAction;
class TylSelectAction;

class TylRichTextWidgetPrivate : public TylRichTextEditPrivate
{
public:
    explicit TylRichTextWidgetPrivate(TylRichTextWidget *widget);
    ~TylRichTextWidgetPrivate() override;

    TylRichTextWidget *widget() const { return static_cast<TylRichTextWidget *>(editor); }
    bool supports(TylRichTextWidget::RichTextSupportValues flag) const
    {
        return supportFlags.testFlag(flag);
    }

    // Building the actions (tylrichtextwidget_actions.cpp)
    void buildActions();
    void clearActionFields();
    void connectStateSignals();
    /** A read-only editor refuses the actions' edits; their states are then put back. */
    bool refusesEdit();
    void connectToggle(QAction *action, void (TylRichTextEdit::*slot)(bool));
    void connectTrigger(QAction *action, void (TylRichTextEdit::*slot)());
    void connectTrigger(QAction *action, void (TylRichTextWidgetPrivate::*handler)());
    void makeGroup(const QList<QAction *> &actions);

    // Action state (tylrichtextwidget_state.cpp)
    void refreshCharFormatActions(const QTextCharFormat &format);
    void refreshBlockActions();
    void refreshAlignment();
    void refreshDirection();
    void showFontFamily(const QString &family);

    // Format painter, colours and links (tylrichtextwidget_state.cpp)
    void toggleFormatPainter(bool on);
    void paintSelection();
    void chooseTextColor();
    void chooseHighlightColor();
    /** The colour dialog's answer; invalid when cancelled or when the widget is gone. */
    static QColor askColor(TylRichTextWidget *widget, const QColor &initial);
    void editLink();

    QList<QAction *> actionList;
    QTextCharFormat copiedFormat;
    TylRichTextWidget::RichTextSupport supportFlags = TylRichTextWidget::DisableRichText;
    bool painting = false;
    bool actionsEnabled = false;
    QAction *textColorAction = nullptr;
    QAction *highlightAction = nullptr;
    QAction *boldAction = nullptr;
    QAction *italicAction = nullptr;
    QAction *underlineAction = nullptr;
    QAction *strikeOutAction = nullptr;
    TylFontAction *fontFamilyAction = nullptr;
    TylFontSizeAction *fontSizeAction = nullptr;
    TylSelectAction *listStyleAction = nullptr;
    QAction *indentAction = nullptr;
    QAction *dedentAction = nullptr;
    QAction *linkAction = nullptr;
    QAction *ruleLineAction = nullptr;
    QAction *formatPainterAction = nullptr;
    QAction *toPlainTextAction = nullptr;
    QAction *alignLeftAction = nullptr;
    QAction *alignRightAction = nullptr;
    QAction *alignCenterAction = nullptr;
    QAction *alignJustifyAction = nullptr;
    QAction *leftToRightAction = nullptr;
    QAction *rightToLeftAction = nullptr;
    QAction *superScriptAction = nullptr;
    QAction *subScriptAction = nullptr;
    TylSelectAction *headingLevelAction = nullptr;

    // The font action shows a family under the name the font database knows
    // it by; resolving an alias costs more than the rest of an update, so the
    // last family asked for and the item it led to are kept.
    QString shownFamily;
    int shownFamilyItem = -1;
};

#endif

#ifndef TYLRICHTEXTWIDGET_H
#define TYLRICHTEXTWIDGET_H

#include "scrivane6_export.h"
#include "tylrichtextedit.h"

#include <QList>

class QAction;
class QMouseEvent;
class TylRichTextWidgetPrivate;

/**
 * A rich text editor that builds, on request, a set of named actions for the
 * application's menus and tool bars (one per formatting feature, including a
 * format painter) and keeps their checked, current-item and enabled states in
 * step with the text at the cursor.
 *
 * The application chooses the features with setRichTextSupport(), places the
 * actions that createActions() returns, and enables them with
 * setActionsEnabled(true).
 */
class SCRIVANE6_EXPORT TylRichTextWidget : public TylRichTextEdit
{
    Q_OBJECT
    Q_PROPERTY(RichTextSupport richTextSupport READ richTextSupport WRITE setRichTextSupport)
public:
    enum RichTextSupportValues : unsigned int {
        DisableRichText = 0x0,
        SupportBold = 0x1,
        SupportItalic = 0x2,
        SupportUnderline = 0x4,
        SupportStrikeOut = 0x8,
        SupportFontFamily = 0x10,
        SupportFontSize = 0x20,
        SupportTextForegroundColor = 0x40,
        SupportTextBackgroundColor = 0x80,
        FullTextFormattingSupport = 0xff,
        SupportChangeListStyle = 0x100,
        SupportIndentLists = 0x200,
        SupportDedentLists = 0x400,
        FullListSupport = 0xf00,
        SupportAlignment = 0x100000,
        SupportRuleLine = 0x400000,
        SupportHyperlinks = 0x800000,
        SupportFormatPainting = 0x1000000,
        SupportToPlainText = 0x2000000,
        SupportSuperScriptAndSubScript = 0x4000000,
        SupportDirection = 0x8000000,
        SupportHeading = 0x10000000,
        FullSupport = 0xffffffff,
    };
    Q_DECLARE_FLAGS(RichTextSupport, RichTextSupportValues)
    Q_FLAG(RichTextSupport)

    explicit TylRichTextWidget(QWidget *parent);
    TylRichTextWidget(const QString &text, QWidget *parent);
    ~TylRichTextWidget() override;

    /**
     * Builds the actions of the features in richTextSupport(), each a child of
     * this widget, and returns them in a fixed order. Actions of an earlier
     * call stay alive but are no longer listed or updated.
     */
    virtual QList<QAction *> createActions();

    /** Takes effect at the next createActions() and the next state update. */
    void setRichTextSupport(const TylRichTextWidget::RichTextSupport &support);
    TylRichTextWidget::RichTextSupport richTextSupport() const;

    /** Rewrites the states of the actions from the text at the cursor. */
    void updateActionStates();

public Q_SLOTS:
    /** Enables or disables every listed action; the indent actions then follow the cursor. */
    void setActionsEnabled(bool enabled);

protected:
    /** Applies an armed format painter to the selection the mouse made, once. */
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(d, TylRichTextWidget)
    void setupWidget();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TylRichTextWidget::RichTextSupport)

#endif

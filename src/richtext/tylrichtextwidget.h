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
 *
 * Each action has a fixed object name ("format_text_bold",
 * "format_list_style", "manage_link"...) by which an application finds it,
 * and a theme icon. The colour actions ask for a colour, the link action
 * edits the link under the cursor in a dialog, and the format painter
 * copies the character format at the cursor onto the next text the mouse
 * selects.
 *
 * @snippet richtext.cpp rich-text-widget
 */
class SCRIVANE6_EXPORT TylRichTextWidget : public TylRichTextEdit
{
    Q_OBJECT
    /** The features createActions() makes actions for; FullSupport in a new widget. */
    Q_PROPERTY(RichTextSupport richTextSupport READ richTextSupport WRITE setRichTextSupport)
public:
    /** The features, each with the actions it brings. */
    enum RichTextSupportValues : unsigned int {
        DisableRichText = 0x0,                      ///< No action at all.
        SupportBold = 0x1,                          ///< "format_text_bold", Ctrl+B.
        SupportItalic = 0x2,                        ///< "format_text_italic", Ctrl+I.
        SupportUnderline = 0x4,                     ///< "format_text_underline", Ctrl+U.
        SupportStrikeOut = 0x8,                     ///< "format_text_strikeout", Ctrl+L.
        SupportFontFamily = 0x10,                   ///< "format_font_family", a font list.
        SupportFontSize = 0x20,                     ///< "format_font_size", a size list.
        SupportTextForegroundColor = 0x40,          ///< "format_text_foreground_color".
        SupportTextBackgroundColor = 0x80,          ///< "format_text_background_color".
        FullTextFormattingSupport = 0xff,           ///< The eight character features above.
        SupportChangeListStyle = 0x100,             ///< "format_list_style": none, 8 styles.
        SupportIndentLists = 0x200,                 ///< "format_list_indent_more".
        SupportDedentLists = 0x400,                 ///< "format_list_indent_less".
        FullListSupport = 0xf00,                    ///< The three list features above.
        SupportAlignment = 0x100000,                ///< The four "format_align_..." actions.
        SupportRuleLine = 0x400000,                 ///< "insert_horizontal_rule".
        SupportHyperlinks = 0x800000,               ///< "manage_link", with the link dialog.
        SupportFormatPainting = 0x1000000,          ///< "format_painter".
        SupportToPlainText = 0x2000000,             ///< "action_to_plain_text".
        SupportSuperScriptAndSubScript = 0x4000000, ///< "format_text_subscript", "..._superscript".
        SupportDirection = 0x8000000,               ///< "direction_ltr", "direction_rtl".
        SupportHeading = 0x10000000,                ///< "format_heading_level": text, 6 levels.
        FullSupport = 0xffffffff,                   ///< Every feature.
    };
    /** A set of RichTextSupportValues. */
    Q_DECLARE_FLAGS(RichTextSupport, RichTextSupportValues)
    Q_FLAG(RichTextSupport)

    /** A widget with full support and no actions yet. */
    explicit TylRichTextWidget(QWidget *parent);
    /** As above, showing @p text, read as HTML as QTextEdit does. */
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
    /** The features chosen with setRichTextSupport(). */
    TylRichTextWidget::RichTextSupport richTextSupport() const;

    /** Rewrites the states of the actions from the text at the cursor. */
    void updateActionStates();

public Q_SLOTS:
    /**
     * Enables or disables every listed action. Enabled, the indent actions
     * follow the cursor from its next move, or at once after
     * updateActionStates().
     */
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

#ifndef TYLRICHTEXTEDIT_H
#define TYLRICHTEXTEDIT_H

#include "scrivane6_export.h"
#include "tyltextedit.h"

class QTextCursor;
class TylRichTextEditPrivate;

/**
 * A text editor with an explicit plain or rich mode, character and paragraph
 * formatting, headings, nested lists, hyperlinks and export to a cleaned HTML.
 *
 * Every editor starts in plain mode. The first formatting operation (or
 * enableRichTextMode()) puts it into rich mode; only switchToPlainText()
 * brings it back, dropping all formatting.
 *
 * A character format given with nothing selected applies to the word the
 * cursor is inside, or else to the text typed next. Every operation is one
 * undo step. In a list, Tab at the start of an item nests it, and Backspace
 * at its start or Return in an empty item moves it one level out; Return at
 * the end of a heading starts a normal paragraph.
 *
 * Save the text with textOrHtml() and load it with setTextOrHtml(), which
 * keep a plain editor plain.
 *
 * @snippet richtext.cpp rich-text-edit
 */
class SCRIVANE6_EXPORT TylRichTextEdit : public TylTextEdit
{
    Q_OBJECT
public:
    /** Whether the editor keeps formatting. */
    enum Mode {
        PlainTextMode = 0, ///< formatting is not kept; rich text is not accepted
        RichTextMode = 1,  ///< the document carries formatting
    };

    /** An editor in plain mode showing @p text, read as HTML as QTextEdit does. */
    explicit TylRichTextEdit(const QString &text, QWidget *parent = nullptr);
    /** An empty editor in plain mode. */
    explicit TylRichTextEdit(QWidget *parent = nullptr);
    ~TylRichTextEdit() override;

    /** Enters rich mode, announcing it with textModeChanged() unless already there. */
    void enableRichTextMode();
    /** The current mode; it follows the operations called, not the document's content. */
    Mode textMode() const;

    /** The document as clean HTML in rich mode, as plain text in plain mode. */
    QString textOrHtml() const;
    /** Loads HTML (entering rich mode first) or plain text (keeping the mode). */
    void setTextOrHtml(const QString &text);

    /** The text of the link under the cursor, else of the selection, else of the word. */
    QString currentLinkText() const;
    /** Selects the link under the editor's cursor, or the word there if nothing is selected. */
    void selectLinkText() const;
    /** The same for @p cursor alone; the editor's cursor is not changed. */
    void selectLinkText(QTextCursor *cursor) const;
    /** The target of the link at the cursor; empty outside links. */
    QString currentLinkUrl() const;
    /**
     * Makes the link under the cursor (or the selection, or the word) a link
     * to @p url showing @p text (or the URL when @p text is empty); an empty
     * @p url removes the link, keeping its text when @p text is empty too.
     * One undo step.
     */
    void updateLink(const QString &url, const QString &text);

    /** Whether indentListMore() may nest the first selected paragraph one level deeper. */
    bool canIndentList() const;
    /** Whether indentListLess() may move the last selected paragraph one level out. */
    bool canDedentList() const;

Q_SIGNALS:
    /** The editor entered @p mode. */
    void textModeChanged(TylRichTextEdit::Mode mode);

public Q_SLOTS:
    /** Aligns the selected paragraphs (or the cursor's) to the left. */
    void alignLeft();
    /** Centres the selected paragraphs. */
    void alignCenter();
    /** Aligns the selected paragraphs to the right. */
    void alignRight();
    /** Justifies the selected paragraphs. */
    void alignJustify();
    /** Makes the selected paragraphs run from right to left. */
    void makeRightToLeft();
    /** Makes the selected paragraphs run from left to right. */
    void makeLeftToRight();
    /**
     * 0 takes the selected paragraphs out of their lists; 1 to 8 give the
     * cursor's list (or a new one) the style disc, circle, square, decimal,
     * lower alpha, upper alpha, lower roman or upper roman.
     */
    void setListStyle(int _styleIndex);
    /**
     * Nests the selected paragraphs one list level deeper; an ordinary
     * paragraph becomes a disc item. See canIndentList().
     */
    void indentListMore();
    /** Moves the selected list items one level out; a level-1 item leaves its list. */
    void indentListLess();
    /** Sets the font family of the selection or the word. */
    void setFontFamily(const QString &fontFamily);
    /** Sets the size in points; sizes below 1 point are ignored. */
    void setFontSize(int size);
    /** Sets every property of @p font (family, size, weight, style...). */
    void setFont(const QFont &font);
    /** Makes the selection or the word bold, or normal. */
    void setTextBold(bool bold);
    /** Makes the selection or the word italic, or upright. */
    void setTextItalic(bool italic);
    /** Underlines the selection or the word, or not. */
    void setTextUnderline(bool underline);
    /** Strikes the selection or the word out, or not. */
    void setTextStrikeOut(bool strikeOut);
    /** Sets the colour of the characters. */
    void setTextForegroundColor(const QColor &color);
    /** Sets the colour behind the characters. */
    void setTextBackgroundColor(const QColor &color);
    /** Inserts a horizontal rule; typing goes on below it in the paragraph's style. */
    void insertHorizontalRule();
    /** Drops every format, keeping the characters, and returns to plain mode. */
    void switchToPlainText();
    /** The toolkit's HTML with zero margins for empty paragraphs and no left margin for lists. */
    QString toCleanHtml() const;
    /** Raises the selection or the word to superscript, or back to the baseline. */
    void setTextSuperScript(bool superscript);
    /** Lowers the selection or the word to subscript, or back to the baseline. */
    void setTextSubScript(bool subscript);
    /** 1 to 6 make the selected paragraphs headings of that level; anything below 1 a normal
     * paragraph, anything above 6 a level-6 heading. */
    void setHeadingLevel(int level);
    /** Replaces the document by its own plain text; the mode is left alone. */
    void insertPlainTextImplementation();

protected:
    /** For derived editors: takes over the private object @p dd. */
    SCRIVANE6_NO_EXPORT TylRichTextEdit(TylRichTextEditPrivate &dd, const QString &text,
                                        QWidget *parent);
    /** For derived editors: takes over the private object @p dd. */
    SCRIVANE6_NO_EXPORT TylRichTextEdit(TylRichTextEditPrivate &dd, QWidget *parent);

    /**
     * The list and heading keys, then those of TylTextEdit; emits
     * cursorPositionChanged() after every key, so that actions follow.
     */
    void keyPressEvent(QKeyEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(d, TylRichTextEdit)
    void setupRichEditor();
};

#endif

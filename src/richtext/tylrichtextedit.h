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
 */
class SCRIVANE6_EXPORT TylRichTextEdit : public TylTextEdit
{
    Q_OBJECT
public:
    enum Mode {
        PlainTextMode = 0, ///< formatting is not kept; rich text is not accepted
        RichTextMode = 1,  ///< the document carries formatting
    };

    explicit TylRichTextEdit(const QString &text, QWidget *parent = nullptr);
    explicit TylRichTextEdit(QWidget *parent = nullptr);
    ~TylRichTextEdit() override;

    /** Enters rich mode, announcing it with textModeChanged() unless already there. */
    void enableRichTextMode();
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
     * @p url removes the link. One undo step.
     */
    void updateLink(const QString &url, const QString &text);

    /** Whether indentListMore() may nest the first selected paragraph one level deeper. */
    bool canIndentList() const;
    /** Whether indentListLess() may move the last selected paragraph one level out. */
    bool canDedentList() const;

Q_SIGNALS:
    void textModeChanged(TylRichTextEdit::Mode mode);

public Q_SLOTS:
    void alignLeft();
    void alignCenter();
    void alignRight();
    void alignJustify();
    void makeRightToLeft();
    void makeLeftToRight();
    /**
     * 0 takes the selected paragraphs out of their lists; 1 to 8 give the
     * cursor's list (or a new one) the style disc, circle, square, decimal,
     * lower alpha, upper alpha, lower roman or upper roman.
     */
    void setListStyle(int _styleIndex);
    void indentListMore();
    void indentListLess();
    void setFontFamily(const QString &fontFamily);
    /** Sizes below 1 point are ignored. */
    void setFontSize(int size);
    void setFont(const QFont &font);
    void setTextBold(bool bold);
    void setTextItalic(bool italic);
    void setTextUnderline(bool underline);
    void setTextStrikeOut(bool strikeOut);
    void setTextForegroundColor(const QColor &color);
    void setTextBackgroundColor(const QColor &color);
    void insertHorizontalRule();
    /** Drops every format, keeping the characters, and returns to plain mode. */
    void switchToPlainText();
    /** The toolkit's HTML with zero margins for empty paragraphs and no left margin for lists. */
    QString toCleanHtml() const;
    void setTextSuperScript(bool superscript);
    void setTextSubScript(bool subscript);
    /** 1 to 6 make the selected paragraphs headings of that level; anything below 1 a normal
     * paragraph, anything above 6 a level-6 heading. */
    void setHeadingLevel(int level);
    /** Replaces the document by its own plain text; the mode is left alone. */
    void insertPlainTextImplementation();

protected:
    SCRIVANE6_NO_EXPORT TylRichTextEdit(TylRichTextEditPrivate &dd, const QString &text,
                                        QWidget *parent);
    SCRIVANE6_NO_EXPORT TylRichTextEdit(TylRichTextEditPrivate &dd, QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(d, TylRichTextEdit)
    void setupRichEditor();
};

#endif

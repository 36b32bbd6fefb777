// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLFINDBAREDITOR_P_H
#define TYLFINDBAREDITOR_P_H

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>
#include <vector>

/**
 * What the find bar needs of an editor, for QTextEdit and QPlainTextEdit
 * alike (they share these calls but no base class that has them).
 */
class TylFindBarEditor
{
public:
    /**
     * A block the editor shows: where its layout is drawn in the viewport,
     * and which of its lines are in the area asked for.
     */
    struct BlockPlace
    {
        QTextBlock block;
        QPointF origin;
        int firstLine = 0;
        int lastLine = -1;

        /** The document positions of the text of those lines, the end past the last one. */
        qsizetype start() const;
        qsizetype end() const;
    };

    virtual ~TylFindBarEditor() = default;

    virtual QAbstractScrollArea *widget() const = 0;
    virtual QTextDocument *document() const = 0;
    virtual QTextCursor textCursor() const = 0;
    virtual void setTextCursor(const QTextCursor &cursor) = 0;
    virtual bool isReadOnly() const = 0;
    virtual void ensureCursorVisible() = 0;
    /**
     * The visible blocks that reach into @p area of the viewport, in the
     * order of the document, laid out.
     */
    virtual std::vector<BlockPlace> blocksIn(const QRect &area) const = 0;

    template<typename Edit> static std::unique_ptr<TylFindBarEditor> of(Edit *edit);

protected:
    static std::vector<BlockPlace> blocksOf(const QTextEdit *edit, const QRect &area);
    static std::vector<BlockPlace> blocksOf(const QPlainTextEdit *edit, const QRect &area);
};

template<typename Edit> class TylFindBarEditorOf final : public TylFindBarEditor
{
public:
    explicit TylFindBarEditorOf(Edit *edit)
        : m_edit(edit)
    { }

    QAbstractScrollArea *widget() const override { return m_edit; }
    QTextDocument *document() const override { return m_edit->document(); }
    QTextCursor textCursor() const override { return m_edit->textCursor(); }
    void setTextCursor(const QTextCursor &cursor) override { m_edit->setTextCursor(cursor); }
    bool isReadOnly() const override { return m_edit->isReadOnly(); }
    void ensureCursorVisible() override { m_edit->ensureCursorVisible(); }
    std::vector<BlockPlace> blocksIn(const QRect &area) const override
    {
        return blocksOf(m_edit, area);
    }

private:
    Edit *const m_edit;
};

template<typename Edit> std::unique_ptr<TylFindBarEditor> TylFindBarEditor::of(Edit *edit)
{
    if (!edit)
        return nullptr;
    return std::make_unique<TylFindBarEditorOf<Edit>>(edit);
}

#endif

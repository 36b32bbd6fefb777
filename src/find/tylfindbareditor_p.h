// This header is not part of the Scrivane API; it may change without notice.
#ifndef TYLFINDBAREDITOR_P_H
#define TYLFINDBAREDITOR_P_H

#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

/**
 * What the find bar needs of an editor, for QTextEdit and QPlainTextEdit
 * alike (they share these calls but no base class that has them).
 */
class TylFindBarEditor
{
public:
    virtual ~TylFindBarEditor() = default;

    virtual QAbstractScrollArea *widget() const = 0;
    virtual QTextDocument *document() const = 0;
    virtual QTextCursor textCursor() const = 0;
    virtual void setTextCursor(const QTextCursor &cursor) = 0;
    virtual QList<QTextEdit::ExtraSelection> extraSelections() const = 0;
    virtual void setExtraSelections(const QList<QTextEdit::ExtraSelection> &selections) = 0;
    virtual QTextCursor cursorForPosition(const QPoint &position) const = 0;
    virtual bool isReadOnly() const = 0;
    virtual void ensureCursorVisible() = 0;

    template<typename Edit> static std::unique_ptr<TylFindBarEditor> of(Edit *edit);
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
    QList<QTextEdit::ExtraSelection> extraSelections() const override
    {
        return m_edit->extraSelections();
    }
    void setExtraSelections(const QList<QTextEdit::ExtraSelection> &selections) override
    {
        m_edit->setExtraSelections(selections);
    }
    QTextCursor cursorForPosition(const QPoint &position) const override
    {
        return m_edit->cursorForPosition(position);
    }
    bool isReadOnly() const override { return m_edit->isReadOnly(); }
    void ensureCursorVisible() override { m_edit->ensureCursorVisible(); }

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

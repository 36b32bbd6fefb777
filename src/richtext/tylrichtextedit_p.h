// Not part of the Scrivane API: private implementation of TylRichTextEdit.
#ifndef TYLRICHTEXTEDIT_P_H
#define TYLRICHTEXTEDIT_P_H

#include "listlevelhelper_p.h"
#include "tylrichtextedit.h"
#include "tyltextedit_p.h"

#include <QTextCharFormat>

#include <memory>

class TylRichTextEditPrivate : public TylTextEditPrivate
{
public:
    explicit TylRichTextEditPrivate(TylRichTextEdit *editor);
    ~TylRichTextEditPrivate() override;

    TylRichTextEdit *richEditor() const { return static_cast<TylRichTextEdit *>(editor); }

    /** Enters rich mode and announces it, unless the editor is in rich mode already. */
    void enterRichMode();
    /** Formats the selection, else the word the cursor is strictly inside, and what is typed
     * next; one undo step. */
    void applyCharFormat(const QTextCharFormat &format);
    /** A character slot's work: the format, then focus, then rich mode. */
    void formatCharacters(const QTextCharFormat &format);
    /** A paragraph slot's ending: focus, then rich mode. */
    void endParagraphChange();
    void align(Qt::Alignment alignment);
    void setDirection(Qt::LayoutDirection direction);

    // Keys (tylrichtextedit_keys.cpp)
    bool joinHeadings(const QKeyEvent *event);
    void continueHeading(int level);

    // Links and HTML (tylrichtextedit_links.cpp)
    void updateLink(const QString &url, const QString &text);

    TylRichTextEdit::Mode mode = TylRichTextEdit::PlainTextMode;
    const std::unique_ptr<ListLevelHelper> listHelper;
};

#endif

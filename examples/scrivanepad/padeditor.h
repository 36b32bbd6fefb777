#ifndef PADEDITOR_H
#define PADEDITOR_H

#include <tylrichtextwidget.h>

class QMimeData;

/**
 * The pad's editor: plain or rich text with the library's formatting
 * actions; files dropped on it are to be opened rather than pasted as their
 * names, and the speech request is reachable from the window's menu.
 */
class PadEditor : public TylRichTextWidget
{
    Q_OBJECT
public:
    explicit PadEditor(QWidget *parent = nullptr);
    using TylTextEdit::slotFind;
    using TylTextEdit::slotFindNext;
    using TylTextEdit::slotFindPrevious;
    using TylTextEdit::slotSpeakText;

    /** The local files that @p data carries; empty when it carries none. */
    static QStringList localFiles(const QMimeData *data);

Q_SIGNALS:
    void filesDropped(const QStringList &paths);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif

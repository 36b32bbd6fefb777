#include "padeditor.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

PadEditor::PadEditor(QWidget *parent)
    : TylRichTextWidget(parent)
{ }

QStringList PadEditor::localFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

void PadEditor::keyPressEvent(QKeyEvent *event)
{
    // Shift+Return would put a line separator (U+2028) into plain text, which
    // looks like a line end here but is none in the file: make it an
    // ordinary line end. Rich text keeps it as a line break.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && event->modifiers() == Qt::ShiftModifier && textMode() == PlainTextMode) {
        QKeyEvent plain(event->type(), event->key(), Qt::NoModifier, event->text());
        TylRichTextWidget::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    TylRichTextWidget::keyPressEvent(event);
}

void PadEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty()) {
        TylRichTextWidget::dragEnterEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void PadEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty()) {
        TylRichTextWidget::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void PadEditor::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) {
        TylRichTextWidget::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    Q_EMIT filesDropped(paths);
}

// The rich text editor and the rich text widget's actions.
#include "snippets.h"

#include <TylRichTextEdit>
#include <TylRichTextWidget>

#include <QToolBar>

namespace Snippets
{
//! [rich-text-edit]
// Starts a document with a title; saved with textOrHtml(), it comes back
// with setTextOrHtml() as it was.
void writeTitle(TylRichTextEdit *editor, const QString &title)
{
    editor->setPlainText(title + QLatin1Char('\n'));
    editor->moveCursor(QTextCursor::Start);
    editor->setHeadingLevel(1);           // the first format puts the editor into rich mode
    editor->moveCursor(QTextCursor::End); // typing goes on in a normal paragraph
}
//! [rich-text-edit]

//! [rich-text-widget]
// A tool bar with the actions of a few features, in step with the cursor.
QToolBar *makeFormattingToolBar(TylRichTextWidget *editor)
{
    editor->setRichTextSupport(TylRichTextWidget::SupportBold | TylRichTextWidget::SupportItalic
                               | TylRichTextWidget::FullListSupport
                               | TylRichTextWidget::SupportHyperlinks);
    auto *toolBar = new QToolBar;
    toolBar->addActions(editor->createActions());
    editor->setActionsEnabled(true);
    editor->updateActionStates(); // the indent actions as the cursor allows
    return toolBar;
}
//! [rich-text-widget]
}

// The find bar under an editor.
#include "snippets.h"

#include <TylFindBar>
#include <TylTextEdit>

#include <QAction>
#include <QVBoxLayout>

namespace Snippets
{
//! [find-bar]
// An editor with a find bar below it, opened with Ctrl+Shift+F and
// Ctrl+Shift+H: the editor keeps the platform's find and replace keys
// (Ctrl+F, F3, Ctrl+R or Ctrl+H) for its own dialogs.
QWidget *makeEditorPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *editor = new TylTextEdit(page);
    auto *findBar = new TylFindBar(page); // hidden until it is opened
    findBar->setEditor(editor);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(editor);
    layout->addWidget(findBar);

    auto *find = new QAction(page);
    find->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(find, &QAction::triggered, findBar, &TylFindBar::openFind);
    auto *replace = new QAction(page);
    replace->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_H);
    replace->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(replace, &QAction::triggered, findBar, &TylFindBar::openReplace);
    page->addActions({find, replace});
    return page;
}
//! [find-bar]
}

// A find dialog that collects what to search, and the engine's matcher.
#include "snippets.h"

#include <TylFind>
#include <TylFindDialog>

#include <QTextEdit>

namespace Snippets
{
//! [find-dialog]
// Opens a find dialog over `view`; each Find selects the next match.
void openFindDialog(QTextEdit *view)
{
    auto *dialog = new TylFindDialog(view, TylFind::MatchCase);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setSupportsBackwardsFind(false); // this search only goes forward
    QObject::connect(dialog, &TylFindDialog::okClicked, view, [dialog, view] {
        // The dialog has checked the pattern; the search is the application's.
        int length = 0;
        const int at = TylFind::find(view->toPlainText(), dialog->pattern(),
                                     view->textCursor().selectionEnd(), dialog->options(), &length);
        if (at < 0)
            return;
        QTextCursor match(view->document());
        match.setPosition(at);
        match.setPosition(at + length, QTextCursor::KeepAnchor);
        view->setTextCursor(match);
    });
    dialog->show();
}
//! [find-dialog]
}

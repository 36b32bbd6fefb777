// Translated messages and a question about unsaved work.
#include "snippets.h"

#include <TylLocalizedString>
#include <TylMessageBox>
#include <TylStandardGuiItem>

namespace Snippets
{
//! [unsaved-changes]
// Asks what to do with unsaved documents before a window closes: returns
// TylMessageBox::PrimaryAction to save them, SecondaryAction to discard them,
// Cancel to keep the window open.
int askToSaveChanges(QWidget *window, int unsavedDocuments)
{
    const QString text = tyli18ndp("myapp", "One document has unsaved changes.",
                                   "%1 documents have unsaved changes.")
                             .subs(unsavedDocuments)
                             .toString();
    return TylMessageBox::questionTwoActionsCancel(
        window, text, QString(), TylStandardGuiItem::save(), TylStandardGuiItem::discard());
}
//! [unsaved-changes]
}

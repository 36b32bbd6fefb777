// The text editor with spell checking and an entry of the application's own.
#include "snippets.h"

#include <TylLocalizedString>
#include <TylTextEdit>

#include <QDate>
#include <QMenu>

namespace Snippets
{
//! [spell-checked-editor]
// An editor for notes: spell checked in English, Tab moves the focus, and
// its context menu has an entry of the application's own.
TylTextEdit *makeNotesEditor(QWidget *parent)
{
    auto *editor = new TylTextEdit(parent);
    editor->setCheckSpellingEnabled(true); // marks misspelled words once the editor has the focus
    editor->setSpellCheckingLanguage(QStringLiteral("en_US"));
    editor->setTabChangesFocus(true);
    editor->showTabAction(false); // so no "Allow Tabulations" in the menu
    QObject::connect(editor, &TylTextEdit::aboutToShowContextMenu, editor, [editor](QMenu *menu) {
        menu->addSeparator();
        menu->addAction(tyli18nd("myapp", "Insert Date").toString(), editor, [editor] {
            editor->insertPlainText(QDate::currentDate().toString(Qt::ISODate));
        });
    });
    return editor;
}
//! [spell-checked-editor]
}

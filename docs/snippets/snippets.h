// The functions of the reference documentation's examples, which the test
// tests/docs/tst_snippets.cpp compiles and runs. Each lives in the file the
// documentation quotes it from.
#ifndef SCRIVANE_SNIPPETS_H
#define SCRIVANE_SNIPPETS_H

#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;
class QTextEdit;
class QToolBar;
class QWidget;
class TylPluralHandlingSpinBox;
class TylRichTextEdit;
class TylRichTextWidget;
class TylTextEdit;

namespace Snippets
{
// engine.cpp
QList<int> wholeWordPositions(const QString &text, const QString &word);
int replaceInDocument(QTextDocument *document, const QString &pattern, const QString &replacement);
// dialogs.cpp
void openFindDialog(QTextEdit *view);
// editor.cpp
TylTextEdit *makeNotesEditor(QWidget *parent);
// findbar.cpp
QWidget *makeEditorPage(QWidget *parent);
// richtext.cpp
void writeTitle(TylRichTextEdit *editor, const QString &title);
QToolBar *makeFormattingToolBar(TylRichTextWidget *editor);
// spinbox.cpp
TylPluralHandlingSpinBox *makeDaysSpinBox(QWidget *parent);
// framework.cpp
int askToSaveChanges(QWidget *window, int unsavedDocuments);
// lexicor.cpp
void addSpellChecking(QTextEdit *edit);
QStringList misspelledWords(const QString &text, const QString &language);
}

#endif

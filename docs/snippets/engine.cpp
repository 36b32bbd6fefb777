// The find and replace engine over an application's own text.
#include "snippets.h"

#include <TylFind>
#include <TylReplace>

#include <QTextCursor>
#include <QTextDocument>

namespace Snippets
{
//! [find-loop]
// Where the whole word `word` occurs in `text`, driving a search step by step.
QList<int> wholeWordPositions(const QString &text, const QString &word)
{
    TylFind find(word, TylFind::MatchWholeWord, nullptr);
    find.closeFindNextDialog(); // this loop asks for every match itself: no prompt
    QList<int> positions;
    QObject::connect(&find, &TylFind::textFound,
                     [&positions](const QString &, int index, int) { positions.append(index); });
    find.setData(text);
    while (find.find() == TylFind::Found) { }
    return positions;
}
//! [find-loop]

//! [replace-all]
// Replaces every match of the regular expression `pattern` in `document`,
// with \1, \2... of `replacement` standing for its groups, as one undo step.
int replaceInDocument(QTextDocument *document, const QString &pattern, const QString &replacement)
{
    TylReplace replace(pattern, replacement, TylFind::PatternIsRegex | TylReplace::ExpandCaptures,
                       nullptr);
    // The engine changes its own copy of the text; the document follows it.
    QObject::connect(
        &replace, &TylReplace::textReplaced,
        [document](const QString &text, int index, int replacedLength, int matchedLength) {
            QTextCursor cursor(document);
            cursor.setPosition(index);
            cursor.setPosition(index + matchedLength, QTextCursor::KeepAnchor);
            cursor.insertText(text.mid(index, replacedLength));
        });
    QTextCursor undoStep(document);
    undoStep.beginEditBlock();
    replace.setData(document->toPlainText());
    replace.replace(); // without AskBeforeReplace, one step replaces every match
    undoStep.endEditBlock();
    return replace.numReplacements();
}
//! [replace-all]
}

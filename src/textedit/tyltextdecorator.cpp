/*
 * Passes the highlighter's question about a block on to the editor, whose virtual
 * shouldBlockBeSpellChecked() decides.
 */
#include "tyltextdecorator.h"

#include "tyltextedit.h"

TylTextDecorator::TylTextDecorator(TylTextEdit *editor)
    : Lexicor::SpellCheckDecorator(editor)
    , editor(editor)
{ }

TylTextDecorator::~TylTextDecorator() = default;

bool TylTextDecorator::isBlockSpellCheckable(const QString &blockText)
{
    return editor->shouldBlockBeSpellChecked(blockText);
}

// Not part of the Scrivane API: the spell-check decorator of TylTextEdit.
#ifndef TYLTEXTDECORATOR_H
#define TYLTEXTDECORATOR_H

#include <lexicor/spellcheckdecorator.h>

class TylTextEdit;

/**
 * Lets the editor decide block by block whether the highlighter checks a block.
 * It adds no signals, slots or properties, so it has no meta-object of its own.
 */
class TylTextDecorator : public Lexicor::SpellCheckDecorator
{
public:
    explicit TylTextDecorator(TylTextEdit *editor);
    ~TylTextDecorator() override;

    bool isBlockSpellCheckable(const QString &blockText) override;

private:
    TylTextEdit *const editor;
};

#endif

// Spell checking for any QTextEdit, and the speller on its own.
#include "snippets.h"

#include <Lexicor/SpellCheckDecorator>
#include <Lexicor/Speller>

#include <QTextEdit>

namespace Snippets
{
//! [decorator]
// Marks the misspelled words of `edit` as the user types and offers
// corrections in its context menu.
void addSpellChecking(QTextEdit *edit)
{
    new Lexicor::SpellCheckDecorator(edit); // a child of the editor, which deletes it
}
//! [decorator]

//! [speller]
// The words of `text` that the dictionary of `language` does not know.
QStringList misspelledWords(const QString &text, const QString &language)
{
    const Lexicor::Speller speller(language);
    QStringList misspelled;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (speller.isMisspelled(word))
            misspelled.append(word);
    }
    return misspelled;
}
//! [speller]
}

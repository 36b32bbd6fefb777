/*
 * Underlines misspelled words in the document of a text edit. Qt calls highlightBlock() for blocks
 * that change, which cuts the block into words and asks the speller about them. Switching the
 * highlighter on or off, or accepting a word, goes over the whole document again, since blocks
 * already marked would otherwise keep their old underlines.
 */
#include "highlighter.h"
#include "highlighter_p.h"
#include "wordtokenizer_p.h"

#include <QTextEdit>

namespace Lexicor
{
HighlighterPrivate::HighlighterPrivate(Highlighter *owner, QTextEdit *edit, const QColor &color)
    : owner(owner)
    , edit(edit)
{
    misspelledFormat.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    // An invalid colour, such as a default QColor, falls back to red.
    misspelledFormat.setUnderlineColor(color.isValid() ? color : QColor(Qt::red));
}

Highlighter::Highlighter(QTextEdit *edit, const QColor &color)
    : QSyntaxHighlighter(edit ? edit->document() : nullptr)
    , d(std::make_unique<HighlighterPrivate>(this, edit, color))
{ }

Highlighter::~Highlighter() = default;

QString Highlighter::currentLanguage() const
{
    return d->speller.language();
}

void Highlighter::setCurrentLanguage(const QString &language)
{
    d->speller.setLanguage(language);
}

bool Highlighter::isActive() const
{
    return d->active;
}

void Highlighter::setActive(bool active)
{
    if (d->active == active)
        return;
    d->active = active;
    rehighlight();
}

bool Highlighter::isWordMisspelled(const QString &word) const
{
    // False while the highlighter is inactive or the word is not checkable, so false does not
    // prove a correct spelling.
    return d->active && isCheckableWord(word) && d->speller.isMisspelled(word);
}

QStringList Highlighter::suggestionsForWord(const QString &word, int max) const
{
    QStringList suggestions = d->speller.suggest(word);
    // A negative max means no limit; with max 3, five suggestions are cut to the first three.
    if (max >= 0 && suggestions.size() > max)
        suggestions.resize(max);
    return suggestions;
}

void Highlighter::addWordToDictionary(const QString &word)
{
    d->speller.addToPersonal(word);
    rehighlight();
}

void Highlighter::ignoreWord(const QString &word)
{
    d->speller.addToSession(word);
    rehighlight();
}

void Highlighter::highlightBlock(const QString &text)
{
    // Qt drops the block's earlier formats before this call, so returning here also removes old
    // underlines.
    if (!d->active || !d->speller.isValid())
        return;
    for (const WordRange &word : checkableWords(text)) {
        if (d->speller.isMisspelled(text.mid(word.start, word.length)))
            setFormat(word.start, word.length, d->misspelledFormat);
    }
}
}

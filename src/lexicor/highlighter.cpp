#include "highlighter.h"
#include "highlighter_p.h"
#include "spellcheckdecorator.h"
#include "wordtokenizer_p.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace Lexicor
{
HighlighterPrivate::HighlighterPrivate(Highlighter *owner, const QColor &color)
    : owner(owner)
{
    misspelledFormat.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelledFormat.setUnderlineColor(color.isValid() ? color : QColor(Qt::red));
}

void HighlighterPrivate::attach(QTextDocument *document)
{
    if (!document)
        return;
    // As the base class does when given a document.
    owner->setParent(document);
    owner->setDocument(document);
    // setDocument() leaves a whole-document pass pending, during which the
    // base class ignores every change. Settle it now with a pass that marks
    // nothing (so costs no layout) and run our own pass in its place.
    {
        const QScopedValueRollback<bool> quiet(suppressed, true);
        owner->QSyntaxHighlighter::rehighlight();
    }
    wholePassPending = true;
    QTimer::singleShot(0, owner, [this] {
        if (wholePassPending)
            highlightWholeDocument();
    });
}

bool HighlighterPrivate::isCheckable(const QString &blockText) const
{
    if (suppressed || !active || !speller.isValid())
        return false;
    return !decorator || decorator->isBlockSpellCheckable(blockText);
}

// Outside a change of the document's contents every block whose formats
// change makes the layout of a shown editor lay it out and walk the whole
// document: quadratic time for a pass over all blocks. Re-setting each
// block's own formats inside one edit block is no edit (no undo step, no
// modification) but ends in one contentsChange over the whole document;
// the base class highlights every block in it and the layout runs once.
void HighlighterPrivate::highlightWholeDocument()
{
    wholePassPending = false;
    QTextDocument *document = owner->document();
    if (!document || document->isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next())
        block.layout()->setFormats(block.layout()->formats());
    cursor.endEditBlock();
}

Highlighter::Highlighter(QTextEdit *edit, const QColor &color)
    : QSyntaxHighlighter(static_cast<QTextDocument *>(nullptr))
    , d(std::make_unique<HighlighterPrivate>(this, color))
{
    d->attach(edit ? edit->document() : nullptr);
}

Highlighter::~Highlighter() = default;

void Highlighter::rehighlight()
{
    d->highlightWholeDocument();
}

QString Highlighter::currentLanguage() const
{
    return d->speller.language();
}

void Highlighter::setCurrentLanguage(const QString &language)
{
    d->speller.setLanguage(language);
}

QStringList Highlighter::currentLanguages() const
{
    return d->speller.currentLanguages();
}

void Highlighter::setCurrentLanguages(const QStringList &languages)
{
    d->speller.setCurrentLanguages(languages);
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
    return d->active && isCheckableWord(word) && d->speller.isMisspelled(word);
}

QStringList Highlighter::suggestionsForWord(const QString &word, int max) const
{
    QStringList suggestions = d->speller.suggest(word);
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
    if (!d->isCheckable(text))
        return;
    for (const WordRange &word : checkableWords(text)) {
        if (d->speller.isMisspelled(QStringView(text).mid(word.start, word.length)))
            setFormat(word.start, word.length, d->misspelledFormat);
    }
}
}

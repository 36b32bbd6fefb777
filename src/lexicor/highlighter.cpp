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

#include <typeinfo>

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

QList<WordRange> HighlighterPrivate::misspelledWords(const QString &blockText) const
{
    QList<WordRange> misspelled;
    if (!isCheckable(blockText))
        return misspelled;
    for (const WordRange &word : checkableWords(blockText)) {
        if (speller.isMisspelled(QStringView(blockText).mid(word.start, word.length)))
            misspelled.append(word);
    }
    return misspelled;
}

// The formats the base class leaves on a block given these marks: one range
// per run of marked characters.
QList<QTextLayout::FormatRange> HighlighterPrivate::marks(const QList<WordRange> &words) const
{
    QList<QTextLayout::FormatRange> ranges;
    for (const WordRange &word : words) {
        if (!ranges.isEmpty() && ranges.last().start + ranges.last().length == word.start)
            ranges.last().length += word.length;
        else
            ranges.append({word.start, word.length, misspelledFormat});
    }
    return ranges;
}

// Outside a change of the document's contents every block whose formats
// change makes the layout of a shown editor lay it out and walk the rest of
// the document. Re-setting a block's own formats inside an edit block is
// no edit (no undo step, no modification) but ends in one contentsChange
// over the blocks re-set; the base class highlights each of them and the
// layout lays them out once, and walks the rest once.
static void highlightAgain(QTextDocument *document, QTextBlock first, const QTextBlock &last)
{
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.layout()->setFormats(block.layout()->formats());
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

// Walking the layout past a block costs about as much as laying out eight
// characters of ordinary text: an unchanged stretch between two changed
// ones is laid out again when that is cheaper than a second walk over the
// blocks after it.
static constexpr qsizetype charactersPerWalkedBlock = 8;

// Lays out again only the blocks whose marks change: a pass after "Ignore"
// or "Add to dictionary" touches the blocks holding that word, and a first
// pass the blocks with misspellings. What the pass finds is kept for
// highlightBlock(), so no word is checked twice.
void HighlighterPrivate::highlightWholeDocument()
{
    wholePassPending = false;
    QTextDocument *document = owner->document();
    if (!document || document->isEmpty())
        return;
    // A subclass may mark more than the speller finds; only our own marks
    // can be known before the base class asks for them.
    if (typeid(*owner) != typeid(Highlighter)) {
        highlightAgain(document, document->firstBlock(), document->lastBlock());
        return;
    }
    const int blockCount = document->blockCount();
    std::vector<QList<WordRange>> found(static_cast<size_t>(blockCount));
    // A slot of contentsChange may start a pass of its own; it finds its own marks.
    const QScopedValueRollback<const std::vector<QList<WordRange>> *> keep(passMarks, &found);
    QTextBlock runFirst;
    QTextBlock runLast;
    qsizetype unchangedSinceRun = 0;
    int number = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid();
         block = block.next(), ++number) {
        QTextLayout *layout = block.layout();
        found[size_t(number)] = misspelledWords(block.text());
        const bool changed = !layout->preeditAreaText().isEmpty()
            || layout->formats() != marks(found[size_t(number)]);
        if (!changed) {
            if (runLast.isValid())
                unchangedSinceRun += block.length();
            continue;
        }
        if (runLast.isValid()
            && unchangedSinceRun > charactersPerWalkedBlock * (blockCount - number)) {
            highlightAgain(document, runFirst, runLast);
            runLast = QTextBlock();
        }
        if (!runLast.isValid())
            runFirst = block;
        runLast = block;
        unchangedSinceRun = 0;
    }
    if (runLast.isValid())
        highlightAgain(document, runFirst, runLast);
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
    QList<WordRange> misspelled;
    const size_t number = d->passMarks ? size_t(currentBlock().blockNumber()) : 0;
    if (d->passMarks && number < d->passMarks->size())
        misspelled = d->passMarks->at(number);
    else
        misspelled = d->misspelledWords(text);
    for (const WordRange &word : misspelled)
        setFormat(word.start, word.length, d->misspelledFormat);
}
}

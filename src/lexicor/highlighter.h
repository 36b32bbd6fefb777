#ifndef LEXICOR_HIGHLIGHTER_H
#define LEXICOR_HIGHLIGHTER_H

#include "lexicor_export.h"

#include <QColor>
#include <QSyntaxHighlighter>

#include <memory>

class QTextEdit;

namespace Lexicor
{
class HighlighterPrivate;

/**
 * Marks misspelled words of the current language, or languages, with the
 * spell-check underline. Numbers, abbreviations in capitals, web and mail
 * addresses are left alone, and so are words in a script none of the
 * languages is written in. Usually made by a SpellCheckDecorator.
 */
class LEXICOR_EXPORT Highlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    /**
     * A highlighter on the document of @p edit, in the default languages.
     * An invalid @p color selects the default marking colour.
     */
    explicit Highlighter(QTextEdit *edit, const QColor &color = QColor());
    ~Highlighter() override;

    /** The code of the language words are checked in; the first one with several. */
    QString currentLanguage() const;
    /**
     * Checks in @p language alone (the default languages when empty) from
     * now on; call rehighlight() to mark the document again.
     */
    void setCurrentLanguage(const QString &language);
    /** The codes of the languages words are checked in together. */
    QStringList currentLanguages() const;
    /**
     * Checks in all of @p languages together (the default languages when
     * empty) from now on: a word is marked when none of them accepts it.
     * Call rehighlight() to mark the document again.
     */
    void setCurrentLanguages(const QStringList &languages);
    /** Whether words are being marked. */
    bool isActive() const;
    /** Starts or stops marking, and marks the document again. */
    void setActive(bool active);
    /** Whether @p word would be marked. */
    bool isWordMisspelled(const QString &word) const;
    /**
     * Up to @p max corrections for @p word, the best first, from every
     * language (see Speller::suggest()); a negative @p max gives all.
     */
    QStringList suggestionsForWord(const QString &word, int max = 10) const;
    /**
     * Adds @p word to the personal word list (with several languages, the
     * one they share) and marks the document again.
     */
    void addWordToDictionary(const QString &word);
    /** Accepts @p word for the rest of the session and marks the document again. */
    void ignoreWord(const QString &word);

public Q_SLOTS:
    /**
     * Checks the whole document again. Hides QSyntaxHighlighter::rehighlight(),
     * which in a shown editor takes time quadratic in the number of blocks.
     * Only the blocks whose marks change are laid out again (every block
     * when a subclass marks the blocks itself), and a pass that changes no
     * mark changes nothing in the document.
     */
    void rehighlight();

protected:
    /** Marks the misspelled words of the block @p text. */
    void highlightBlock(const QString &text) override;

private:
    friend class SpellCheckDecorator;
    std::unique_ptr<HighlighterPrivate> const d;
};
}

#endif

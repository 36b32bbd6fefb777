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
 * Marks misspelled words of the current language with the spell-check
 * underline. Numbers, abbreviations in capitals, web and mail addresses are
 * left alone. Usually made by a SpellCheckDecorator.
 */
class LEXICOR_EXPORT Highlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    /** An invalid @p color selects the default marking colour. */
    /**
     * A highlighter on the document of @p edit, in the default language. An
     * invalid @p color selects the default marking colour.
     */
    explicit Highlighter(QTextEdit *edit, const QColor &color = QColor());
    ~Highlighter() override;

    /** The code of the language words are checked in. */
    QString currentLanguage() const;
    /**
     * Checks in @p language (the default when empty) from now on; call
     * rehighlight() to mark the document again.
     */
    void setCurrentLanguage(const QString &language);
    /** Whether words are being marked. */
    bool isActive() const;
    /** Starts or stops marking, and marks the document again. */
    void setActive(bool active);
    /** Whether @p word would be marked. */
    bool isWordMisspelled(const QString &word) const;
    /** Up to @p max corrections for @p word, the best first; a negative @p max gives all. */
    QStringList suggestionsForWord(const QString &word, int max = 10) const;
    /** Adds @p word to the personal word list and marks the document again. */
    void addWordToDictionary(const QString &word);
    /** Accepts @p word for the rest of the session and marks the document again. */
    void ignoreWord(const QString &word);

public Q_SLOTS:
    /**
     * Checks the whole document again. Hides QSyntaxHighlighter::rehighlight(),
     * which in a shown editor takes time quadratic in the number of blocks.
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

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

/** Marks misspelled words of the current language with the spell-check underline. */
class LEXICOR_EXPORT Highlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    /** An invalid @p color selects the default marking colour. */
    explicit Highlighter(QTextEdit *edit, const QColor &color = QColor());
    ~Highlighter() override;

    QString currentLanguage() const;
    void setCurrentLanguage(const QString &language);
    bool isActive() const;
    void setActive(bool active);
    /** Whether @p word would be marked. */
    bool isWordMisspelled(const QString &word) const;
    QStringList suggestionsForWord(const QString &word, int max = 10) const;
    void addWordToDictionary(const QString &word);
    void ignoreWord(const QString &word);

public Q_SLOTS:
    /**
     * Checks the whole document again. Hides QSyntaxHighlighter::rehighlight(),
     * which in a shown editor takes time quadratic in the number of blocks.
     */
    void rehighlight();

protected:
    void highlightBlock(const QString &text) override;

private:
    friend class SpellCheckDecorator;
    std::unique_ptr<HighlighterPrivate> const d;
};
}

#endif

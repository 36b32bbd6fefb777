#ifndef LEXICOR_SPELLCHECKDECORATOR_H
#define LEXICOR_SPELLCHECKDECORATOR_H

#include "lexicor_export.h"

#include <QObject>

#include <memory>

class QTextEdit;

namespace Lexicor
{
class Highlighter;
class SpellCheckDecoratorPrivate;

/**
 * Attaches spell checking to a QTextEdit: owns at most one highlighter and
 * adds suggestions, "Ignore" and "Add to Dictionary" to the editor's context
 * menu for the misspelled word under the mouse.
 */
class LEXICOR_EXPORT SpellCheckDecorator : public QObject
{
    Q_OBJECT
public:
    explicit SpellCheckDecorator(QTextEdit *edit);
    ~SpellCheckDecorator() override;

    Highlighter *highlighter() const;
    void setHighlighter(Highlighter *highlighter);

    /** Asked for each block; false excludes the block from checking. */
    virtual bool isBlockSpellCheckable(const QString &blockText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<SpellCheckDecoratorPrivate> const d;
};
}

#endif

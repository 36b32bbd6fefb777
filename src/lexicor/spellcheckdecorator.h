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
    /**
     * Attaches spell checking to @p edit, which owns the decorator. Unless
     * setHighlighter() is called first, the decorator makes a highlighter of
     * its own when the event loop next runs.
     */
    explicit SpellCheckDecorator(QTextEdit *edit);
    ~SpellCheckDecorator() override;

    /** The highlighter in use; null while there is none. */
    Highlighter *highlighter() const;
    /**
     * Uses @p highlighter from now on; the caller keeps owning it. A
     * highlighter the decorator made itself is deleted.
     */
    void setHighlighter(Highlighter *highlighter);

    /** Asked for each block; false excludes the block from checking. */
    virtual bool isBlockSpellCheckable(const QString &blockText);

protected:
    /** Adds the spelling entries to the editor's context menu. */
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<SpellCheckDecoratorPrivate> const d;
};
}

#endif

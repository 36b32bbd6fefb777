// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_SPELLCHECKDECORATOR_P_H
#define LEXICOR_SPELLCHECKDECORATOR_P_H

#include <QPoint>
#include <QPointer>
#include <QStringList>

class QContextMenuEvent;
class QMenu;
class QObject;
class QTextEdit;

namespace Lexicor
{
class Highlighter;
class SpellCheckDecorator;

class SpellCheckDecoratorPrivate
{
public:
    SpellCheckDecoratorPrivate(SpellCheckDecorator *owner, QTextEdit *edit);

    void makeOwnHighlighter();
    void noteContextMenu(QObject *watched, QContextMenuEvent *event);
    QPoint viewportPosition(QObject *watched, QContextMenuEvent *event) const;
    bool findMisspelledWordAt(const QPoint &viewportPos);
    void addEntries(QMenu *menu);
    void replaceWord(const QString &replacement);

    SpellCheckDecorator *const owner;
    QPointer<QTextEdit> edit;
    QPointer<Highlighter> highlighter;
    QPointer<Highlighter> ownHighlighter;
    bool highlighterGiven = false;

    // The misspelled word under the mouse while its context menu is built.
    bool menuPending = false;
    QString word;
    int wordStart = -1;
};
}

#endif

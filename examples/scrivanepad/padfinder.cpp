#include "padfinder.h"

#include <tylfind.h>
#include <tylfindbar.h>
#include <tylfinddialog.h>

#include <QEvent>
#include <QTextEdit>

namespace
{
// @p recent first, then what only @p older holds, so that neither loses a pattern.
QStringList mergedHistory(const QStringList &recent, const QStringList &older)
{
    QStringList merged = recent;
    for (const QString &pattern : older) {
        if (!merged.contains(pattern))
            merged.append(pattern);
    }
    return merged;
}
}

PadFinder::PadFinder(QTextEdit *editor)
    : QObject(editor)
    , m_editor(editor)
{
    connect(editor->document(), &QTextDocument::contentsChanged, this,
            &PadFinder::updateCanFindNext);
}

PadFinder::~PadFinder()
{
    delete m_find;
}

bool PadFinder::canFindNext() const
{
    if (m_editor->document()->isEmpty())
        return false;
    return m_barSearchIsLast ? !m_bar.isNull() : !m_find.isNull();
}

void PadFinder::setFindBar(TylFindBar *bar)
{
    if (m_bar)
        m_bar->removeEventFilter(this);
    m_bar = bar;
    if (bar)
        bar->installEventFilter(this);
}

bool PadFinder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::Show && !event->spontaneous()) {
        m_barSearchIsLast = true;
        updateCanFindNext();
    }
    return QObject::eventFilter(watched, event);
}

void PadFinder::find()
{
    if (m_editor->document()->isEmpty())
        return;
    if (!m_dialog) {
        m_dialog = new TylFindDialog(m_editor, 0, QStringList(), false, false);
        connect(m_dialog, &TylFindDialog::okClicked, this, &PadFinder::start);
    }
    if (m_bar)
        m_dialog->setFindHistory(mergedHistory(m_bar->history(), m_dialog->findHistory()));
    const QString selected = m_editor->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_dialog->setPattern(selected);
    m_dialog->show();
    m_dialog->activateWindow();
}

void PadFinder::findNext()
{
    if (!stepFindBar(false))
        step(m_backward, false);
}

void PadFinder::findPrevious()
{
    if (!stepFindBar(true))
        step(!m_backward, false);
}

// The bar's search goes on in the bar, with its options and its note on
// wrapping; with nothing in its field there is nothing to repeat, so it
// opens for typing.
bool PadFinder::stepFindBar(bool backward)
{
    if (!m_barSearchIsLast || !m_bar)
        return false;
    if (m_bar->pattern().isEmpty())
        m_bar->openFind();
    else if (backward)
        m_bar->findPrevious();
    else
        m_bar->findNext();
    return true;
}

void PadFinder::start()
{
    delete m_find;
    m_find = nullptr;
    const QString pattern = m_dialog->pattern();
    if (!pattern.isEmpty()) {
        m_find = new TylFind(pattern, m_dialog->options(), m_editor);
        m_find->closeFindNextDialog();
        connect(m_find, &TylFind::textFound, this,
                [this](const QString &, int index, int length) { selectMatch(index, length); });
    }
    m_dialog->close();
    m_barSearchIsLast = false;
    if (m_bar)
        m_bar->setHistory(mergedHistory(m_dialog->findHistory(), m_bar->history()));
    updateCanFindNext();
    if (!m_find)
        return;
    const long options = m_find->options();
    m_backward = options & TylFind::SearchBackward;
    step(m_backward, !(options & TylFind::StartAtCursor));
}

// Every step searches the document as it is now, from the cursor (or from
// the start or end), so edits and cursor moves between steps are taken in.
void PadFinder::step(bool backward, bool fromEdge)
{
    if (!m_find || m_editor->document()->isEmpty())
        return;
    const QString text = m_editor->toPlainText();
    const QTextCursor cursor = m_editor->textCursor();
    const long options = m_find->options();
    m_find->setOptions(backward ? options | TylFind::SearchBackward
                                : options & ~long(TylFind::SearchBackward));
    // Past the match at the cursor, also an empty one (a regular expression such as "^").
    const bool onMatch = cursor.hasSelection() || cursor.position() == m_emptyMatchAt;
    int start =
        backward ? cursor.selectionStart() - 1 : cursor.selectionStart() + (onMatch ? 1 : 0);
    if (fromEdge)
        start = backward ? int(text.size()) : 0;
    if (start >= 0) {
        m_find->setData(text, start);
        if (m_find->find() == TylFind::Found)
            return;
    }
    // The whole text was searched without a match: say so.
    if (fromEdge) {
        m_find->resetCounts();
        m_find->displayFinalDialog();
        return;
    }
    if (m_find->shouldRestart(true, false))
        step(backward, true);
}

void PadFinder::selectMatch(int index, int length)
{
    m_emptyMatchAt = length == 0 ? index : -1;
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(index);
    cursor.setPosition(index + length, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_editor->ensureCursorVisible();
}

void PadFinder::updateCanFindNext()
{
    const bool can = canFindNext();
    if (can == m_couldFindNext)
        return;
    m_couldFindNext = can;
    Q_EMIT canFindNextChanged(can);
}

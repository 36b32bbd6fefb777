#include "padfinder.h"

#include <tylfind.h>
#include <tylfinddialog.h>

#include <QTextEdit>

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
    return m_find && !m_editor->document()->isEmpty();
}

void PadFinder::find()
{
    if (m_editor->document()->isEmpty())
        return;
    if (!m_dialog) {
        m_dialog = new TylFindDialog(m_editor, 0, QStringList(), false, false);
        connect(m_dialog, &TylFindDialog::okClicked, this, &PadFinder::start);
    }
    const QString selected = m_editor->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_dialog->setPattern(selected);
    m_dialog->show();
    m_dialog->activateWindow();
}

void PadFinder::findNext()
{
    step(m_backward, false);
}

void PadFinder::findPrevious()
{
    step(!m_backward, false);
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

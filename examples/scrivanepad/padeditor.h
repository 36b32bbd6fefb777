#ifndef PADEDITOR_H
#define PADEDITOR_H

#include <tyltextedit.h>

/** The pad's editor: the find, replace and speech requests become reachable from the menus. */
class PadEditor : public TylTextEdit
{
    Q_OBJECT
public:
    using TylTextEdit::slotFind;
    using TylTextEdit::slotFindNext;
    using TylTextEdit::slotFindPrevious;
    using TylTextEdit::slotSpeakText;
    using TylTextEdit::TylTextEdit;
};

#endif

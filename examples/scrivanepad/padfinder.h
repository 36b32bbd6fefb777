#ifndef PADFINDER_H
#define PADFINDER_H

#include <QObject>
#include <QPointer>

class QTextEdit;
class TylFind;
class TylFindDialog;

/**
 * The window's find: the library's find dialog and find engine over the
 * editor's document. Find Next and Find Previous go on from the cursor, and
 * at the end of the text ask, as the engine does, whether to continue from
 * the other end.
 */
class PadFinder : public QObject
{
    Q_OBJECT
public:
    explicit PadFinder(QTextEdit *editor);
    ~PadFinder() override;

    /** Whether Find Next and Find Previous have something to search for. */
    bool canFindNext() const;

    /** Opens the find dialog; the selected line, if any, becomes the pattern. */
    void find();
    void findNext();
    void findPrevious();

Q_SIGNALS:
    void canFindNextChanged(bool canFindNext);

private:
    void start();
    void step(bool backward, bool fromEdge);
    void selectMatch(int index, int length);
    void updateCanFindNext();

    QTextEdit *m_editor;
    QPointer<TylFindDialog> m_dialog;
    QPointer<TylFind> m_find;
    // The direction chosen in the dialog; Find Previous goes the other way.
    bool m_backward = false;
    int m_emptyMatchAt = -1;
    bool m_couldFindNext = false;
};

#endif

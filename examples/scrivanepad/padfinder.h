#ifndef PADFINDER_H
#define PADFINDER_H

#include <QObject>
#include <QPointer>

class QTextEdit;
class TylFind;
class TylFindBar;
class TylFindDialog;

/**
 * The window's find: the find bar under the editor, and the library's find
 * dialog and find engine over the editor's document. Find Next and Find
 * Previous repeat the search of whichever of the two was used last: the
 * bar's in the bar, the dialog's from the cursor, asking at the end of the
 * text, as the engine does, whether to continue from the other end. The bar
 * and the dialog offer the same history of patterns.
 */
class PadFinder : public QObject
{
    Q_OBJECT
public:
    explicit PadFinder(QTextEdit *editor);
    ~PadFinder() override;

    /** Whether Find Next and Find Previous have something to search for. */
    bool canFindNext() const;

    /** Joins @p bar, attached to the same editor, to the window's find. */
    void setFindBar(TylFindBar *bar);

    /** Opens the find dialog; the selected line, if any, becomes the pattern. */
    void find();
    void findNext();
    void findPrevious();

Q_SIGNALS:
    void canFindNextChanged(bool canFindNext);

protected:
    /** A bar that opens, through any key or entry, becomes the search to repeat. */
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    bool stepFindBar(bool backward);
    void step(bool backward, bool fromEdge);
    void selectMatch(int index, int length);
    void updateCanFindNext();

    QTextEdit *m_editor;
    QPointer<TylFindDialog> m_dialog;
    QPointer<TylFind> m_find;
    QPointer<TylFindBar> m_bar;
    // Whether the bar was shown after the dialog's last search.
    bool m_barSearchIsLast = false;
    // The direction chosen in the dialog; Find Previous goes the other way.
    bool m_backward = false;
    int m_emptyMatchAt = -1;
    bool m_couldFindNext = false;
};

#endif

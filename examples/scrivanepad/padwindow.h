#ifndef PADWINDOW_H
#define PADWINDOW_H

#include <QMainWindow>

class PadEditor;
class QAction;
class QLabel;
class QTimer;

/** Scrivane Pad's main window: one plain-text document in a TylTextEdit. */
class PadWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PadWindow(QWidget *parent = nullptr);

    /** Opens @p path without asking; false (after telling the user) when it cannot be read. */
    bool openFile(const QString &path);
    PadEditor *editor() const { return m_editor; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    QAction *addAction(QMenu *menu, const QString &text, const QString &icon,
                       const QKeySequence &key = QKeySequence());
    void newDocument();
    void openDocument();
    bool save();
    bool saveAs();
    bool saveTo(const QString &path);
    bool mayDiscardChanges();
    void configure();
    void applyAutosaveInterval(int minutes);
    void autosave();
    void updateTitle();
    void updateSpellStatus(bool on);
    void updateCursorPosition();

    PadEditor *m_editor;
    QString m_path;
    QTimer *m_autosaveTimer;
    QLabel *m_spellLabel;
    QLabel *m_positionLabel;
    QAction *m_autoSpellAction = nullptr;
};

#endif

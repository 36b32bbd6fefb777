#ifndef PADWINDOW_H
#define PADWINDOW_H

#include "paddocumentformat.h"
#include "padfile.h"
#include "padmarkup.h"

#include <QMainWindow>

class PadEditor;
class PadFinder;
class PadRecentFiles;
class PadSpeech;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class TylFindBar;

/**
 * Scrivane Pad's main window: one document in a TylRichTextWidget, plain
 * text, HTML or Markdown as its file's name says, read and written in the
 * encoding and with the line ends its file has.
 */
class PadWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PadWindow(QWidget *parent = nullptr);
    ~PadWindow() override;

    /**
     * Opens @p path in this window, asking first about a very large or a
     * binary file; false, after telling the user why, when it was not
     * opened. Unsaved changes are not asked about.
     */
    bool openFile(const QString &path);
    /**
     * Opens the first of @p paths here, once unsaved changes are dealt
     * with, and each of the others in a window of its own.
     */
    void openFiles(const QStringList &paths);
    /** A new window that deletes itself when closed, placed after the last one. */
    static PadWindow *newWindow();

    PadEditor *editor() const { return m_editor; }
    /** The find bar under the editor, hidden until it is opened. */
    TylFindBar *findBar() const { return m_findBar; }
    /** The document's file; empty for a new document. */
    QString filePath() const { return m_path; }
    const PadDocumentFormat &documentFormat() const { return m_format; }
    /** Whether the document's file is plain text, HTML or Markdown. */
    PadMarkup markup() const { return m_markup; }
    /** How the window reads and saves files (tests hand in failing devices here). */
    PadFile &file() { return m_file; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Asking { User, Nobody };

    QWidget *editorWithFindBar();
    void createFileMenu();
    void createEditMenu();
    void createFormatMenu();
    void createToolsMenu();
    void createHelpMenu();
    void createToolBar();
    void createStatusBar();
    QAction *addAction(QMenu *menu, const QString &text, const QString &icon,
                       const QList<QKeySequence> &keys = {});
    void fillRecentMenu(QMenu *menu);
    void fillEncodingMenu(QMenu *menu, bool forSaving);
    void extendContextMenu(QMenu *menu);
    void updateEditActions();
    void updatePasteActions();

    void newDocument();
    void openDocument();
    void openRecent(const QString &path);
    void reopenWithEncoding(const QString &encoding);
    bool loadFile(const QString &path, const QString &encoding);
    bool mayOpenLarge(const QString &path);
    bool mayOpenBinary(const QString &path);
    bool askToOpenAnyway(const QString &text, const QString &title, int options);
    void showDocument(const QString &path, const PadDocumentFormat &format, const QString &text,
                      PadMarkup markup);
    bool save();
    bool saveAs();
    QString askSavePath(PadMarkup *markup);
    void saveWithFormat(const PadDocumentFormat &format);
    bool saveTo(const QString &path, PadDocumentFormat format, PadMarkup markup,
                Asking asking = Asking::User);
    bool isSavedAs(const QString &path, const PadDocumentFormat &format, PadMarkup markup) const;
    bool mayDropFormatting(const QString &path);
    bool mayWriteAsUtf8(const QString &path, const QString &text, const QList<int> &unencodable,
                        const PadDocumentFormat &format);
    bool mayDiscardChanges();
    QString dialogFolder() const;
    void rememberFolder(const QString &path);

    void configure();
    QStringList spellingLanguages() const;
    void applySpellingLanguages(const QStringList &languages);
    void showAbout();
    void restoreWindowState();
    void saveWindowState();
    void applyAutosaveInterval(int minutes);
    void autosave();
    void updateTitle();
    void updateFormatStatus();
    void updateSpellStatus(bool on);
    void updateCursorPosition();
    void showProblem(const QString &text);

    PadEditor *m_editor;
    PadFinder *m_finder;
    TylFindBar *m_findBar;
    PadSpeech *m_speech;
    PadRecentFiles *m_recentFiles;
    PadFile m_file;
    QString m_path;
    PadDocumentFormat m_format;
    PadMarkup m_markup = PadMarkup::PlainText;
    QTimer *m_autosaveTimer;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_spellLabel;
    QLabel *m_encodingLabel;
    QLabel *m_lineEndLabel;
    QLabel *m_positionLabel;
    QMenu *m_reopenMenu = nullptr;
    QAction *m_autoSpellAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_pastePlainAction = nullptr;
    // Find, Find Next, Find Previous and Replace, as the context menu shows them too.
    QList<QAction *> m_findActions;
    // Find and Replace with the dialogs, which the context menu leaves out.
    QList<QAction *> m_moreFindActions;
};

#endif

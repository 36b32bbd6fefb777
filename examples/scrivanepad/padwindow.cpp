/*
 * Runs one document through its whole life in a main window: loading, editing, saving, autosaving
 * and closing. Loading goes through loadFile(), which checks, reads and decodes the bytes before
 * showDocument() replaces the editor's content. Both manual saves and autosaves end in saveTo().
 * The path, format and markup of the current document change together in those two places, apart
 * from a short loan of the format in saveWithFormat(). Actions that would lose edits first pass
 * mayDiscardChanges(). Autosave interval, window layout and last folder live in QSettings, shared
 * by the windows of the program.
 */
#include "padwindow.h"

#include "padaboutdialog.h"
#include "padcodec.h"
#include "padeditor.h"
#include "padfinder.h"
#include "padi18n.h"
#include "padrecentfiles.h"
#include "padsettingsdialog.h"
#include "padspeech.h"

#include <lexicor/speller.h>
#include <tylfindbar.h>
#include <tylmessagebox.h>
#include <tylstandardguiitem.h>
#include <tylstandardshortcut.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// These are the names under which values are stored on the user's machine: renaming one makes the
// program forget what was saved under the old name.
const QString autosaveKey = QStringLiteral("autosaveMinutes");
const QString geometryKey = QStringLiteral("windowGeometry");
const QString stateKey = QStringLiteral("windowState");
const QString folderKey = QStringLiteral("lastFolder");

QString nameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The first few characters an encoding cannot hold, each with its line.
QString describeCharacters(const QString &text, const QList<int> &positions)
{
    QStringList shown;
    int line = 1;
    qsizetype counted = 0;
    for (const int position : positions) {
        line += int(QStringView(text).mid(counted, position - counted).count(u'\n'));
        counted = position;
        // Positions count UTF-16 units, and a character outside the basic plane takes two of them:
        // cutting it after the first would show half a character.
        const int length = text.at(position).isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(position, length);
        // i18n: a character that the encoding cannot hold and the line it is on.
        const QString entry =
            tyli18nd(PAD_DOMAIN, "“%1” (line %2)").subs(character).subs(line).toString();
        // The same character twice on one line is listed once, but on another line it makes a new
        // entry. The limit of five counts entries, not positions.
        if (!shown.contains(entry))
            shown.append(entry);
        if (shown.size() == 5)
            break;
    }
    return shown.join(QStringLiteral(", "));
}
}

PadWindow::PadWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_editor(new PadEditor(this))
    , m_finder(new PadFinder(m_editor))
    , m_findBar(new TylFindBar(this))
    , m_speech(new PadSpeech(m_editor))
    , m_recentFiles(new PadRecentFiles(this))
    , m_autosaveTimer(new QTimer(this))
    , m_spellLabel(new QLabel(this))
    , m_encodingLabel(new QLabel(this))
    , m_lineEndLabel(new QLabel(this))
    , m_positionLabel(new QLabel(this))
{
    // The window's find takes the find keys and entries (see createEditMenu).
    m_editor->enableFindReplace(false);
    m_editor->setCheckSpellingEnabled(true);
    setCentralWidget(editorWithFindBar());
    setAcceptDrops(true);
    // The menus, tool bars and labels have to exist before the update functions further down run:
    // updateTitle(), for one, uses m_reopenMenu without a null check, and that pointer starts out
    // null.
    createToolBar();
    createFileMenu();
    createEditMenu();
    createFormatMenu();
    createToolsMenu();
    createHelpMenu();
    createStatusBar();

    // This keeps the modified mark in the title in step with the document, including when undo
    // brings it back to its saved state.
    connect(m_editor->document(), &QTextDocument::modificationChanged, this,
            &QWidget::setWindowModified);
    // The switch announces the requested state before it takes effect: use the value passed.
    connect(m_editor, &TylTextEdit::checkSpellingChanged, this, &PadWindow::updateSpellStatus);
    connect(m_editor, &TylTextEdit::languageChanged, this,
            [this] { updateSpellStatus(m_editor->checkSpellingEnabled()); });
    connect(m_editor, &TylTextEdit::spellCheckStatus, this,
            [this](const QString &status) { statusBar()->showMessage(status, 4000); });
    connect(m_editor, &TylTextEdit::aboutToShowContextMenu, this, &PadWindow::extendContextMenu);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &PadWindow::updateCursorPosition);
    // Files dropped on the editor arrive by this signal, those dropped elsewhere on the window by
    // dropEvent(); both end in openFiles().
    connect(m_editor, &PadEditor::filesDropped, this, &PadWindow::openFiles);
    connect(m_recentFiles, &PadRecentFiles::fileChosen, this, &PadWindow::openRecent);
    connect(m_speech, &PadSpeech::problem, this, &PadWindow::showProblem);
    connect(m_autosaveTimer, &QTimer::timeout, this, &PadWindow::autosave);

    applyAutosaveInterval(QSettings().value(autosaveKey, 0).toInt());
    updateTitle();
    updateFormatStatus();
    updateSpellStatus(m_editor->checkSpellingEnabled());
    updateCursorPosition();
    updateEditActions();
    updatePasteActions();
    // Restoring comes last because restoreState() finds tool bars by their object names, so they
    // must already be there to get their places back.
    restoreWindowState();
}

// Taking the editor down still changes its document (the spelling marks go):
// none of that is to reach a window whose menus are already gone.
PadWindow::~PadWindow()
{
    // The child widgets are deleted only by the base class destructor, after this body and after
    // members such as m_path and m_format are gone. The editor is therefore still valid here, and
    // this is the last point at which its signals can be cut off.
    disconnect(m_editor->document(), nullptr, this, nullptr);
    disconnect(m_editor, nullptr, this, nullptr);
    disconnect(m_finder, nullptr, this, nullptr);
}

QWidget *PadWindow::editorWithFindBar()
{
    // Adding the editor and the find bar to the layout moves them from the window to this area as
    // their parent; the area itself is owned by the window as its central widget.
    auto *area = new QWidget(this);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editor);
    layout->addWidget(m_findBar);
    m_findBar->setEditor(m_editor);
    m_finder->setFindBar(m_findBar);
    return area;
}

bool PadWindow::openFile(const QString &path)
{
    // The empty encoding asks for detection. Nothing here protects unsaved changes, so callers ask
    // mayDiscardChanges() first, as openFiles(), openDocument() and openRecent() do.
    return loadFile(path, QString());
}

void PadWindow::openFiles(const QStringList &paths)
{
    // Cancelling the question about this window's changes opens none of the files. Past that point
    // the files are independent: a failure of the first does not keep the others from opening.
    if (paths.isEmpty() || !mayDiscardChanges())
        return;
    openFile(paths.first());
    for (const QString &path : paths.mid(1)) {
        // The new window is shown before its file is loaded, so questions and errors about the
        // file have a visible parent. If loading fails, closing the window also deletes it,
        // through the attribute newWindow() sets.
        PadWindow *window = newWindow();
        if (!window->openFile(path))
            window->close();
    }
}

PadWindow *PadWindow::newWindow()
{
    const PadWindow *last = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *widget : windows) {
        if (auto *window = qobject_cast<const PadWindow *>(widget); window && window->isVisible())
            last = window;
    }
    // The constructor restores the stored geometry, so the move has to come after it. Next to a
    // window at 100, 100 the new one lands at 132, 132, keeping the restored size; with no visible
    // window the restored position stays.
    auto *window = new PadWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the last window rather than right on top of it.
    if (last)
        window->move(last->pos() + QPoint(32, 32));
    window->show();
    return window;
}

// An empty @p encoding means: find out which the file has.
bool PadWindow::loadFile(const QString &path, const QString &encoding)
{
    // Every way out with false comes before showDocument(), so a failed or declined load leaves
    // the current document, path and format as they were. A file already known to be unreadable
    // skips the size question.
    QString problem = PadFile::readProblem(path);
    if (problem.isEmpty() && !mayOpenLarge(path))
        return false;
    const std::optional<QByteArray> bytes = PadFile::read(path, &problem);
    if (!bytes) {
        TylMessageBox::error(this,
                             tyli18nd(PAD_DOMAIN, "The file “%1” could not be opened: %2.")
                                 .subs(nameOf(path))
                                 .subs(problem)
                                 .toString());
        return false;
    }
    // A given encoding is taken at the user's word instead of being detected, but the binary check
    // and the strict decoding below still apply to it.
    PadDocumentFormat format = encoding.isEmpty()
        ? PadDocumentFormat::detect(*bytes)
        : PadDocumentFormat::withEncoding(*bytes, encoding);
    if (format.looksBinary() && !mayOpenBinary(path))
        return false;
    const std::optional<QString> text = format.read(*bytes);
    if (!text) {
        TylMessageBox::error(this,
                             tyli18nd(PAD_DOMAIN, "The file “%1” is not valid %2 text.")
                                 .subs(nameOf(path))
                                 .subs(PadCodec::displayName(format.encoding()))
                                 .toString());
        return false;
    }
    showDocument(path, format, *text, PadMarkups::ofPath(path));
    return true;
}

bool PadWindow::mayOpenLarge(const QString &path)
{
    // A file of exactly the limit opens without a question. The size shown is whole megabytes
    // rounded down: 5767168 bytes, which is 5.5 MB, appears as 5.
    const qint64 size = QFileInfo(path).size();
    if (size <= PadFile::largeSize)
        return true;
    return askToOpenAnyway(tyli18nd(PAD_DOMAIN,
                                    "The file “%1” is %2 MB large; the editor may "
                                    "become slow with it. Open it anyway?")
                               .subs(nameOf(path))
                               .subs(int(size / (1024 * 1024)))
                               .toString(),
                           i18n("Large File"), TylMessageBox::Notify);
}

// Saved from the editor, a binary file would lose what its text cannot
// show: the default answer is not to open it.
bool PadWindow::mayOpenBinary(const QString &path)
{
    return askToOpenAnyway(tyli18nd(PAD_DOMAIN,
                                    "The file “%1” looks like a binary file, not "
                                    "like text. Saving it from the editor may damage "
                                    "it. Open it anyway?")
                               .subs(nameOf(path))
                               .toString(),
                           i18n("Binary File"), TylMessageBox::Notify | TylMessageBox::Dangerous);
}

bool PadWindow::askToOpenAnyway(const QString &text, const QString &title, int options)
{
    // Only the explicit "Open Anyway" counts as consent; any other outcome of the dialog means no.
    return TylMessageBox::questionTwoActions(
               this, text, title, TylGuiItem(i18n("&Open Anyway"), QStringLiteral("document-open")),
               TylStandardGuiItem::cancel(), QString(), options)
        == TylMessageBox::PrimaryAction;
}

void PadWindow::showDocument(const QString &path, const PadDocumentFormat &format,
                             const QString &text, PadMarkup markup)
{
    PadMarkups::load(m_editor, text, markup);
    // Filling the editor changes its document, so the flag is cleared afterwards: otherwise a
    // freshly opened file would count as having unsaved changes.
    m_editor->document()->setModified(false);
    // The path is made absolute so that it stays right if the working directory changes and so
    // that isSavedAs() can compare it. An empty path stays empty, because that is how a document
    // without a file is recognised.
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_format = format;
    m_markup = markup;
    if (!m_path.isEmpty()) {
        m_recentFiles->add(m_path);
        rememberFolder(m_path);
    }
    updateTitle();
    updateFormatStatus();
}

void PadWindow::newDocument()
{
    if (mayDiscardChanges())
        showDocument(QString(), PadDocumentFormat(), QString(), PadMarkup::PlainText);
}

void PadWindow::openDocument()
{
    if (!mayDiscardChanges())
        return;
    QStringList filters = PadMarkups::nameFilters();
    // The file dialog starts with the first filter, so the last one is moved to the front: A, B, C
    // becomes C, A, B. The list must not be empty, as takeLast() requires an entry.
    filters.prepend(filters.takeLast());
    const QString path = QFileDialog::getOpenFileName(this, i18n("Open Document"), dialogFolder(),
                                                      filters.join(QStringLiteral(";;")));
    if (!path.isEmpty())
        openFile(path);
}

void PadWindow::openRecent(const QString &path)
{
    // A vanished file is dropped from the list before anything is asked about unsaved changes, so
    // the current document is not disturbed for nothing.
    if (!QFileInfo(path).isFile()) {
        m_recentFiles->remove(path);
        statusBar()->showMessage(
            tyli18nd(PAD_DOMAIN, "“%1” is no longer there and left the recent files.")
                .subs(path)
                .toString(),
            8000);
        return;
    }
    if (mayDiscardChanges())
        openFile(path);
}

void PadWindow::reopenWithEncoding(const QString &encoding)
{
    // The file is read again from disk, which replaces the editor's content; that is why a
    // document without a file is refused and unsaved changes are asked about.
    if (m_path.isEmpty() || !mayDiscardChanges())
        return;
    loadFile(m_path, encoding);
    updateFormatStatus();
}

bool PadWindow::save()
{
    // False covers a cancelled dialog as well as a failed write. mayDiscardChanges() relies on
    // this to keep the document when saving did not happen.
    return m_path.isEmpty() ? saveAs() : saveTo(m_path, m_format, m_markup);
}

bool PadWindow::saveAs()
{
    // The dialog works on a copy, so cancelling it leaves m_markup alone even if a different kind
    // was chosen meanwhile.
    PadMarkup markup = m_markup;
    const QString path = askSavePath(&markup);
    return !path.isEmpty() && saveTo(path, m_format, markup);
}

// The kind is the name's, or the filter's for a name without a known suffix;
// a new rich document is offered as HTML. A filter's suffix completes a bare name.
QString PadWindow::askSavePath(PadMarkup *markup)
{
    if (m_path.isEmpty() && m_editor->textMode() == TylRichTextEdit::RichTextMode)
        *markup = PadMarkup::Html;
    QFileDialog dialog(this, i18n("Save Document"), m_path.isEmpty() ? dialogFolder() : m_path);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(PadMarkups::nameFilters());
    dialog.selectNameFilter(PadMarkups::nameFilter(*markup));
    dialog.setDefaultSuffix(PadMarkups::suffix(*markup));
    // With the dialog as context, the connection ends with it, and so does the use of the captured
    // reference. A filter that is not the own filter of the kind it resolves to clears the default
    // suffix, so a bare name is then kept as typed.
    connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, markup](const QString &filter) {
            const PadMarkup chosen = PadMarkups::ofNameFilter(filter, *markup);
            dialog.setDefaultSuffix(
                filter == PadMarkups::nameFilter(chosen) ? PadMarkups::suffix(chosen) : QString());
        });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().first();
    *markup = PadMarkups::hasKnownSuffix(path)
        ? PadMarkups::ofPath(path)
        : PadMarkups::ofNameFilter(dialog.selectedNameFilter(), *markup);
    return path;
}

void PadWindow::saveWithFormat(const PadDocumentFormat &format)
{
    // Only the encoding and the byte order mark come from the given format; the copy carries over
    // the rest of the current one, such as its line ends.
    PadDocumentFormat changed = m_format;
    changed.setEncoding(format.encoding(), format.hasByteOrderMark());
    if (!m_path.isEmpty()) {
        saveTo(m_path, changed, m_markup);
        return;
    }
    // saveAs() takes the format from m_format, so the new one is put there for the length of the
    // call and taken back if the user cancels or the write fails.
    const PadDocumentFormat previous = m_format;
    m_format = changed;
    if (!saveAs())
        m_format = previous;
    updateFormatStatus();
}

// @p format and @p markup are taken only once the file is written with them.
bool PadWindow::saveTo(const QString &path, PadDocumentFormat format, PadMarkup markup,
                       Asking asking)
{
    // The toolkit writes HTML and Markdown its own way: a file that already
    // holds the document is left as it is.
    if (markup != PadMarkup::PlainText && isSavedAs(path, format, markup))
        return true;
    const bool dropsFormatting =
        markup == PadMarkup::PlainText && m_editor->textMode() == TylRichTextEdit::RichTextMode;
    // For an autosave the first condition decides alone, so no dialog opens; the document stays
    // modified and waits for a save by the user.
    if (dropsFormatting && (asking == Asking::Nobody || !mayDropFormatting(path)))
        return false;
    QString text = PadMarkups::text(m_editor, markup, format.encoding());
    // Mixed line ends come back as they were only for the very text read.
    bool unchanged =
        markup == PadMarkup::PlainText && !dropsFormatting && !m_editor->document()->isModified();
    QList<int> unencodable;
    // Positions returned in the list are indexes into this text, and nothing may be written while
    // there are any. The flag goes in by pointer, and its value after writing is what saved()
    // receives below.
    QByteArray bytes = format.write(text, &unchanged, &unencodable);
    if (!unencodable.isEmpty()) {
        if (asking == Asking::Nobody || !mayWriteAsUtf8(path, text, unencodable, format))
            return false;
        // The text is built again and not just encoded again, because PadMarkups::text() depends
        // on the encoding. The list is emptied first so that it holds only what the second attempt
        // reports.
        format.setEncoding(PadCodec::utf8(), false);
        unencodable.clear();
        text = PadMarkups::text(m_editor, markup, format.encoding());
        bytes = format.write(text, &unchanged, &unencodable);
    }
    // If characters are still left over, m_file.save() is not called at all, so the existing file
    // is not touched.
    const QString error = unencodable.isEmpty()
        ? m_file.save(path, bytes)
        : i18n("the text holds characters that no encoding can hold");
    if (!error.isEmpty()) {
        const QString message =
            tyli18nd(PAD_DOMAIN,
                     "The file “%1” could not be saved: %2. The document is unchanged "
                     "in the editor.")
                .subs(nameOf(path))
                .subs(error)
                .toString();
        // Without a timeout the message stays in the status bar until another replaces it, so a
        // user who was away can still see that an autosave failed.
        if (asking == Asking::Nobody)
            statusBar()->showMessage(message);
        else
            TylMessageBox::error(this, message);
        // The members and the modified flag are still untouched here, so the next autosave tries
        // again and closing the window still asks.
        return false;
    }
    // The editor shows what the file now holds.
    if (dropsFormatting)
        m_editor->switchToPlainText();
    else if (markup != PadMarkup::PlainText)
        m_editor->enableRichTextMode();
    format.saved(text, unchanged);
    m_format = format;
    m_markup = markup;
    m_path = QFileInfo(path).absoluteFilePath();
    // Clearing the flag after the mode switch above keeps any change that the switch makes to the
    // document from counting as an edit.
    m_editor->document()->setModified(false);
    m_recentFiles->add(m_path);
    rememberFolder(m_path);
    updateTitle();
    updateFormatStatus();
    statusBar()->showMessage(i18n("Saved."), 2000);
    return true;
}

bool PadWindow::isSavedAs(const QString &path, const PadDocumentFormat &format,
                          PadMarkup markup) const
{
    // m_path is absolute, so the other side is made absolute too. Symbolic links are not resolved:
    // the same file reached through a link counts as different and is simply written.
    return !m_editor->document()->isModified() && QFileInfo(path).absoluteFilePath() == m_path
        && markup == m_markup && format.encoding() == m_format.encoding()
        && format.hasByteOrderMark() == m_format.hasByteOrderMark();
}

// Plain text keeps the characters only.
bool PadWindow::mayDropFormatting(const QString &path)
{
    const int answer = TylMessageBox::questionTwoActions(
        this,
        tyli18nd(PAD_DOMAIN,
                 "“%1” is a plain text file: saved in it, the document keeps its text but "
                 "loses its formatting, headings, lists and links, here too. Save it as plain "
                 "text?")
            .subs(nameOf(path))
            .toString(),
        i18n("Formatting Will Be Lost"),
        TylGuiItem(i18n("Save as &Plain Text"), QStringLiteral("document-save")),
        TylStandardGuiItem::cancel());
    return answer == TylMessageBox::PrimaryAction;
}

bool PadWindow::mayWriteAsUtf8(const QString &path, const QString &text,
                               const QList<int> &unencodable, const PadDocumentFormat &format)
{
    const int answer = TylMessageBox::questionTwoActions(
        this,
        tyli18nd(PAD_DOMAIN,
                 "“%1” cannot be saved in %2: the encoding has no room for %3. Save it in UTF-8 "
                 "instead?")
            .subs(nameOf(path))
            .subs(PadCodec::displayName(format.encoding()))
            .subs(describeCharacters(text, unencodable))
            .toString(),
        i18n("Characters Not in the Encoding"),
        TylGuiItem(i18n("Save in &UTF-8"), QStringLiteral("document-save")),
        TylStandardGuiItem::cancel());
    return answer == TylMessageBox::PrimaryAction;
}

bool PadWindow::mayDiscardChanges()
{
    if (!m_editor->document()->isModified())
        return true;
    const QString name = m_path.isEmpty() ? i18n("Untitled") : nameOf(m_path);
    const int answer = TylMessageBox::questionTwoActionsCancel(
        this,
        tyli18nd(PAD_DOMAIN, "The document “%1” has unsaved changes. Save them?")
            .subs(name)
            .toString(),
        i18n("Unsaved Changes"), TylStandardGuiItem::save(), TylStandardGuiItem::discard());
    // Choosing to save is not enough to go on: the save itself must succeed. Discard goes on
    // without saving, and any other answer stops the caller.
    if (answer == TylMessageBox::PrimaryAction)
        return save();
    return answer == TylMessageBox::SecondaryAction;
}

void PadWindow::closeEvent(QCloseEvent *event)
{
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    // The layout is stored only when the window really closes. With several windows open, the one
    // closed last decides what the next new window starts with.
    saveWindowState();
    event->accept();
}

void PadWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers a drop only if the drag was accepted on entering, so this check decides whether
    // dropEvent() is reached.
    if (!PadEditor::localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PadWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths = PadEditor::localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    openFiles(paths);
}

void PadWindow::restoreWindowState()
{
    const QSettings settings;
    // On the first start there is no stored geometry, restoreGeometry() fails on the empty array,
    // and the fixed size applies. The result of restoreState() may be ignored, since the layout
    // built by the constructor then simply stays.
    if (!restoreGeometry(settings.value(geometryKey).toByteArray()))
        resize(980, 620);
    restoreState(settings.value(stateKey).toByteArray());
}

void PadWindow::saveWindowState()
{
    QSettings settings;
    settings.setValue(geometryKey, saveGeometry());
    settings.setValue(stateKey, saveState());
}

QString PadWindow::dialogFolder() const
{
    // Before any file was opened or saved this is empty, and the file dialog falls back to the
    // working directory.
    return QSettings().value(folderKey).toString();
}

void PadWindow::rememberFolder(const QString &path)
{
    QSettings().setValue(folderKey, QFileInfo(path).absolutePath());
}

void PadWindow::configure()
{
    PadSettingsDialog dialog(this);
    QSettings settings;
    dialog.setAutosaveMinutes(settings.value(autosaveKey, 0).toInt());
    const QStringList languages = spellingLanguages();
    dialog.setSpellingLanguages(languages);
    if (!dialog.exec())
        return;
    settings.setValue(autosaveKey, dialog.autosaveMinutes());
    applyAutosaveInterval(dialog.autosaveMinutes());
    // Unchanged languages are not applied, because applying them does more than store a value: it
    // clears a language chosen for this editor alone and rewrites the spell checker's defaults.
    if (dialog.spellingLanguages() != languages)
        applySpellingLanguages(dialog.spellingLanguages());
}

// The editor's own language when one was chosen for it, else the languages
// every spell checker starts with.
QStringList PadWindow::spellingLanguages() const
{
    const QString language = m_editor->spellCheckingLanguage();
    return language.isEmpty() ? Lexicor::Speller().defaultLanguages() : QStringList{language};
}

// The languages become the spell checker's defaults, kept in its own store,
// so that the interactive check and the next session use them too; the
// editor leaves any language of its own for them.
void PadWindow::applySpellingLanguages(const QStringList &languages)
{
    // The defaults are set before the editor gives up its own language, so that
    // spellingLanguages() already finds the new ones when the status is refreshed.
    Lexicor::Speller().setDefaultLanguages(languages);
    m_editor->setSpellCheckingLanguage(QString());
    updateSpellStatus(m_editor->checkSpellingEnabled());
}

void PadWindow::showAbout()
{
    PadAboutDialog dialog(this);
    dialog.exec();
}

void PadWindow::applyAutosaveInterval(int minutes)
{
    // Zero, the value used when nothing is stored, turns autosaving off. Otherwise 5 minutes
    // become 300000 ms, and a running timer starts over. The product is an int, so minutes may not
    // exceed 35791.
    if (minutes <= 0) {
        m_autosaveTimer->stop();
        return;
    }
    m_autosaveTimer->start(minutes * 60 * 1000);
}

// Nobody is there to answer a question: a save that would need one waits for the user.
void PadWindow::autosave()
{
    // A document without a file is skipped, since saving it would need the dialog for a name.
    if (!m_path.isEmpty() && m_editor->document()->isModified())
        saveTo(m_path, m_format, m_markup, Asking::Nobody);
}

void PadWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? i18n("Untitled") : nameOf(m_path);
    // Qt shows its modified mark in place of "[*]" while the window is marked modified; without
    // this placeholder in the title, setWindowModified() would have nowhere to show it.
    setWindowTitle(name + QStringLiteral("[*] — Scrivane Pad"));
    setWindowModified(m_editor->document()->isModified());
    // Only a document with a file can be read again.
    m_reopenMenu->setEnabled(!m_path.isEmpty());
}

void PadWindow::updateFormatStatus()
{
    m_encodingLabel->setText(m_format.displayName());
    const PadLineEnds &ends = m_format.lineEnds();
    const QString style = PadLineEnds::name(ends.style());
    if (!ends.isMixed()) {
        m_lineEndLabel->setText(style);
        // The tool tip is cleared so that the warning of a previous file with mixed line ends does
        // not linger.
        m_lineEndLabel->setToolTip(QString());
        return;
    }
    // i18n: %1 is the line end most lines have: LF, CRLF or CR.
    m_lineEndLabel->setText(tyli18nd(PAD_DOMAIN, "%1 (mixed)").subs(style).toString());
    m_lineEndLabel->setToolTip(
        tyli18nd(PAD_DOMAIN,
                 "The lines of this file end in different ways. Saved after an edit, "
                 "they all end with %1.")
            .subs(style)
            .toString());
}

void PadWindow::updateSpellStatus(bool on)
{
    // The menu entry follows the editor here, so it is right even if the checking was switched
    // elsewhere. The pointer is null until a menu has set it.
    if (m_autoSpellAction)
        m_autoSpellAction->setChecked(on);
    if (!on) {
        m_spellLabel->setText(i18n("Spell checking off"));
        return;
    }
    const QStringList languages = spellingLanguages();
    // Checking can be on with nothing to check against; the label then says so instead of showing
    // empty parentheses.
    if (languages.isEmpty()) {
        m_spellLabel->setText(i18n("Spell checking as you type: no dictionary installed"));
        return;
    }
    m_spellLabel->setText(tyli18nd(PAD_DOMAIN, "Spell checking as you type (%1)")
                              .subs(languages.join(QStringLiteral(" + ")))
                              .toString());
}

void PadWindow::updateCursorPosition()
{
    const QTextCursor cursor = m_editor->textCursor();
    m_positionLabel->setText(tyli18nd(PAD_DOMAIN, "Line %1, Column %2")
                                 .subs(cursor.blockNumber() + 1)
                                 .subs(cursor.positionInBlock() + 1)
                                 .toString());
}

void PadWindow::showProblem(const QString &text)
{
    TylMessageBox::information(this, text);
}

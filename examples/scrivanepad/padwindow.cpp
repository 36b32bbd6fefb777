#include "padwindow.h"

#include "padcodec.h"
#include "padeditor.h"
#include "padi18n.h"
#include "padsettingsdialog.h"

#include <lexicor/speller.h>
#include <tylmessagebox.h>
#include <tylstandardguiitem.h>
#include <tylstandardshortcut.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>

namespace
{
const QString autosaveKey = QStringLiteral("autosaveMinutes");

QString nameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The first few characters an encoding cannot hold, each with its line.
QString describeCharacters(const QString &text, const QList<int> &positions)
{
    QStringList shown;
    for (const int position : positions) {
        const int length = text.at(position).isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(position, length);
        const int line = int(text.left(position).count(u'\n')) + 1;
        const QString entry =
            tyli18nd(PAD_DOMAIN, "“%1” (line %2)").subs(character).subs(line).toString();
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
    , m_autosaveTimer(new QTimer(this))
    , m_spellLabel(new QLabel(this))
    , m_encodingLabel(new QLabel(this))
    , m_lineEndLabel(new QLabel(this))
    , m_positionLabel(new QLabel(this))
{
    m_editor->setCheckSpellingEnabled(true);
    setCentralWidget(m_editor);
    createToolBar();
    createFileMenu();
    createEditMenu();
    createToolsMenu();
    createStatusBar();

    connect(m_editor->document(), &QTextDocument::modificationChanged, this,
            &QWidget::setWindowModified);
    // The switch announces the requested state before it takes effect: use the value passed.
    connect(m_editor, &TylTextEdit::checkSpellingChanged, this, &PadWindow::updateSpellStatus);
    connect(m_editor, &TylTextEdit::languageChanged, this,
            [this] { updateSpellStatus(m_editor->checkSpellingEnabled()); });
    connect(m_editor, &TylTextEdit::spellCheckStatus, this,
            [this](const QString &status) { statusBar()->showMessage(status, 4000); });
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &PadWindow::updateCursorPosition);
    connect(m_autosaveTimer, &QTimer::timeout, this, &PadWindow::autosave);

    applyAutosaveInterval(QSettings().value(autosaveKey, 0).toInt());
    updateTitle();
    updateFormatStatus();
    updateSpellStatus(m_editor->checkSpellingEnabled());
    updateCursorPosition();
    resize(760, 520);
}

PadWindow::~PadWindow() = default;

QAction *PadWindow::addAction(QMenu *menu, const QString &text, const QString &icon,
                              const QList<QKeySequence> &keys)
{
    QAction *action = menu->addAction(QIcon::fromTheme(icon), text);
    action->setShortcuts(keys);
    return action;
}

void PadWindow::createFileMenu()
{
    namespace Keys = TylStandardShortcut;
    QMenu *file = menuBar()->addMenu(i18n("&File"));
    QAction *newAction =
        addAction(file, i18n("&New"), QStringLiteral("document-new"), Keys::openNew());
    QAction *openAction =
        addAction(file, i18n("&Open…"), QStringLiteral("document-open"), Keys::open());
    QMenu *reopen = file->addMenu(i18n("&Reopen with Encoding"));
    file->addSeparator();
    QAction *saveAction =
        addAction(file, i18n("&Save"), QStringLiteral("document-save"), Keys::save());
    QAction *saveAsAction =
        addAction(file, i18n("Save &As…"), QStringLiteral("document-save-as"), Keys::saveAs());
    QMenu *saveWith = file->addMenu(i18n("Save with &Encoding"));
    file->addSeparator();
    QAction *settingsAction =
        addAction(file, i18n("Con&figure Scrivane Pad…"), QStringLiteral("configure"));
    file->addSeparator();
    QAction *quitAction =
        addAction(file, i18n("&Quit"), QStringLiteral("application-exit"), Keys::quit());
    connect(newAction, &QAction::triggered, this, &PadWindow::newDocument);
    connect(openAction, &QAction::triggered, this, &PadWindow::openDocument);
    connect(reopen, &QMenu::aboutToShow, this, [this, reopen] { fillEncodingMenu(reopen, false); });
    connect(saveAction, &QAction::triggered, this, &PadWindow::save);
    connect(saveAsAction, &QAction::triggered, this, &PadWindow::saveAs);
    connect(saveWith, &QMenu::aboutToShow, this,
            [this, saveWith] { fillEncodingMenu(saveWith, true); });
    connect(settingsAction, &QAction::triggered, this, &PadWindow::configure);
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    fillEncodingMenu(reopen, false);
    fillEncodingMenu(saveWith, true);
    m_toolBar->addActions({newAction, openAction, saveAction});
}

// Reopening offers the encodings; saving offers each Unicode encoding with
// and without a byte order mark as well. The present one is checked.
void PadWindow::fillEncodingMenu(QMenu *menu, bool forSaving)
{
    menu->clear();
    auto *group = new QActionGroup(menu);
    const QStringList encodings = PadCodec::encodings();
    for (const QString &encoding : encodings) {
        QList<PadDocumentFormat> formats{PadDocumentFormat(encoding, false)};
        if (forSaving && !PadCodec::byteOrderMark(encoding).isEmpty())
            formats.append(PadDocumentFormat(encoding, true));
        for (const PadDocumentFormat &format : formats) {
            QAction *action =
                menu->addAction(forSaving ? format.displayName() : PadCodec::displayName(encoding));
            action->setCheckable(true);
            action->setChecked(
                encoding == m_format.encoding()
                && (!forSaving || format.hasByteOrderMark() == m_format.hasByteOrderMark()));
            group->addAction(action);
            if (forSaving) {
                connect(action, &QAction::triggered, this,
                        [this, format] { saveWithFormat(format); });
            } else {
                connect(action, &QAction::triggered, this,
                        [this, encoding] { reopenWithEncoding(encoding); });
            }
        }
    }
    menu->setEnabled(forSaving || !m_path.isEmpty());
}

void PadWindow::createEditMenu()
{
    namespace Keys = TylStandardShortcut;
    // The editor claims these keys itself while it has the focus; the menu
    // shows them and reaches the same operations from anywhere else.
    QMenu *edit = menuBar()->addMenu(i18n("&Edit"));
    QAction *undo = addAction(edit, i18n("&Undo"), QStringLiteral("edit-undo"), Keys::undo());
    QAction *redo = addAction(edit, i18n("Re&do"), QStringLiteral("edit-redo"), Keys::redo());
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(m_editor, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::redoAvailable, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, m_editor, &QTextEdit::undo);
    connect(redo, &QAction::triggered, m_editor, &QTextEdit::redo);
    edit->addSeparator();
    QAction *find = addAction(edit, i18n("&Find…"), QStringLiteral("edit-find"), Keys::find());
    QAction *findNext =
        addAction(edit, i18n("Find &Next"), QStringLiteral("go-down-search"), Keys::findNext());
    QAction *findPrevious =
        addAction(edit, i18n("Find Pre&vious"), QStringLiteral("go-up-search"), Keys::findPrev());
    QAction *replace =
        addAction(edit, i18n("&Replace…"), QStringLiteral("edit-find-replace"), Keys::replace());
    connect(find, &QAction::triggered, m_editor, &PadEditor::slotFind);
    connect(findNext, &QAction::triggered, m_editor, &PadEditor::slotFindNext);
    connect(findPrevious, &QAction::triggered, m_editor, &PadEditor::slotFindPrevious);
    connect(replace, &QAction::triggered, m_editor, &TylTextEdit::replace);
    m_toolBar->addSeparator();
    m_toolBar->addActions({undo, redo});
    m_toolBar->addSeparator();
    m_toolBar->addActions({find, replace});
}

void PadWindow::createToolsMenu()
{
    QMenu *tools = menuBar()->addMenu(i18n("&Tools"));
    QAction *check =
        addAction(tools, i18n("&Check Spelling…"), QStringLiteral("tools-check-spelling"));
    m_autoSpellAction = addAction(tools, i18n("&Auto Spell Check"), QString());
    m_autoSpellAction->setCheckable(true);
    m_autoSpellAction->setChecked(m_editor->checkSpellingEnabled());
    QAction *language =
        addAction(tools, i18n("Spell Checking &Language…"), QStringLiteral("set-language"));
    tools->addSeparator();
    QAction *speak = addAction(tools, i18n("&Speak Text"), QStringLiteral("text-speak"));
    connect(check, &QAction::triggered, m_editor, &TylTextEdit::checkSpelling);
    connect(m_autoSpellAction, &QAction::triggered, m_editor,
            &TylTextEdit::setCheckSpellingEnabled);
    connect(language, &QAction::triggered, m_editor,
            [this] { m_editor->showSpellConfigDialog(QStringLiteral("tools-check-spelling")); });
    connect(speak, &QAction::triggered, m_editor, &PadEditor::slotSpeakText);
    m_toolBar->addAction(check);
}

// The menus add their most used entries as they are made.
void PadWindow::createToolBar()
{
    m_toolBar = addToolBar(i18n("Main Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void PadWindow::createStatusBar()
{
    m_encodingLabel->setObjectName(QStringLiteral("encodingLabel"));
    m_lineEndLabel->setObjectName(QStringLiteral("lineEndLabel"));
    statusBar()->addWidget(m_spellLabel, 1);
    statusBar()->addPermanentWidget(m_encodingLabel);
    statusBar()->addPermanentWidget(m_lineEndLabel);
    statusBar()->addPermanentWidget(m_positionLabel);
}

bool PadWindow::openFile(const QString &path)
{
    return loadFile(path, QString());
}

// An empty @p encoding means: find out which the file has.
bool PadWindow::loadFile(const QString &path, const QString &encoding)
{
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
    showDocument(path, format, *text);
    return true;
}

bool PadWindow::mayOpenLarge(const QString &path)
{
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
    return TylMessageBox::questionTwoActions(
               this, text, title, TylGuiItem(i18n("&Open Anyway"), QStringLiteral("document-open")),
               TylStandardGuiItem::cancel(), QString(), options)
        == TylMessageBox::PrimaryAction;
}

void PadWindow::showDocument(const QString &path, const PadDocumentFormat &format,
                             const QString &text)
{
    m_editor->setPlainText(text);
    m_editor->document()->setModified(false);
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_format = format;
    updateTitle();
    updateFormatStatus();
}

void PadWindow::newDocument()
{
    if (mayDiscardChanges())
        showDocument(QString(), PadDocumentFormat(), QString());
}

void PadWindow::openDocument()
{
    if (!mayDiscardChanges())
        return;
    const QString path = QFileDialog::getOpenFileName(this, i18n("Open Document"), dialogFolder(),
                                                      i18n("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    rememberFolder(path);
    openFile(path);
}

void PadWindow::reopenWithEncoding(const QString &encoding)
{
    if (m_path.isEmpty() || !mayDiscardChanges())
        return;
    loadFile(m_path, encoding);
    updateFormatStatus();
}

bool PadWindow::save()
{
    return m_path.isEmpty() ? saveAs() : saveTo(m_path, m_format);
}

bool PadWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, i18n("Save Document"),
                                                      m_path.isEmpty() ? dialogFolder() : m_path,
                                                      i18n("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return false;
    rememberFolder(path);
    return saveTo(path, m_format);
}

void PadWindow::saveWithFormat(const PadDocumentFormat &format)
{
    PadDocumentFormat changed = m_format;
    changed.setEncoding(format.encoding(), format.hasByteOrderMark());
    if (!m_path.isEmpty()) {
        saveTo(m_path, changed);
        return;
    }
    const PadDocumentFormat previous = m_format;
    m_format = changed;
    if (!saveAs())
        m_format = previous;
    updateFormatStatus();
}

// @p format is taken only once the file is written with it.
bool PadWindow::saveTo(const QString &path, PadDocumentFormat format, Asking asking)
{
    const QString text = documentText();
    bool unchanged = !m_editor->document()->isModified();
    QList<int> unencodable;
    QByteArray bytes = format.write(text, &unchanged, &unencodable);
    if (!unencodable.isEmpty()) {
        if (asking == Asking::Nobody || !mayWriteAsUtf8(path, text, unencodable, format))
            return false;
        format.setEncoding(PadCodec::utf8(), false);
        unencodable.clear();
        bytes = format.write(text, &unchanged, &unencodable);
    }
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
        if (asking == Asking::Nobody)
            statusBar()->showMessage(message);
        else
            TylMessageBox::error(this, message);
        return false;
    }
    format.saved(text, unchanged);
    m_format = format;
    m_path = QFileInfo(path).absoluteFilePath();
    m_editor->document()->setModified(false);
    updateTitle();
    updateFormatStatus();
    statusBar()->showMessage(i18n("Saved."), 2000);
    return true;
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

// The document's text with '\n' between its lines: the raw text keeps what
// the plain text would change (no-break spaces, line separators).
QString PadWindow::documentText() const
{
    return m_editor->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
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
    if (answer == TylMessageBox::PrimaryAction)
        return save();
    return answer == TylMessageBox::SecondaryAction;
}

void PadWindow::closeEvent(QCloseEvent *event)
{
    if (mayDiscardChanges())
        event->accept();
    else
        event->ignore();
}

QString PadWindow::dialogFolder() const
{
    return QSettings().value(QStringLiteral("lastFolder")).toString();
}

void PadWindow::rememberFolder(const QString &path)
{
    QSettings().setValue(QStringLiteral("lastFolder"), QFileInfo(path).absolutePath());
}

void PadWindow::configure()
{
    PadSettingsDialog dialog(this);
    QSettings settings;
    dialog.setAutosaveMinutes(settings.value(autosaveKey, 0).toInt());
    if (!dialog.exec())
        return;
    settings.setValue(autosaveKey, dialog.autosaveMinutes());
    applyAutosaveInterval(dialog.autosaveMinutes());
}

void PadWindow::applyAutosaveInterval(int minutes)
{
    if (minutes <= 0) {
        m_autosaveTimer->stop();
        return;
    }
    m_autosaveTimer->start(minutes * 60 * 1000);
}

// Nobody is there to answer a question: a save that would need one waits for the user.
void PadWindow::autosave()
{
    if (!m_path.isEmpty() && m_editor->document()->isModified())
        saveTo(m_path, m_format, Asking::Nobody);
}

void PadWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? i18n("Untitled") : nameOf(m_path);
    setWindowTitle(name + QStringLiteral("[*] — Scrivane Pad"));
    setWindowModified(m_editor->document()->isModified());
}

void PadWindow::updateFormatStatus()
{
    m_encodingLabel->setText(m_format.displayName());
    const PadLineEnds &ends = m_format.lineEnds();
    const QString style = PadLineEnds::name(ends.style());
    if (!ends.isMixed()) {
        m_lineEndLabel->setText(style);
        m_lineEndLabel->setToolTip(QString());
        return;
    }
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
    if (m_autoSpellAction)
        m_autoSpellAction->setChecked(on);
    if (!on) {
        m_spellLabel->setText(i18n("Spell checking off"));
        return;
    }
    QString language = m_editor->spellCheckingLanguage();
    if (language.isEmpty())
        language = Lexicor::Speller().defaultLanguage();
    if (language.isEmpty()) {
        m_spellLabel->setText(i18n("Spell checking as you type: no dictionary installed"));
        return;
    }
    m_spellLabel->setText(
        tyli18nd(PAD_DOMAIN, "Spell checking as you type (%1)").subs(language).toString());
}

void PadWindow::updateCursorPosition()
{
    const QTextCursor cursor = m_editor->textCursor();
    m_positionLabel->setText(tyli18nd(PAD_DOMAIN, "Line %1, Column %2")
                                 .subs(cursor.blockNumber() + 1)
                                 .subs(cursor.positionInBlock() + 1)
                                 .toString());
}

#include "padwindow.h"

#include "padeditor.h"
#include "padsettingsdialog.h"

#include <lexicor/speller.h>
#include <tylguiitem.h>
#include <tyllocalizedstring.h>
#include <tylmessagebox.h>
#include <tylstandardshortcut.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace
{
QString i18n(const char *text)
{
    return tyli18nd("scrivanepad", text).toString();
}

QKeySequence firstKey(const QList<QKeySequence> &keys)
{
    return keys.value(0);
}

const QString autosaveKey = QStringLiteral("autosaveMinutes");
}

PadWindow::PadWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_editor(new PadEditor(this))
    , m_autosaveTimer(new QTimer(this))
    , m_spellLabel(new QLabel(this))
    , m_positionLabel(new QLabel(this))
{
    m_editor->setAcceptRichText(false);
    m_editor->setCheckSpellingEnabled(true);
    setCentralWidget(m_editor);
    createActions();
    statusBar()->addWidget(m_spellLabel, 1);
    statusBar()->addPermanentWidget(m_positionLabel);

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
    updateSpellStatus(m_editor->checkSpellingEnabled());
    updateCursorPosition();
    resize(760, 520);
}

QAction *PadWindow::addAction(QMenu *menu, const QString &text, const QString &icon,
                              const QKeySequence &key)
{
    QAction *action = menu->addAction(QIcon::fromTheme(icon), text);
    action->setShortcut(key);
    return action;
}

void PadWindow::createActions()
{
    namespace Keys = TylStandardShortcut;
    QMenu *file = menuBar()->addMenu(i18n("&File"));
    QAction *newAction =
        addAction(file, i18n("&New"), QStringLiteral("document-new"), QKeySequence::New);
    QAction *openAction =
        addAction(file, i18n("&Open…"), QStringLiteral("document-open"), QKeySequence::Open);
    QAction *saveAction =
        addAction(file, i18n("&Save"), QStringLiteral("document-save"), QKeySequence::Save);
    QAction *saveAsAction = addAction(file, i18n("Save &As…"), QStringLiteral("document-save-as"),
                                      QKeySequence::SaveAs);
    file->addSeparator();
    QAction *settingsAction =
        addAction(file, i18n("Con&figure Scrivane Pad…"), QStringLiteral("configure"));
    file->addSeparator();
    QAction *quitAction =
        addAction(file, i18n("&Quit"), QStringLiteral("application-exit"), QKeySequence::Quit);
    connect(newAction, &QAction::triggered, this, &PadWindow::newDocument);
    connect(openAction, &QAction::triggered, this, &PadWindow::openDocument);
    connect(saveAction, &QAction::triggered, this, &PadWindow::save);
    connect(saveAsAction, &QAction::triggered, this, &PadWindow::saveAs);
    connect(settingsAction, &QAction::triggered, this, &PadWindow::configure);
    connect(quitAction, &QAction::triggered, this, &QWidget::close);

    // The editor claims these keys itself while it has the focus; the menu
    // shows them and reaches the same operations from anywhere else.
    QMenu *edit = menuBar()->addMenu(i18n("&Edit"));
    QAction *undo =
        addAction(edit, i18n("&Undo"), QStringLiteral("edit-undo"), firstKey(Keys::undo()));
    QAction *redo =
        addAction(edit, i18n("Re&do"), QStringLiteral("edit-redo"), firstKey(Keys::redo()));
    edit->addSeparator();
    QAction *find =
        addAction(edit, i18n("&Find…"), QStringLiteral("edit-find"), firstKey(Keys::find()));
    QAction *findNext = addAction(edit, i18n("Find &Next"), QStringLiteral("go-down-search"),
                                  firstKey(Keys::findNext()));
    QAction *findPrevious = addAction(edit, i18n("Find Pre&vious"), QStringLiteral("go-up-search"),
                                      firstKey(Keys::findPrev()));
    QAction *replace = addAction(edit, i18n("&Replace…"), QStringLiteral("edit-find-replace"),
                                 firstKey(Keys::replace()));
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(m_editor, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::redoAvailable, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, m_editor, &QTextEdit::undo);
    connect(redo, &QAction::triggered, m_editor, &QTextEdit::redo);
    connect(find, &QAction::triggered, m_editor, &PadEditor::slotFind);
    connect(findNext, &QAction::triggered, m_editor, &PadEditor::slotFindNext);
    connect(findPrevious, &QAction::triggered, m_editor, &PadEditor::slotFindPrevious);
    connect(replace, &QAction::triggered, m_editor, &TylTextEdit::replace);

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

    QToolBar *bar = addToolBar(i18n("Main Toolbar"));
    bar->setObjectName(QStringLiteral("mainToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction *action : {newAction, openAction, saveAction})
        bar->addAction(action);
    bar->addSeparator();
    for (QAction *action : {undo, redo})
        bar->addAction(action);
    bar->addSeparator();
    for (QAction *action : {find, replace, check})
        bar->addAction(action);
}

bool PadWindow::openFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TylMessageBox::error(this,
                             tyli18nd("scrivanepad", "The file could not be opened: %1")
                                 .subs(file.errorString())
                                 .toString());
        return false;
    }
    m_editor->setPlainText(QString::fromUtf8(file.readAll()));
    m_path = QFileInfo(path).absoluteFilePath();
    m_editor->document()->setModified(false);
    updateTitle();
    return true;
}

void PadWindow::newDocument()
{
    if (!mayDiscardChanges())
        return;
    m_editor->clear();
    m_path.clear();
    m_editor->document()->setModified(false);
    updateTitle();
}

void PadWindow::openDocument()
{
    if (!mayDiscardChanges())
        return;
    const QString path = QFileDialog::getOpenFileName(this, i18n("Open Document"), QString(),
                                                      i18n("Text files (*.txt);;All files (*)"));
    if (!path.isEmpty())
        openFile(path);
}

bool PadWindow::save()
{
    return m_path.isEmpty() ? saveAs() : saveTo(m_path);
}

bool PadWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, i18n("Save Document"), m_path,
                                                      i18n("Text files (*.txt);;All files (*)"));
    return !path.isEmpty() && saveTo(path);
}

bool PadWindow::saveTo(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_editor->toPlainText().toUtf8()) < 0
        || !file.commit()) {
        TylMessageBox::error(this,
                             tyli18nd("scrivanepad", "The file could not be saved: %1")
                                 .subs(file.errorString())
                                 .toString());
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_editor->document()->setModified(false);
    updateTitle();
    statusBar()->showMessage(i18n("Saved."), 2000);
    return true;
}

bool PadWindow::mayDiscardChanges()
{
    if (!m_editor->document()->isModified())
        return true;
    const int answer = TylMessageBox::questionTwoActions(
        this, i18n("The document has unsaved changes. Save them before going on?"),
        i18n("Unsaved Changes"), TylGuiItem(i18n("&Save"), QStringLiteral("document-save")),
        TylGuiItem(i18n("&Discard"), QStringLiteral("edit-delete")));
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

void PadWindow::autosave()
{
    if (!m_path.isEmpty() && m_editor->document()->isModified())
        saveTo(m_path);
}

void PadWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? i18n("Untitled") : QFileInfo(m_path).fileName();
    setWindowTitle(name + QStringLiteral("[*] — Scrivane Pad"));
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
        tyli18nd("scrivanepad", "Spell checking as you type (%1)").subs(language).toString());
}

void PadWindow::updateCursorPosition()
{
    const QTextCursor cursor = m_editor->textCursor();
    m_positionLabel->setText(tyli18nd("scrivanepad", "Line %1, Column %2")
                                 .subs(cursor.blockNumber() + 1)
                                 .subs(cursor.positionInBlock() + 1)
                                 .toString());
}

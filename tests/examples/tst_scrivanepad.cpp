/*
 * Runs the editor's window end to end: menus, loading and saving, encodings and line ends,
 * searching, clipboard, drops, and the state that outlives a window. init() gives each test its
 * own settings, a temporary folder and a window showing sample.txt, and several tests count on
 * that text and its offsets. Questions and error boxes are modal, so a ModalAnswerer or a zero
 * timer has to be in place before the action that raises them; afterwards the test checks that it
 * was used. The file tests compare raw bytes on disk, not just the text in the editor.
 */
#include "modalanswerer.h"
#include "padfixture.h"

#include "padeditor.h"
#include "padsettingsdialog.h"
#include "padwindow.h"

#include "padtranslations.h"

#include <lexicor/dialog.h>
#include <scrivane6_version.h>
#include <tylfind.h>
#include <tylfinddialog.h>
#include <tylpluralhandlingspinbox.h>
#include <tylreplacedialog.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <sys/stat.h>

// The demo application's window, driven through its menus.
class TestScrivanePad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensSampleWithoutChanges();
    void editMenuFindsAndReplaces();
    void toolsMenuRunsTheCheckingDialog();
    void autosaveIntervalUsesPluralSuffix();

    void closeAsksWithThreeAnswers_data();
    void closeAsksWithThreeAnswers();
    void newDocumentShowsModifiedMarker();
    void saveFailureKeepsFileAndDocument_data();
    void saveFailureKeepsFileAndDocument();
    void saveRefusesWhatIsNoRegularFile();
    void openRefusesWhatItCannotShow_data();
    void openRefusesWhatItCannotShow();
    void openAsksBeforeBinaryFile();
    void openAsksBeforeLargeFile();

    void roundTripKeepsEveryByte_data();
    void roundTripKeepsEveryByte();
    void editedMixedLineEndsTakeTheMajority();
    void charactersOutsideTheEncodingAreReported();
    void reopenWithEncoding();
    void saveWithEncoding();

    void editMenuFollowsTheDocument();
    void pasteFollowsTheClipboard();
    void findNextOffersToWrap();
    void findNextStepsOverEmptyMatches();
    void recentFiles();
    void fileDialogsStartInTheLastFolder();
    void droppedFilesOpen();
    void windowPlaceIsRestored();
    void aboutNamesTheLibraryVersion();
    void speakWithoutEngineSaysSo();
    void qtTranslationsFollowTheLanguage();

private:
    QAction *menuEntry(const QStringList &path) const;
    // Full path of a name in this test's temporary folder; usable only between init() and
    // cleanup().
    QString path(const QString &name) const { return dir->filePath(name); }
    // Empty when the status bar has no label of that object name, so a comparison fails instead of
    // crashing.
    QString statusLabel(const char *name) const;
    void openNew();

    // The order matters on destruction: the window goes first, then the folder with its files,
    // then the settings guard.
    std::unique_ptr<PadSettingsGuard> settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<PadWindow> window;
};

Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)

void TestScrivanePad::initTestCase()
{
    // No plugins: whatever speech engines the machine has stay out of it.
    static QTemporaryDir noPlugins;
    // The folder is static so that it exists for the whole run. QTEST_MAIN has created the
    // application by now, so the platform plugin is already loaded and not affected.
    QCoreApplication::setLibraryPaths({noPlugins.path()});
}

void TestScrivanePad::init()
{
    // The guard comes before the window, since opening sample.txt below already changes stored
    // state: it enters the recent files.
    settings = std::make_unique<PadSettingsGuard>();
    dir = std::make_unique<QTemporaryDir>();
    // "the" stands at 0, 12 and 20, and "recieve" is the one misspelling. The find, replace and
    // spelling tests rely on this.
    QVERIFY(
        writeBytes(path(QStringLiteral("sample.txt")), "the cat saw the dog\nthe end, recieve\n"));
    window = std::make_unique<PadWindow>();
    QVERIFY(window->openFile(path(QStringLiteral("sample.txt"))));
    window->show();
}

void TestScrivanePad::cleanup()
{
    // Whatever a test typed is given up here, before the window, the folder and the guard go in
    // that order.
    window->editor()->document()->setModified(false);
    window.reset();
    dir.reset();
    settings.reset();
}

QAction *TestScrivanePad::menuEntry(const QStringList &path) const
{
    return entryOf(window.get(), path);
}

QString TestScrivanePad::statusLabel(const char *name) const
{
    const auto *label = window->statusBar()->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

void TestScrivanePad::opensSampleWithoutChanges()
{
    QCOMPARE(window->editor()->toPlainText(),
             QStringLiteral("the cat saw the dog\nthe end, recieve\n"));
    // Loading must not count as an edit, or closing would ask about changes nobody made.
    QVERIFY(!window->isWindowModified());
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("sample.txt")));
    QVERIFY(window->editor()->checkSpellingEnabled());
    QCOMPARE(statusLabel("encodingLabel"), QStringLiteral("UTF-8"));
    QCOMPARE(statusLabel("lineEndLabel"), QStringLiteral("LF"));
}

void TestScrivanePad::editMenuFindsAndReplaces()
{
    menuEntry({QStringLiteral("Edit"), QStringLiteral("Find with Dialog…")})->trigger();
    auto *find = window->findChild<TylFindDialog *>();
    QVERIFY(find && find->isVisible());
    find->setPattern(QStringLiteral("dog"));
    // Emitting the signal stands in for pressing the dialog's button. The search has run by the
    // time the emit returns, so the selection can be compared at once.
    Q_EMIT find->okClicked();
    QCOMPARE(window->editor()->textCursor().selectedText(), QStringLiteral("dog"));

    menuEntry({QStringLiteral("Edit"), QStringLiteral("Replace with Dialog…")})->trigger();
    auto *replace = window->editor()->findChild<TylReplaceDialog *>();
    QVERIFY(replace && replace->isVisible());
    replace->setPattern(QStringLiteral("the"));
    // With no options set, replacing does not start at the cursor, which the search above left on
    // "dog": the two matches before it are replaced as well.
    replace->setOptions(0);
    // Pattern and replacement are both editable combo boxes. The pattern's already shows "the", so
    // whichever shows something else is given the replacement.
    for (QComboBox *combo : replace->findChildren<QComboBox *>()) {
        if (combo->isEditable() && combo->currentText() != QStringLiteral("the"))
            combo->setEditText(QStringLiteral("a"));
    }
    // Has to exist before the emit, because the box that follows is modal and would otherwise wait
    // for a user.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    Q_EMIT replace->okClicked();
    QVERIFY(answer.answered());
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("a cat saw a dog\na end, recieve\n"));
    QVERIFY(window->isWindowModified());
}

void TestScrivanePad::toolsMenuRunsTheCheckingDialog()
{
    menuEntry({QStringLiteral("Tools"), QStringLiteral("Check Spelling…")})->trigger();
    Lexicor::Dialog *dialog = nullptr;
    // The dialog is looked for among all top level widgets, so the test does not depend on its
    // parent; a hidden one does not count.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<Lexicor::Dialog *>(widget); found && found->isVisible())
            dialog = found;
    }
    QVERIFY(dialog);
    // The checker may reach the word some time after the dialog appears, so the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(window->editor()->textCursor().selectedText(), QStringLiteral("recieve"));
    delete dialog;

    QAction *autoCheck = menuEntry({QStringLiteral("Tools"), QStringLiteral("Auto Spell Check")});
    QVERIFY(autoCheck->isChecked());
    // One trigger must turn off both the editor's checking and the tick in the menu; they may not
    // drift apart.
    autoCheck->trigger();
    QVERIFY(!window->editor()->checkSpellingEnabled());
    QVERIFY(!autoCheck->isChecked());
}

void TestScrivanePad::autosaveIntervalUsesPluralSuffix()
{
    PadSettingsDialog dialog;
    auto *box = dialog.findChild<TylPluralHandlingSpinBox *>();
    // 1 takes the singular suffix, 5 the plural, and 0 shows a word in place of the number.
    dialog.setAutosaveMinutes(1);
    QCOMPARE(box->text(), QStringLiteral("1 minute"));
    dialog.setAutosaveMinutes(5);
    QCOMPARE(box->text(), QStringLiteral("5 minutes"));
    dialog.setAutosaveMinutes(0);
    QCOMPARE(box->text(), QStringLiteral("Never"));
}

namespace
{
// The first three are buttons found by their text. The last two are ways out of the box without
// pressing one of its buttons, and must count as Cancel.
enum class Answer { Save, Discard, CancelButton, EscapeKey, CloseButton };

// Answers the next question as a user would; returns whether it was asked.
std::unique_ptr<ModalAnswerer> answerNextQuestion(QObject *context, Answer answer, bool *asked)
{
    // Whether the question came is told in two ways. For the three buttons the returned object
    // knows it and *asked is left untouched; for the other two the result is null and the timer
    // writes *asked.
    switch (answer) {
    case Answer::Save:
        return std::make_unique<ModalAnswerer>(QStringLiteral("Save"));
    case Answer::Discard:
        return std::make_unique<ModalAnswerer>(QStringLiteral("Discard"));
    case Answer::CancelButton:
        return std::make_unique<ModalAnswerer>(QStringLiteral("Cancel"));
    case Answer::EscapeKey:
    case Answer::CloseButton:
        break;
    }
    // Fires once the question runs its event loop, so this must be called before the action that
    // asks. The pointer is kept until then, so the caller's variable has to be still in scope.
    QTimer::singleShot(0, context, [answer, asked] {
        QWidget *box = QApplication::activeModalWidget();
        *asked = box != nullptr;
        if (!box)
            return;
        // Escape goes the way of the keyboard, close() that of the title bar's button.
        if (answer == Answer::EscapeKey)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    return nullptr;
}
}

void TestScrivanePad::closeAsksWithThreeAnswers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QByteArray>("onDisk");
    const QByteArray edited("more the cat saw the dog\nthe end, recieve\n");
    const QByteArray original("the cat saw the dog\nthe end, recieve\n");
    // Only "save" changes the file, and only "save" and "discard" let the window close. The three
    // ways of backing out leave both as they were.
    QTest::newRow("save") << Answer::Save << true << edited;
    QTest::newRow("discard") << Answer::Discard << true << original;
    QTest::newRow("cancel") << Answer::CancelButton << false << original;
    QTest::newRow("escape") << Answer::EscapeKey << false << original;
    QTest::newRow("close button") << Answer::CloseButton << false << original;
}

void TestScrivanePad::closeAsksWithThreeAnswers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, closes);
    QFETCH(QByteArray, onDisk);
    // Typed at the start of the text, where the cursor stands after opening. Without an edit there
    // would be nothing to ask about.
    QTest::keyClicks(window->editor(), QStringLiteral("more "));
    bool asked = false;
    // Kept in a variable until the checks are done, as a temporary would be gone before the
    // question appears. Null for Escape and the close button, which the branch below tells apart.
    const std::unique_ptr<ModalAnswerer> answerer = answerNextQuestion(this, answer, &asked);
    // The question is asked and answered inside close(), which returns false when the window
    // refuses to go.
    QCOMPARE(window->close(), closes);
    if (answerer) {
        QVERIFY(answerer->answered());
        QCOMPARE(answerer->buttonTexts().size(), 3);
        QVERIFY(answerer->text().contains(QStringLiteral("sample.txt")));
    } else {
        QVERIFY(asked);
    }
    QCOMPARE(readBytes(path(QStringLiteral("sample.txt"))), onDisk);
    QCOMPARE(window->isVisible(), !closes);
    // A refused close must not lose the typed text.
    if (!closes)
        QVERIFY(window->editor()->toPlainText().startsWith(QStringLiteral("more the cat")));
}

void TestScrivanePad::openNew()
{
    // Whether the question came is not checked, so this serves for an unmodified document too, as
    // in reopenWithEncoding().
    ModalAnswerer answer(QStringLiteral("Discard"));
    menuEntry({QStringLiteral("File"), QStringLiteral("New")})->trigger();
}

void TestScrivanePad::newDocumentShowsModifiedMarker()
{
    // The edit gives openNew() something to discard; the new document must then start out
    // unmodified.
    QTest::keyClicks(window->editor(), QStringLiteral("x"));
    openNew();
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("Untitled")));
    QVERIFY(!window->isWindowModified());
    QTest::keyClicks(window->editor(), QStringLiteral("y"));
    QVERIFY(window->isWindowModified());
    // The untitled document is asked about too.
    ModalAnswerer answer(QStringLiteral("Cancel"));
    menuEntry({QStringLiteral("File"), QStringLiteral("New")})->trigger();
    QVERIFY(answer.answered());
    QVERIFY(answer.text().contains(QStringLiteral("Untitled")));
    // Cancel keeps the untitled document and its text instead of starting another one.
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("y"));
}

// Ways to make a save fail. Each is set up after the file was opened and edited, so the window
// meets it only while saving.
enum class Failure { ReadOnlyFile, VanishedFolder, FullDisk };

void TestScrivanePad::saveFailureKeepsFileAndDocument_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("reason");
    // The reason is a fragment the error box must contain. The texts for the folder and the disk
    // are the system's own wording for these errors.
    QTest::newRow("read-only file") << Failure::ReadOnlyFile << QStringLiteral("read-only");
    QTest::newRow("vanished folder")
        << Failure::VanishedFolder << QStringLiteral("No such file or directory");
    QTest::newRow("full disk") << Failure::FullDisk << QStringLiteral("No space left on device");
}

void TestScrivanePad::saveFailureKeepsFileAndDocument()
{
    QFETCH(Failure, failure);
    QFETCH(QString, reason);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    const QString file = path(QStringLiteral("folder/notes.txt"));
    // 100 lines of 11 bytes make 1100 bytes, so a file cut short by a failed write cannot pass for
    // the original.
    const QByteArray original = QByteArray("first line\n").repeated(100);
    QVERIFY(writeBytes(file, original));
    QVERIFY(window->openFile(file));
    QTest::keyClicks(window->editor(), QStringLiteral("changed "));

    switch (failure) {
    case Failure::ReadOnlyFile:
        // Only the file loses its write permission. The folder stays writable, so putting a new
        // file in its place would still work; the save has to refuse all the same.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
        break;
    case Failure::VanishedFolder:
        QVERIFY(QDir(path(QStringLiteral("folder"))).removeRecursively());
        break;
    case Failure::FullDisk:
        // The wrapper is put around the device the save writes to, so a full disk can be had
        // without filling one.
        window->file().setDeviceWrapper(
            [](QIODevice *target) { return std::make_unique<FullDiskDevice>(target, 64); });
        break;
    }
    ModalAnswerer answer(QDialogButtonBox::Ok);
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("notes.txt")), qPrintable(answer.text()));
    QVERIFY2(answer.text().contains(reason), qPrintable(answer.text()));
    // The changes are still unsaved, so the window must keep saying so, and the status bar must
    // not report success.
    QVERIFY(window->isWindowModified());
    QVERIFY(window->statusBar()->currentMessage() != QStringLiteral("Saved."));
    // Saving must not bring the folder back. With it gone there is no file to compare, so the row
    // ends here.
    if (failure == Failure::VanishedFolder) {
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("folder"))));
        return;
    }
    QCOMPARE(readBytes(file), original);
    // Nothing is left behind next to it.
    QCOMPARE(QDir(path(QStringLiteral("folder"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("notes.txt")});
}

void TestScrivanePad::saveRefusesWhatIsNoRegularFile()
{
    const QString file = path(QStringLiteral("sample.txt"));
    QTest::keyClicks(window->editor(), QStringLiteral("more "));
    // The document's file was replaced by a pipe since it was opened.
    QVERIFY(QFile::remove(file));
    // Opening a pipe for writing normally waits until something reads from it, so the kind of file
    // has to be found out before it is opened.
    QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("not a regular file")),
             qPrintable(answer.text()));
    // The pipe is still there: neither removed nor replaced by a regular file.
    QVERIFY(QFileInfo(file).exists() && !QFileInfo(file).isFile());
    QVERIFY(window->isWindowModified());
}

void TestScrivanePad::openRefusesWhatItCannotShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("it is a folder");
    QTest::newRow("pipe") << QStringLiteral("pipe") << QStringLiteral("not a regular file");
    QTest::newRow("missing") << QStringLiteral("missing.txt")
                             << QStringLiteral("No such file or directory");
}

void TestScrivanePad::openRefusesWhatItCannotShow()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // Folder and pipe are made for each row, though a row opens at most one of them; missing.txt
    // is never created.
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
    ModalAnswerer answer(QDialogButtonBox::Ok);
    QVERIFY(!window->openFile(path(name)));
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(name), qPrintable(answer.text()));
    QVERIFY2(answer.text().contains(reason), qPrintable(answer.text()));
    // A refused file must leave the document that was open before in place, path and text alike.
    QCOMPARE(window->filePath(), path(QStringLiteral("sample.txt")));
    QVERIFY(window->editor()->toPlainText().startsWith(QStringLiteral("the cat")));
}

void TestScrivanePad::openAsksBeforeBinaryFile()
{
    // bytesOf() keeps the zero bytes, where a QByteArray made from a plain char pointer would end
    // at the first. The literal is split after \x7f because the E would be read as another hex
    // digit of the escape.
    const QByteArray binary = bytesOf("\x7f"
                                      "ELF\x02\x01\x01\0\0\0\r\n\x1a\n\xff\xfe rest");
    QVERIFY(writeBytes(path(QStringLiteral("program")), binary));
    {
        // The block ends this answerer before the next one is made, so only one at a time waits
        // for a question.
        ModalAnswerer answer(QStringLiteral("Cancel"));
        QVERIFY(!window->openFile(path(QStringLiteral("program"))));
        QVERIFY(answer.answered());
        QVERIFY(answer.text().contains(QStringLiteral("binary")));
        QCOMPARE(window->filePath(), path(QStringLiteral("sample.txt")));
    }
    ModalAnswerer answer(QStringLiteral("Open Anyway"));
    QVERIFY(window->openFile(path(QStringLiteral("program"))));
    // Saved without an edit, the file must come out byte for byte, although it has zero bytes, one
    // CRLF next to a bare LF, and bytes that are not valid UTF-8.
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QCOMPARE(readBytes(path(QStringLiteral("program"))), binary);
}

void TestScrivanePad::openAsksBeforeLargeFile()
{
    QFile large(path(QStringLiteral("large.log")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // One byte over the threshold is enough to bring up the question.
    QVERIFY(large.resize(PadFile::largeSize + 1)); // sparse: nothing is written
    large.close();
    ModalAnswerer answer(QStringLiteral("Cancel"));
    QVERIFY(!window->openFile(large.fileName()));
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("64 MB")), qPrintable(answer.text()));
    QCOMPARE(window->filePath(), path(QStringLiteral("sample.txt")));
}

void TestScrivanePad::roundTripKeepsEveryByte_data()
{
    // "bytes" is the file both before opening and after saving; "text" is what the editor holds in
    // between, with a line feed for each kind of line end.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("lineEnds");
    QTest::addColumn<QString>("text");
    // Shared by the UTF-8, UTF-16 and Windows-1252 rows, so that each decoding is held to the same
    // result.
    const QString words = QStringLiteral("caf\u00e9 d\u00e9j\u00e0\nna\u00efve\n");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 d\xc3\xa9j\xc3\xa0\nna\xc3\xafve\n")
                           << QStringLiteral("UTF-8") << QStringLiteral("LF") << words;
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xef\xbb\xbf"
                      "caf\xc3\xa9 d\xc3\xa9j\xc3\xa0\nna\xc3\xafve\n")
        << QStringLiteral("UTF-8 with BOM") << QStringLiteral("LF") << words;
    QTest::newRow("UTF-16 LE with BOM")
        << bytesOf("\xff\xfe"
                   "c\0a\0f\0\xe9\0 \0d\0\xe9\0j\0\xe0\0\n\0n\0a\0\xef\0v\0e\0\n\0")
        << QStringLiteral("UTF-16 LE with BOM") << QStringLiteral("LF") << words;
    // The CRLF is the four bytes 00 0D 00 0A here, so a search for 0D 0A in the raw bytes would
    // miss it.
    QTest::newRow("UTF-16 BE with BOM")
        << bytesOf("\xfe\xff\0h\0i\0\r\0\n") << QStringLiteral("UTF-16 BE with BOM")
        << QStringLiteral("CRLF") << QStringLiteral("hi\n");
    // No mark names the encoding, yet the byte order must be told: the zero comes after each
    // letter, where big endian has it in front.
    QTest::newRow("UTF-16 LE without BOM") << bytesOf("h\0i\0\n\0") << QStringLiteral("UTF-16 LE")
                                           << QStringLiteral("LF") << QStringLiteral("hi\n");
    // E9 followed by a space is not a valid UTF-8 sequence, so the file has to be read as a
    // single-byte encoding, in which E9 is é.
    QTest::newRow("Latin-1 accents")
        << QByteArray("caf\xe9 d\xe9j\xe0\nna\xefve\n") << QStringLiteral("Windows-1252")
        << QStringLiteral("LF") << words;
    // 80 is the euro sign, while Windows-1252 assigns no character to 81, 8D, 8F, 90 and 9D. They
    // are read as the control characters of the same number, so saving can write the same bytes
    // again.
    QTest::newRow("Windows-1252 with unassigned bytes")
        << QByteArray("\x80 5\x81\x8d\x8f\x90\x9d\n") << QStringLiteral("Windows-1252")
        << QStringLiteral("LF") << QStringLiteral("\u20ac 5\u0081\u008d\u008f\u0090\u009d\n");
    QTest::newRow("CRLF") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("UTF-8")
                          << QStringLiteral("CRLF") << QStringLiteral("one\ntwo\n");
    QTest::newRow("CR") << QByteArray("one\rtwo\r") << QStringLiteral("UTF-8")
                        << QStringLiteral("CR") << QStringLiteral("one\ntwo\n");
    // Three CRLF, one LF and one CR. The label names the most frequent kind, but saving without an
    // edit must still give each line the end it had.
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\r\nd\re\r\n") << QStringLiteral("UTF-8")
                           << QStringLiteral("CRLF (mixed)") << QStringLiteral("a\nb\nc\nd\ne\n");
    QTest::newRow("no final newline") << QByteArray("one\ntwo") << QStringLiteral("UTF-8")
                                      << QStringLiteral("LF") << QStringLiteral("one\ntwo");
    // With no bytes to judge by, UTF-8 and LF are the defaults.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("UTF-8") << QStringLiteral("LF")
                           << QString();
    // The line separator E2 80 A8 stays inside its line as U+2028. The paragraph separator E2 80
    // A9 ends a line, so the text has a line feed after "c", and together with the one real LF the
    // ends count as mixed.
    QTest::newRow("separators and no-break spaces")
        << QByteArray("a\xc2\xa0"
                      "b\xe2\x80\xa8"
                      "c\xe2\x80\xa9"
                      "d\n")
        << QStringLiteral("UTF-8") << QStringLiteral("LF (mixed)")
        << QStringLiteral("a\u00a0b\u2028c\nd\n");
    // Only the first mark belongs to the encoding. The second is text, U+FEFF, and must be written
    // back after it.
    QTest::newRow("two byte order marks")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx") << QStringLiteral("UTF-8 with BOM")
        << QStringLiteral("LF") << QStringLiteral("\ufeffx");
}

void TestScrivanePad::roundTripKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, lineEnds);
    QFETCH(QString, text);
    const QString file = path(QStringLiteral("round.txt"));
    QVERIFY(writeBytes(file, bytes));
    QVERIFY(window->openFile(file));
    // The raw text, as the plain text has spaces for no-break spaces.
    QCOMPARE(window->editor()->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'),
             text);
    QCOMPARE(statusLabel("encodingLabel"), encoding);
    QCOMPARE(statusLabel("lineEndLabel"), lineEnds);
    QVERIFY(!window->isWindowModified());
    // With the file removed, the bytes compared below can only come from the save. It also shows
    // that Save writes a document that has no changes.
    QVERIFY(QFile::remove(file));
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QCOMPARE(readBytes(file), bytes);
}

void TestScrivanePad::editedMixedLineEndsTakeTheMajority()
{
    const QString file = path(QStringLiteral("mixed.txt"));
    // Two CRLF against one LF: after an edit all three lines are written with CRLF, and the label
    // loses its "(mixed)".
    QVERIFY(writeBytes(file, "a\r\nb\nc\r\n"));
    QVERIFY(window->openFile(file));
    QTest::keyClicks(window->editor(), QStringLiteral("x"));
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QCOMPARE(readBytes(file), QByteArray("xa\r\nb\r\nc\r\n"));
    QCOMPARE(statusLabel("lineEndLabel"), QStringLiteral("CRLF"));
    // Undone, the text is the one read, but the file no longer has its old ends.
    window->editor()->undo();
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QCOMPARE(readBytes(file), QByteArray("a\r\nb\r\nc\r\n"));
}

void TestScrivanePad::charactersOutsideTheEncodingAreReported()
{
    const QString file = path(QStringLiteral("latin.txt"));
    // E9 before a line feed is not valid UTF-8, so the file is taken as Windows-1252, as in the
    // accents row of the round trip.
    QVERIFY(writeBytes(file, "caf\xe9\nend\n"));
    QVERIFY(window->openFile(file));
    QTest::keyClick(window->editor(), Qt::Key_Down);
    // Typed as a keyboard layout that has these letters sends them.
    for (const QChar c : QStringLiteral("\u0151\u20ac"))
        QTest::sendKeyEvent(QTest::Click, window->editor(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    {
        ModalAnswerer answer(QStringLiteral("Cancel"));
        menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
        QVERIFY(answer.answered());
        QVERIFY2(answer.text().contains(QStringLiteral("“\u0151” (line 2)")),
                 qPrintable(answer.text()));
        // Windows-1252 has the euro sign, as byte 80, so of the two typed letters only the other
        // one may be reported.
        QVERIFY(!answer.text().contains(QStringLiteral("\u20ac")));
    }
    // Cancel must leave the file as it was, not written with a substitute for the letter.
    QCOMPARE(readBytes(file), QByteArray("caf\xe9\nend\n"));
    QVERIFY(window->isWindowModified());
    ModalAnswerer answer(QStringLiteral("Save in UTF-8"));
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QVERIFY(answer.answered());
    // The whole file changes to UTF-8, not just the new letters: é grows from E9 to C3 A9. The
    // literal is split before "end" because its e would be read as a hex digit.
    QCOMPARE(readBytes(file),
             QByteArray("caf\xc3\xa9\n\xc5\x91\xe2\x82\xac"
                        "end\n"));
    QCOMPARE(statusLabel("encodingLabel"), QStringLiteral("UTF-8"));
    QVERIFY(!window->isWindowModified());
}

void TestScrivanePad::reopenWithEncoding()
{
    const QString file = path(QStringLiteral("price.txt"));
    // Byte 80 tells the two encodings apart: the euro sign in Windows-1252, the control character
    // U+0080 in ISO-8859-1.
    QVERIFY(writeBytes(file, "5 \x80\n"));
    QVERIFY(window->openFile(file));
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("5 \u20ac\n"));
    menuEntry({QStringLiteral("File"), QStringLiteral("Reopen with Encoding"),
               QStringLiteral("ISO-8859-1 (Latin-1)")})
        ->trigger();
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("5 \u0080\n"));
    QCOMPARE(statusLabel("encodingLabel"), QStringLiteral("ISO-8859-1 (Latin-1)"));
    // Bytes that are no UTF-8 are not forced into it.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    // In UTF-8, 80 can only continue a character, and here it follows a space, so the bytes cannot
    // be read that way.
    menuEntry(
        {QStringLiteral("File"), QStringLiteral("Reopen with Encoding"), QStringLiteral("UTF-8")})
        ->trigger();
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("not valid UTF-8")), qPrintable(answer.text()));
    // A failed reopen keeps both the text and the encoding of the last reading that worked.
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("5 \u0080\n"));
    QCOMPARE(statusLabel("encodingLabel"), QStringLiteral("ISO-8859-1 (Latin-1)"));
    // A new document has no file to read again.
    const QStringList reopen{QStringLiteral("File"), QStringLiteral("Reopen with Encoding")};
    QVERIFY(menuEntry(reopen)->isEnabled());
    openNew();
    QVERIFY(!menuEntry(reopen)->isEnabled());
}

void TestScrivanePad::saveWithEncoding()
{
    menuEntry({QStringLiteral("File"), QStringLiteral("Save with Encoding"),
               QStringLiteral("UTF-16 LE with BOM")})
        ->trigger();
    // The mark FF FE and three letters of two bytes each make up the eight bytes compared. The
    // file began as UTF-8 without a mark, so it was really converted.
    QCOMPARE(readBytes(path(QStringLiteral("sample.txt"))).left(8), bytesOf("\xff\xfet\0h\0e\0"));
    QCOMPARE(statusLabel("encodingLabel"), QStringLiteral("UTF-16 LE with BOM"));
    QVERIFY(!window->isWindowModified());
}

void TestScrivanePad::editMenuFollowsTheDocument()
{
    // The text must match the entry exactly, with "…" as one character; fromUtf8() is needed
    // because it is not ASCII.
    const auto entry = [this](const char *text) {
        return menuEntry({QStringLiteral("Edit"), QString::fromUtf8(text)});
    };
    openNew();
    // In an empty document without edits there is nothing to undo, select, copy or search.
    for (const char *text : {"Undo", "Cut", "Copy", "Select All", "Find…", "Find with Dialog…",
                             "Find Next", "Find Previous", "Replace…", "Replace with Dialog…"})
        QVERIFY2(!entry(text)->isEnabled(), text);
    QTest::keyClicks(window->editor(), QStringLiteral("the word"));
    for (const char *text :
         {"Undo", "Select All", "Find…", "Find with Dialog…", "Replace…", "Replace with Dialog…"})
        QVERIFY2(entry(text)->isEnabled(), text);
    // Nothing to search for yet.
    QVERIFY(!entry("Find Next")->isEnabled());
    entry("Select All")->trigger();
    QVERIFY(entry("Cut")->isEnabled() && entry("Copy")->isEnabled());
    entry("Cut")->trigger();
    QCOMPARE(window->editor()->toPlainText(), QString());
    // Cut has emptied the document, so the entry goes off again, while the text now in the
    // clipboard turns Paste on.
    QVERIFY(!entry("Select All")->isEnabled());
    QVERIFY(entry("Paste")->isEnabled());
    entry("Paste")->trigger();
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("the word"));
}

// The paste entries track the clipboard's changes, and whether the editor
// takes rich text, not the edits in between.
void TestScrivanePad::pasteFollowsTheClipboard()
{
    const auto enabled = [this](const char *text) {
        return menuEntry({QStringLiteral("Edit"), QString::fromUtf8(text)})->isEnabled();
    };
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard outlives a single test, so what an earlier one left there is cleared first.
    clipboard->clear();
    QVERIFY(!enabled("Paste") && !enabled("Paste as Plain Text"));
    clipboard->setText(QStringLiteral("pasted"));
    QVERIFY(enabled("Paste") && enabled("Paste as Plain Text"));
    QTest::keyClicks(window->editor(), QStringLiteral("typed"));
    QVERIFY(enabled("Paste") && enabled("Paste as Plain Text"));
    clipboard->clear();
    QVERIFY(!enabled("Paste") && !enabled("Paste as Plain Text"));

    // HTML alone: nothing a plain text editor can take, until it turns rich.
    auto *html = new QMimeData;
    html->setHtml(QStringLiteral("<b>bold</b>"));
    // The clipboard takes ownership of the object, so it is not deleted here.
    clipboard->setMimeData(html);
    QVERIFY(!enabled("Paste"));
    // The clipboard stays the same at this point; the change of mode alone has to bring the entry
    // up to date.
    window->editor()->enableRichTextMode();
    QVERIFY(enabled("Paste"));
}

void TestScrivanePad::findNextOffersToWrap()
{
    QApplication::setActiveWindow(window.get());
    // The keys below work as shortcuts, which need an active window, so the test waits for the
    // activation before sending them.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->editor()->setFocus();
    const auto selection = [this] {
        const QTextCursor cursor = window->editor()->textCursor();
        // The start is needed as well, since the three matches all have the same text.
        return qMakePair(cursor.selectionStart(), cursor.selectedText());
    };
    // Text: "the cat saw the dog\nthe end, recieve\n"
    QTest::keyClick(window->editor(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto *dialog = window->findChild<TylFindDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->setPattern(QStringLiteral("the"));
    Q_EMIT dialog->okClicked();
    QCOMPARE(selection(), qMakePair(0, QStringLiteral("the")));
    QVERIFY(menuEntry({QStringLiteral("Edit"), QStringLiteral("Find Next")})->isEnabled());
    // From 0 the search goes on to 12 and then 20. Nothing follows after that, so the third F3 has
    // to ask whether to start over.
    QTest::keyClick(window->editor(), Qt::Key_F3);
    QCOMPARE(selection().first, 12);
    QTest::keyClick(window->editor(), Qt::Key_F3);
    QCOMPARE(selection().first, 20);
    {
        ModalAnswerer answer(QStringLiteral("Continue"));
        QTest::keyClick(window->editor(), Qt::Key_F3);
        QVERIFY(answer.answered());
        QVERIFY2(answer.text().contains(QStringLiteral("End of document reached")),
                 qPrintable(answer.text()));
    }
    // "Continue" wraps round to the first match.
    QCOMPARE(selection().first, 0);
    // The question took the activation; the keys go to the active window.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Nothing lies before the match at 0, so searching backwards asks at once, and "Stop" keeps
    // the selection where it is.
    ModalAnswerer answer(QStringLiteral("Stop"));
    QTest::keyClick(window->editor(), Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("Beginning of document reached")),
             qPrintable(answer.text()));
    QCOMPARE(selection().first, 0);
}

void TestScrivanePad::findNextStepsOverEmptyMatches()
{
    menuEntry({QStringLiteral("Edit"), QStringLiteral("Find with Dialog…")})->trigger();
    auto *dialog = window->findChild<TylFindDialog *>();
    QVERIFY(dialog);
    // Empty matches before every "the": 0, 12 and 20.
    dialog->setPattern(QStringLiteral("(?=the)"));
    // The lookahead matches a place and no characters, so nothing gets selected and only the
    // cursor's position shows the match. A search resumed at that very place would find it again
    // without end; each step has to move past it first.
    dialog->setOptions(TylFind::PatternIsRegex);
    Q_EMIT dialog->okClicked();
    QCOMPARE(window->editor()->textCursor().position(), 0);
    QAction *findNext = menuEntry({QStringLiteral("Edit"), QStringLiteral("Find Next")});
    findNext->trigger();
    QCOMPARE(window->editor()->textCursor().position(), 12);
    findNext->trigger();
    QCOMPARE(window->editor()->textCursor().position(), 20);
}

namespace
{
QStringList recentEntries(QMenu *menu)
{
    // Emitted by hand so that the menu can bring its entries up to date without being opened on
    // screen.
    Q_EMIT menu->aboutToShow();
    QStringList names;
    for (const QAction *action : menu->actions()) {
        // Drops everything up to the first space and any mnemonic mark, so "&1 file7.txt" gives
        // "file7.txt"; a name that has spaces itself stays whole. Disabled entries are left out.
        if (action->isEnabled())
            names.append(action->text().section(QLatin1Char(' '), 1).remove(QLatin1Char('&')));
    }
    return names;
}
}

void TestScrivanePad::recentFiles()
{
    const QStringList recentPath{QStringLiteral("File"), QStringLiteral("Open Recent")};
    QMenu *menu = menuEntry(recentPath)->menu();
    QCOMPARE(recentEntries(menu), QStringList{QStringLiteral("sample.txt")});
    for (int i = 1; i <= 11; ++i) {
        const QString file = path(QStringLiteral("file%1.txt").arg(i));
        QVERIFY(writeBytes(file, "text\n"));
        QVERIFY(window->openFile(file));
    }
    QStringList expected;
    // Twelve files were opened, counting sample.txt, and the list holds ten with the newest first.
    // So file11 down to file2 remain, and sample.txt and file1 have dropped out.
    for (int i = 11; i >= 2; --i)
        expected.append(QStringLiteral("file%1.txt").arg(i));
    QCOMPARE(recentEntries(menu), expected);

    QVERIFY(QFile::remove(path(QStringLiteral("file7.txt"))));
    expected.removeOne(QStringLiteral("file7.txt"));
    // The file that is gone leaves the list when the menu is next about to show, and the status
    // bar says which one it was.
    QCOMPARE(recentEntries(menu), expected);
    QVERIFY(window->statusBar()->currentMessage().contains(path(QStringLiteral("file7.txt"))));

    // Choosing an entry opens its file; the list is the same in a new window.
    menu->actions().at(3)->trigger();
    QCOMPARE(window->filePath(), path(QStringLiteral("file8.txt")));
    // Opened again, the file moves to the front and is not listed twice.
    expected.removeOne(QStringLiteral("file8.txt"));
    expected.prepend(QStringLiteral("file8.txt"));
    PadWindow other;
    QCOMPARE(recentEntries(entryOf(&other, recentPath)->menu()), expected);
}

void TestScrivanePad::fileDialogsStartInTheLastFolder()
{
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    QVERIFY(writeBytes(path(QStringLiteral("folder/notes.txt")), "notes\n"));
    QVERIFY(window->openFile(path(QStringLiteral("folder/notes.txt"))));
    // The new document has no path, so the folder checked below has to be remembered from the file
    // opened before.
    openNew();
    QString shown;
    // Runs inside the modal dialog's event loop, reads its folder and closes it. If another kind
    // of widget is up, or none, "shown" stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&shown] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    menuEntry({QStringLiteral("File"), QStringLiteral("Open…")})->trigger();
    QCOMPARE(shown, path(QStringLiteral("folder")));
}

void TestScrivanePad::droppedFilesOpen()
{
    QVERIFY(writeBytes(path(QStringLiteral("one.txt")), "one\n"));
    QVERIFY(writeBytes(path(QStringLiteral("two.txt")), "two\n"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path(QStringLiteral("one.txt"))),
                  QUrl::fromLocalFile(path(QStringLiteral("two.txt")))});
    data.setText(path(QStringLiteral("one.txt")));
    // In a scroll area the viewport is the widget that gets drag and drop events, so they are sent
    // there and not to the editor.
    QWidget *viewport = window->editor()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // The first file here, not its name pasted into the text; the other in a window of its own.
    QCOMPARE(window->filePath(), path(QStringLiteral("one.txt")));
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("one\n"));
    std::unique_ptr<PadWindow> second;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The second window is owned by the test from here on, as cleanup() only knows the first.
        if (auto *pad = qobject_cast<PadWindow *>(widget); pad && pad != window.get())
            second.reset(pad);
    }
    QVERIFY(second);
    QCOMPARE(second->filePath(), path(QStringLiteral("two.txt")));
    QVERIFY(second->isVisible());
}

void TestScrivanePad::windowPlaceIsRestored()
{
    window->setGeometry(40, 60, 500, 400);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Read back once the window is exposed and not taken from the numbers above, since a window
    // manager may change them.
    const QRect geometry = window->geometry();
    // The place has to be stored by the time close() returns, as the next window is built right
    // after it.
    QVERIFY(window->close());
    PadWindow next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.geometry(), geometry);
}

void TestScrivanePad::aboutNamesTheLibraryVersion()
{
    ModalAnswerer answer(QDialogButtonBox::Close);
    menuEntry({QStringLiteral("Help"), QStringLiteral("About Scrivane Pad")})->trigger();
    QVERIFY(answer.answered());
    // The macro is a string literal joined to the text at compile time, so the expected version
    // follows the library's header.
    QVERIFY2(answer.text().contains(QStringLiteral("Scrivane " SCRIVANE_VERSION_STRING)),
             qPrintable(answer.text()));
    QVERIFY(answer.text().contains(QStringLiteral("Hunspell")));
}

void TestScrivanePad::speakWithoutEngineSaysSo()
{
    // initTestCase() has pointed the plugin search at an empty folder, so this box comes up even
    // on a machine with speech engines.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    menuEntry({QStringLiteral("Tools"), QStringLiteral("Speak Text")})->trigger();
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("no speech engine")), qPrintable(answer.text()));
    // Nothing is being spoken, so there is nothing to stop.
    QVERIFY(!menuEntry({QStringLiteral("Tools"), QStringLiteral("Stop Speaking")})->isEnabled());
}

void TestScrivanePad::qtTranslationsFollowTheLanguage()
{
    QObject owner;
    QVERIFY2(padInstallQtTranslations(QLocale(QStringLiteral("de_DE")), &owner),
             "Qt's German translations are not installed (qt6-translations-l10n)");
    // This text comes from Qt's own catalogue and not the application's, so it shows that Qt's
    // translations are in use.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // The result tells whether translations were installed; for the C locale there are none.
    QVERIFY(!padInstallQtTranslations(QLocale::c(), &owner));
}

QTEST_MAIN(TestScrivanePad)
#include "tst_scrivanepad.moc"

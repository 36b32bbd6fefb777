/*
 * Drives a PadWindow through its menus, key presses and dialogs, then checks the editor's
 * document, the window's state and the bytes on disk. Each test starts from a fresh settings
 * guard, temporary directory and window with notes.txt open, and they are torn down afterwards in
 * the reverse order. Modal dialogs block the call that opens them, so their answers are armed
 * first: whenFileDialog() polls for the file dialog and ModalAnswerer deals with message boxes.
 * Structure is compared through structureOf(), which flattens a document into one string per
 * paragraph, so that HTML and Markdown copies can be held against the same expected list.
 */
#include "modalanswerer.h"
#include "padfixture.h"

#include "padeditor.h"
#include "padwindow.h"

#include <tylfinddialog.h>
#include <tylreplacedialog.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTimer>
#include <QToolBar>

#include <functional>

// Scrivane Pad as a rich text editor: its Format menu and tool bar, plain
// text, HTML and Markdown files, and the demo's own Paste as Plain Text and
// Clear Formatting.
class TestPadRichText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each test function, and around each row of a
    // data-driven one, so no row sees the window or files of the row before.
    void init();
    void cleanup();

    void formatMenuAndToolBarCarryTheActions();
    void formattingThroughTheMenu();
    // Qt Test pairs a slot with the one of the same name plus _data, which fills the rows;
    // renaming one without the other leaves the test without its data.
    void richFilesKeepTheirStructure_data();
    void richFilesKeepTheirStructure();
    void newDocumentsAreSavedAsTheirModeSays();
    void unmodifiedRichFileIsNotRewritten();
    void openedFileStartsAnUndoHistory_data();
    void openedFileStartsAnUndoHistory();
    void savingRichTextAsPlainTextAsksFirst();
    void htmlKeepsItsEncoding();
    void richSaveFailureKeepsTheFile();
    void failedSaveAsHtmlKeepsPlainTextPlain();
    void pasteAsPlainText();
    void clearFormattingKeepsListsHeadingsAndLinks();
    void clearFormattingKeepsImages();
    void findAndReplaceWorkInRichText();

private:
    QAction *menuEntry(const QStringList &path) const { return entryOf(window.get(), path); }
    QString path(const QString &name) const { return dir->filePath(name); }
    bool openFixture(const QString &name, const QByteArray &bytes);
    // Without a filter the type that the dialog offers stays chosen. The shownFilter pointer is
    // written while the dialog is up, so it has to stay valid until the call returns.
    void saveAsThroughDialog(const QString &name, const QString &filter,
                             QString *shownFilter = nullptr,
                             const std::function<void()> &beforeOk = {});
    void selectAll();

    // Members are destroyed in reverse order of declaration, so even without cleanup() the window
    // goes before the directory that holds its files, and the settings guard goes last.
    std::unique_ptr<PadSettingsGuard> settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<PadWindow> window;
};

namespace
{
// A document with every structure the files must keep.
const QByteArray richFixture =
    "<html><body><h1>Title</h1>"
    "<p>plain <b>bold</b> <i>italic</i> <a href=\"https://example.org/\">link</a></p>"
    "<ul><li>one<ul><li>nested</li></ul></li><li>two</li></ul></body></html>";

// Each paragraph as "text|heading level|list level", with the words that are
// bold, italic or links marked.
QStringList structureOf(const QTextDocument *document)
{
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Empty paragraphs are skipped because a format may add them as mere spacing. An empty
        // list item is still kept, since it is part of the structure.
        if (block.text().trimmed().isEmpty() && !block.textList())
            continue;
        QString line;
        // A block's iterator yields runs of equally formatted text, so "plain bold" with a bold
        // second word arrives as two fragments, each marked by itself. A fragment gets one mark at
        // most: link wins over italic, and italic over bold.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QString text = fragment.text();
            // Links are tested first because their look (colour, underline) may differ from one
            // format to another, while the address has to survive.
            if (format.isAnchor())
                text = QStringLiteral("[%1](%2)").arg(text, format.anchorHref());
            else if (format.fontItalic())
                text = QLatin1Char('*') + text + QLatin1Char('*');
            else if (format.fontWeight() > QFont::Medium && block.blockFormat().headingLevel() == 0)
                text = QStringLiteral("**") + text + QStringLiteral("**");
            line += text;
        }
        // A block outside a list has a null textList() and is given list level 0. An item nested
        // one deep has indent 2, so it ends up as "nested|0|2".
        const QTextList *list = block.textList();
        lines << QStringLiteral("%1|%2|%3")
                     .arg(line.trimmed())
                     .arg(block.blockFormat().headingLevel())
                     .arg(list ? list->format().indent() : 0);
    }
    return lines;
}

// What structureOf() must return for richFixture. The two belong together: a change to the
// fixture's HTML needs the same change here, and findAndReplaceWorkInRichText() edits entry 1 by
// its index.
const QStringList expectedStructure = {
    QStringLiteral("Title|1|0"),
    QStringLiteral("plain **bold** *italic* [link](https://example.org/)|0|0"),
    QStringLiteral("one|0|1"),
    QStringLiteral("nested|0|2"),
    QStringLiteral("two|0|1"),
};

/** Runs @p job on the file dialog as soon as it is up. */
void whenFileDialog(std::function<void(QFileDialog *)> job)
{
    // A zero timer fires once control is back in an event loop, including the nested one that a
    // modal dialog runs. That is why this has to be called before the action that opens the
    // dialog. While no file dialog is the active modal widget the function arms itself again, with
    // no limit on the number of tries.
    QTimer::singleShot(0, qApp, [job] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            job(dialog);
        else
            whenFileDialog(job);
    });
}
}

void TestPadRichText::initTestCase()
{
    // The empty directory becomes the only library path, so plugins installed on the machine
    // cannot affect the results. QTEST_MAIN has built the application by then, so the platform
    // plugin is already loaded. Being static, the directory lasts for the whole run.
    static QTemporaryDir noPlugins;
    QCoreApplication::setLibraryPaths({noPlugins.path()});
}

void TestPadRichText::init()
{
    // The guard comes first so that it is in place before the window is built.
    settings = std::make_unique<PadSettingsGuard>();
    dir = std::make_unique<QTemporaryDir>();
    window = std::make_unique<PadWindow>();
    window->show();
    QVERIFY(openFixture(QStringLiteral("notes.txt"), "the cat saw the dog\n"));
}

void TestPadRichText::cleanup()
{
    // Leaves no unsaved changes behind, whatever the test typed, before the window is destroyed.
    // The resets then run against the order of init(), so the directory outlives the window that
    // has a file open in it.
    window->editor()->document()->setModified(false);
    window.reset();
    dir.reset();
    settings.reset();
}

bool TestPadRichText::openFixture(const QString &name, const QByteArray &bytes)
{
    // The file is opened only if writing it succeeded, so a false result covers both failures.
    return writeBytes(path(name), bytes) && window->openFile(path(name));
}

// Chooses @p filter in the save dialog's type box, from the keyboard as a user does.
void chooseFilter(QFileDialog *dialog, const QString &filter)
{
    // The box is looked up by its object name inside Qt's own widget file dialog. If it is not
    // there, or does not list the filter, wanted is -1 and the dialog is left as it was.
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    const int wanted = types ? types->findText(filter) : -1;
    if (wanted < 0)
        return;
    // QComboBox emits activated() for user input but not for setCurrentIndex(), so the index is
    // first put next to the wanted one and a key press makes the last step. For entry 2 that is
    // index 1 and Down; entry 0 has nothing above it, so it is index 1 and Up.
    types->setCurrentIndex(wanted > 0 ? wanted - 1 : 1);
    QTest::keyClick(types, wanted > 0 ? Qt::Key_Down : Qt::Key_Up);
}

// Types @p name into the save dialog with @p filter chosen; notes the filter it
// offered first; runs @p beforeOk (to arm an answer to the question that follows).
void TestPadRichText::saveAsThroughDialog(const QString &name, const QString &filter,
                                          QString *shownFilter,
                                          const std::function<void()> &beforeOk)
{
    // The job is armed before Save As is triggered, because trigger() does not return until the
    // dialog has been dealt with. The strings are captured by value, as the lambda runs later from
    // the event loop.
    whenFileDialog([this, name, filter, shownFilter, beforeOk](QFileDialog *dialog) {
        // Read before chooseFilter() can change it, so the caller gets the window's own proposal.
        if (shownFilter)
            *shownFilter = dialog->selectedNameFilter();
        if (!filter.isEmpty())
            chooseFilter(dialog, filter);
        // The name follows the filter, so that choosing a filter cannot alter a name already
        // entered. Then beforeOk runs, as late as possible, since accept() may lead straight to
        // the question it has to answer.
        dialog->selectFile(path(name));
        if (beforeOk)
            beforeOk();
        // QFileDialog's own accept() is protected: OK, as the user presses it.
        static_cast<QDialog *>(dialog)->accept();
    });
    menuEntry({QStringLiteral("File"), QStringLiteral("Save As…")})->trigger();
}

void TestPadRichText::selectAll()
{
    menuEntry({QStringLiteral("Edit"), QStringLiteral("Select All")})->trigger();
}

void TestPadRichText::formatMenuAndToolBarCarryTheActions()
{
    QAction *format = menuEntry({QStringLiteral("Format")});
    QVERIFY(format && format->menu());
    QStringList names;
    // Entries without an object name are listed by their text, mnemonic included, which is why
    // "C&lear Formatting" stands among the names. The comparison covers the order of the menu too.
    for (const QAction *entry : format->menu()->actions()) {
        if (!entry->isSeparator())
            names << (entry->objectName().isEmpty() ? entry->text() : entry->objectName());
    }
    QCOMPARE(names,
             QStringList({"format_font_family",
                          "format_font_size",
                          "format_text_bold",
                          "format_text_italic",
                          "format_text_underline",
                          "format_text_strikeout",
                          "format_text_superscript",
                          "format_text_subscript",
                          "format_text_foreground_color",
                          "format_text_background_color",
                          "format_align_left",
                          "format_align_center",
                          "format_align_right",
                          "format_align_justify",
                          "direction_ltr",
                          "direction_rtl",
                          "format_list_style",
                          "format_list_indent_more",
                          "format_list_indent_less",
                          "format_heading_level",
                          "manage_link",
                          "insert_horizontal_rule",
                          "format_painter",
                          "C&lear Formatting",
                          "action_to_plain_text"}));
    // The list indent entries may be disabled, as the caret in notes.txt is not in a list. The
    // remaining entries have to be usable even though the document is still plain text.
    for (const QAction *entry : format->menu()->actions())
        QVERIFY2(entry->isEnabled() || entry->isSeparator()
                     || entry->objectName().startsWith(QLatin1String("format_list_indent")),
                 qPrintable(entry->objectName()));

    auto *bar = window->findChild<QToolBar *>(QStringLiteral("formatToolBar"));
    QVERIFY(bar);
    QVERIFY(bar->findChild<QFontComboBox *>());
    QStringList shown;
    for (const QAction *entry : bar->actions()) {
        if (!entry->isSeparator())
            shown << entry->objectName();
    }
    QVERIFY(shown.contains(QStringLiteral("format_text_bold")));
    QVERIFY(shown.contains(QStringLiteral("format_painter")));
    QVERIFY(shown.contains(QStringLiteral("action_to_plain_text")));
    // Offering the formatting actions must not by itself turn a plain text file into a rich one.
    QCOMPARE(window->editor()->textMode(), TylRichTextEdit::PlainTextMode);
}

void TestPadRichText::formattingThroughTheMenu()
{
    // From the start of "the cat saw the dog" the first key moves the caret to "cat" and the
    // second extends the selection over that word, so Bold has something to act on.
    QTest::keyClick(window->editor(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(window->editor(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    menuEntry({QStringLiteral("Format"), QStringLiteral("Bold")})->trigger();
    menuEntry({QStringLiteral("Format"), QStringLiteral("Heading Level"), QStringLiteral("Title")})
        ->trigger();
    const QTextDocument *document = window->editor()->document();
    QCOMPARE(document->firstBlock().blockFormat().headingLevel(), 1);
    // The file was opened as plain text; applying a format is what switches the editor to rich
    // text.
    QCOMPARE(window->editor()->textMode(), TylRichTextEdit::RichTextMode);
    QVERIFY(window->isWindowModified());
    QVERIFY(menuEntry({QStringLiteral("Format"), QStringLiteral("Bold")})->isChecked());
}

void TestPadRichText::richFilesKeepTheirStructure_data()
{
    // The column "to" is the name typed into the dialog and "saved" the file that must result.
    // They differ where a filter is chosen: "b" with the Markdown filter has to become "b.md". In
    // the other rows the filter is empty and the name brings its own extension.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    const QString html = QStringLiteral("HTML files (*.html *.htm)");
    const QString markdown = QStringLiteral("Markdown files (*.md *.markdown *.mkd)");
    QTest::newRow("HTML to Markdown") << "a.html"
                                      << "b.md" << QString() << "b.md";
    QTest::newRow("Markdown to HTML") << "a.md"
                                      << "b.html" << QString() << "b.html";
    QTest::newRow("HTML to HTML") << "a.html"
                                  << "b.htm" << QString() << "b.htm";
    QTest::newRow("Markdown by its filter") << "a.html"
                                            << "b" << markdown << "b.md";
    QTest::newRow("HTML by its filter") << "a.md"
                                        << "b" << html << "b.html";
}

void TestPadRichText::richFilesKeepTheirStructure()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QTextDocument source;
    source.setHtml(QString::fromUtf8(richFixture));
    // The Markdown source is generated from the same HTML, so both kinds of input start with the
    // same structure and share one expected list.
    const QByteArray bytes =
        from.endsWith(QLatin1String(".md")) ? source.toMarkdown().toUtf8() : richFixture;
    QVERIFY(openFixture(from, bytes));
    QCOMPARE(window->editor()->textMode(), TylRichTextEdit::RichTextMode);
    QCOMPARE(structureOf(window->editor()->document()), expectedStructure);

    saveAsThroughDialog(to, filter);
    QCOMPARE(window->filePath(), path(saved));
    QVERIFY(!window->isWindowModified());
    // A second window reads the saved file from disk; checking the first one again would only show
    // what its editor still has in memory.
    PadWindow reopened;
    QVERIFY(reopened.openFile(path(saved)));
    QCOMPARE(reopened.editor()->textMode(), TylRichTextEdit::RichTextMode);
    QCOMPARE(structureOf(reopened.editor()->document()), expectedStructure);
}

void TestPadRichText::newDocumentsAreSavedAsTheirModeSays()
{
    // Stands ready for the whole test in case New asks about unsaved changes. It is not checked
    // for having answered, since each New here follows an open or a save.
    ModalAnswerer discard(QStringLiteral("Discard"));
    menuEntry({QStringLiteral("File"), QStringLiteral("New")})->trigger();
    QTest::keyClicks(window->editor(), QStringLiteral("just text"));
    QString offered;
    // The name has no extension, so "plain" becoming plain.txt shows that the offered filter
    // supplies it.
    saveAsThroughDialog(QStringLiteral("plain"), QString(), &offered);
    QCOMPARE(offered, QStringLiteral("Text files (*.txt)"));
    QCOMPARE(readBytes(path(QStringLiteral("plain.txt"))), QByteArray("just text"));

    menuEntry({QStringLiteral("File"), QStringLiteral("New")})->trigger();
    QTest::keyClicks(window->editor(), QStringLiteral("rich"));
    // Italic needs a selection to change the typed text. It makes the document rich, and so the
    // next Save As offers HTML instead of text.
    selectAll();
    menuEntry({QStringLiteral("Format"), QStringLiteral("Italic")})->trigger();
    saveAsThroughDialog(QStringLiteral("rich"), QString(), &offered);
    QCOMPARE(offered, QStringLiteral("HTML files (*.html *.htm)"));
    QCOMPARE(window->markup(), PadMarkup::Html);
    const QByteArray html = readBytes(path(QStringLiteral("rich.html")));
    QVERIFY2(html.contains("font-style:italic;\">rich</span>"), html.constData());
}

void TestPadRichText::unmodifiedRichFileIsNotRewritten()
{
    QVERIFY(openFixture(QStringLiteral("hand.html"), richFixture));
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    // The fixture lacks the markup that Qt's HTML writer adds, so a needless rewrite would show up
    // as different bytes.
    QCOMPARE(readBytes(path(QStringLiteral("hand.html"))), richFixture);

    // Ctrl+End puts the caret behind "two", the last list item, so the typed text has to appear as
    // "two three". Now that there is a change, the file is written anew, and "qrichtext" is the
    // mark of Qt's writer.
    QTest::keyClick(window->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(window->editor(), QStringLiteral(" three"));
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    const QByteArray written = readBytes(path(QStringLiteral("hand.html")));
    QVERIFY(written.contains("qrichtext"));
    QVERIFY(written.contains("two three"));
    QVERIFY(!window->isWindowModified());
}

void TestPadRichText::openedFileStartsAnUndoHistory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain text") << "next.txt" << QByteArray("next text\n");
    QTest::newRow("HTML") << "next.html" << richFixture;
    QTest::newRow("Markdown") << "next.md" << QByteArray("# Title\n\nSome *text*\n");
}

// Undo never takes the loading apart, nor brings back the document before it.
void TestPadRichText::openedFileStartsAnUndoHistory()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // Gives the old document an undo step. Clearing the modified flag does not remove that step,
    // so it would still be there to undo if opening a file failed to reset the history.
    QTest::keyClicks(window->editor(), QStringLiteral("typed "));
    window->editor()->document()->setModified(false);
    QVERIFY(openFixture(name, bytes));
    const QString opened = window->editor()->toHtml();
    QAction *undo = menuEntry({QStringLiteral("Edit"), QStringLiteral("Undo")});
    QVERIFY(!undo->isEnabled());
    // Triggering a disabled action does nothing, so undo() is also called on the editor itself to
    // test the document's history and not just the menu entry's state.
    undo->trigger();
    window->editor()->undo();
    QCOMPARE(window->editor()->toHtml(), opened);
    QVERIFY(!window->isWindowModified());
}

void TestPadRichText::savingRichTextAsPlainTextAsksFirst()
{
    QVERIFY(openFixture(QStringLiteral("rich.html"), richFixture));
    // Held outside the lambda because the answerer has to live on after the file dialog is
    // accepted, until the question has come. A pointer that is still null afterwards means
    // beforeOk never ran.
    std::unique_ptr<ModalAnswerer> question;
    saveAsThroughDialog(QStringLiteral("flat.txt"), QString(), nullptr, [&question] {
        question = std::make_unique<ModalAnswerer>(QStringLiteral("Cancel"));
    });
    QVERIFY(question && question->answered());
    QVERIFY2(question->text().contains(QStringLiteral("flat.txt")), qPrintable(question->text()));
    // Cancel must leave everything as it was: no file, the formatting still there, and the window
    // still on rich.html.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("flat.txt"))));
    QCOMPARE(window->editor()->textMode(), TylRichTextEdit::RichTextMode);
    QCOMPARE(window->filePath(), path(QStringLiteral("rich.html")));

    saveAsThroughDialog(QStringLiteral("flat.txt"), QString(), nullptr, [&question] {
        question = std::make_unique<ModalAnswerer>(QStringLiteral("Save as Plain Text"));
    });
    QVERIFY(question->answered());
    // Only the characters remain: heading, bold, italic, link address and list levels are gone,
    // and paragraphs are joined by single newlines with none at the end.
    QCOMPARE(readBytes(path(QStringLiteral("flat.txt"))),
             QByteArray("Title\nplain bold italic link\none\nnested\ntwo"));
    // The editor shows what the file holds.
    QCOMPARE(window->editor()->textMode(), TylRichTextEdit::PlainTextMode);
    QCOMPARE(window->editor()->toPlainText(),
             QStringLiteral("Title\nplain bold italic link\none\nnested\ntwo"));
    QVERIFY(!window->isWindowModified());
    QCOMPARE(window->markup(), PadMarkup::PlainText);
}

void TestPadRichText::htmlKeepsItsEncoding()
{
    // The bytes E9 and E8 stand here without the continuation bytes UTF-8 would need, so the file
    // cannot be read as UTF-8 and has to be taken as windows-1252.
    QVERIFY(openFixture(QStringLiteral("old.html"), "<p>caf\xe9 cr\xe8me</p>"));
    QCOMPARE(window->documentFormat().encoding(), QStringLiteral("windows-1252"));
    QTest::keyClick(window->editor(), Qt::Key_End, Qt::ControlModifier);
    // Typed as a keyboard with these letters sends them.
    for (const QChar c : QStringLiteral(" br\u00fbl\u00e9e"))
        QTest::sendKeyEvent(QTest::Click, window->editor(), Qt::Key_unknown, QString(c), {});
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    const QByteArray written = readBytes(path(QStringLiteral("old.html")));
    // The literal is split because a hex escape takes in as many hex digits as follow: "\xe9e"
    // would be read as one escape and not as the byte E9 followed by the letter e.
    QVERIFY2(written.contains("caf\xe9 cr\xe8me br\xfbl\xe9"
                              "e"),
             written.constData());
    // The declared charset has to match the bytes written, or the next reader would decode the
    // accented letters wrongly.
    QVERIFY(written.contains("<meta charset=\"windows-1252\" />"));
    QVERIFY(!written.contains("utf-8"));
}

void TestPadRichText::richSaveFailureKeepsTheFile()
{
    QVERIFY(openFixture(QStringLiteral("keep.html"), richFixture));
    QTest::keyClicks(window->editor(), QStringLiteral("changed "));
    // Makes the write fail part way through. The old file must then still be there in full, not
    // cut short, and the window must stay modified so that the change is not taken for saved.
    window->file().setDeviceWrapper(
        [](QIODevice *target) { return std::make_unique<FullDiskDevice>(target, 64); });
    ModalAnswerer answer(QDialogButtonBox::Ok);
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QVERIFY(answer.answered());
    QVERIFY(answer.text().contains(QStringLiteral("No space left on device")));
    QCOMPARE(readBytes(path(QStringLiteral("keep.html"))), richFixture);
    QVERIFY(window->isWindowModified());
}

// The document stays what its own file holds: a later save of it in plain
// text neither asks about formatting nor changes its characters.
void TestPadRichText::failedSaveAsHtmlKeepsPlainTextPlain()
{
    // The bytes C2 A0 are a no-break space in UTF-8. QTextDocument::toPlainText() turns that
    // character into an ordinary space, so the final comparison notices a save that loses it. The
    // literal is split because the b of "break" is a hex digit.
    const QByteArray text = "no\xc2\xa0" "break\n";
    QVERIFY(openFixture(QStringLiteral("plain.txt"), text));
    QTest::keyClick(window->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(window->editor(), QStringLiteral("more"));
    window->file().setDeviceWrapper(
        [](QIODevice *target) { return std::make_unique<FullDiskDevice>(target, 4); });
    std::unique_ptr<ModalAnswerer> error;
    saveAsThroughDialog(QStringLiteral("plain.html"), QString(), nullptr, [&error] {
        error = std::make_unique<ModalAnswerer>(QDialogButtonBox::Ok);
    });
    QVERIFY(error && error->answered());
    QCOMPARE(window->editor()->textMode(), TylRichTextEdit::PlainTextMode);
    // Takes the failing device away so that the next save can succeed.
    window->file().setDeviceWrapper({});
    // Here the answerer is a detector: the test passes only if no dialog turned up for it. Save
    // must also go to plain.txt, which shows that the failed Save As did not move the window to
    // plain.html.
    ModalAnswerer question(ModalAnswerer::RejectDialog, 200);
    menuEntry({QStringLiteral("File"), QStringLiteral("Save")})->trigger();
    QVERIFY(!question.answered());
    QCOMPARE(readBytes(path(QStringLiteral("plain.txt"))), text + "more");
}

void TestPadRichText::pasteAsPlainText()
{
    QVERIFY(openFixture(QStringLiteral("paste.html"), "<p>start</p>"));
    // Carries both forms, so that the plain paste has to choose the text although HTML is on
    // offer. The clipboard takes ownership of the object.
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>loud</b>"));
    data->setText(QStringLiteral("loud"));
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(window->editor(), Qt::Key_End);
    QAction *plain = menuEntry({QStringLiteral("Edit"), QStringLiteral("Paste as Plain Text")});
    QVERIFY(plain && plain->isEnabled());
    plain->trigger();
    menuEntry({QStringLiteral("Edit"), QStringLiteral("Paste")})->trigger();
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("startloudloud"));
    QTextCursor at(window->editor()->document());
    // QTextCursor::charFormat() describes the character before the cursor. "start" fills 0 to 4,
    // the plain "loud" 5 to 8 and the rich one 9 to 12, so positions 7 and 11 look inside the
    // first and the second paste.
    at.setPosition(7);
    QVERIFY(!at.charFormat().font().bold());
    at.setPosition(11);
    QVERIFY(at.charFormat().font().bold());
}

void TestPadRichText::clearFormattingKeepsListsHeadingsAndLinks()
{
    QVERIFY(
        openFixture(QStringLiteral("clear.html"),
                    "<h2><span style=\"color:#ff0000\">Red</span> head</h2>"
                    "<p><span style=\"font-size:20pt; text-decoration:underline\">big</span> "
                    "<a href=\"https://example.org/\">link</a></p><ol><li><i>item</i></li></ol>"));
    const QString before = window->editor()->toHtml();
    selectAll();
    menuEntry({QStringLiteral("Format"), QStringLiteral("Clear Formatting")})->trigger();
    QTextDocument *document = window->editor()->document();
    QTextCursor at(document);
    // Positions count through the text "Red head", "big link", "item", with one place for each
    // paragraph break. The paragraphs start at 0, 9 and 18, so 2 lies in "Red", 11 in "big" and 15
    // in "link".
    at.setPosition(2);
    QCOMPARE(at.blockFormat().headingLevel(), 2);
    // The bold weight belongs to the heading level and so stays, while the red colour was set on
    // the span and has to go.
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(!at.charFormat().hasProperty(QTextFormat::ForegroundBrush));
    at.setPosition(11);
    QVERIFY(!at.charFormat().hasProperty(QTextFormat::FontPointSize));
    QVERIFY(!at.charFormat().fontUnderline());
    at.setPosition(15);
    QCOMPARE(at.charFormat().anchorHref(), QStringLiteral("https://example.org/"));
    at.setPosition(document->lastBlock().position() + 2);
    QVERIFY(at.currentList());
    QVERIFY(!at.charFormat().fontItalic());
    QCOMPARE(document->toPlainText(), QStringLiteral("Red head\nbig link\nitem"));
    // One step.
    window->editor()->undo();
    QCOMPARE(window->editor()->toHtml(), before);
}

// An image is an object in the text, not a look of it.
void TestPadRichText::clearFormattingKeepsImages()
{
    QVERIFY(openFixture(QStringLiteral("image.html"),
                        "<p><b>a</b> <img src=\"picture.png\" width=\"20\"> b</p>"));
    selectAll();
    menuEntry({QStringLiteral("Format"), QStringLiteral("Clear Formatting")})->trigger();
    QTextCursor at(window->editor()->document());
    // The image takes up one character: "a" is at 0, a space at 1 and the image at 2. As
    // charFormat() looks at the character before the cursor, position 3 reads the image and
    // position 1 the letter.
    at.setPosition(3);
    QVERIFY(at.charFormat().isImageFormat());
    QCOMPARE(at.charFormat().toImageFormat().name(), QStringLiteral("picture.png"));
    QCOMPARE(at.charFormat().toImageFormat().width(), 20.0);
    at.setPosition(1);
    QVERIFY(!at.charFormat().font().bold());
}

void TestPadRichText::findAndReplaceWorkInRichText()
{
    QVERIFY(openFixture(QStringLiteral("find.html"), richFixture));
    menuEntry({QStringLiteral("Edit"), QStringLiteral("Find with Dialog…")})->trigger();
    auto *find = window->findChild<TylFindDialog *>();
    QVERIFY(find);
    find->setPattern(QStringLiteral("nested"));
    // Emitting the dialog's signal stands in for pressing its button, so the search runs with the
    // pattern just set.
    Q_EMIT find->okClicked();
    QCOMPARE(window->editor()->textCursor().selectedText(), QStringLiteral("nested"));

    menuEntry({QStringLiteral("Edit"), QStringLiteral("Replace with Dialog…")})->trigger();
    auto *replace = window->editor()->findChild<TylReplaceDialog *>();
    QVERIFY(replace);
    replace->setPattern(QStringLiteral("bold"));
    replace->setOptions(0);
    // The replacement box is recognised by elimination: of the editable boxes, it is the one not
    // showing "bold". This works only because setPattern() has already filled the other one.
    for (QComboBox *combo : replace->findChildren<QComboBox *>()) {
        if (combo->isEditable() && combo->currentText() != QStringLiteral("bold"))
            combo->setEditText(QStringLiteral("heavy"));
    }
    // Armed before the replacement starts, since the message that ends it is modal and would
    // otherwise block the test.
    ModalAnswerer answer(QDialogButtonBox::Ok);
    Q_EMIT replace->okClicked();
    QVERIFY(answer.answered());
    QStringList expected = expectedStructure;
    // The new word has to take over the bold format of the old one, and the other paragraphs must
    // be unchanged.
    expected[1].replace(QStringLiteral("**bold**"), QStringLiteral("**heavy**"));
    QCOMPARE(structureOf(window->editor()->document()), expected);
}

QTEST_MAIN(TestPadRichText)
#include "tst_padrichtext.moc"

// Renders the spell checker as a user sees it: an editor with misspelled
// words marked and its context menu open over one, and the spell-check
// dialog on its first word. Run under a real display (the screenshot
// script uses Xvfb): spellcheckscreenshots <output folder>

#include <lexicor/backgroundchecker.h>
#include <lexicor/dialog.h>
#include <lexicor/spellcheckdecorator.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace
{
// Both pictures use this text. It has three misspelled words for the marks, and the menu picture
// searches for "mispelled", so that word has to stay in it exactly once.
const QString sampleText = QStringLiteral(
    "Spell checking marks the wrods it does not know with a wavy underline, as you type.\n\n"
    "Numbers like 2024 and x86, abbreviations such as HTML and addresses like "
    "https://example.org or someone@example.org are left alone.\n\n"
    "A right click on a mispelled word offers its corections first.");

// grab() renders the widget into a pixmap, and save() takes the image format from the file suffix.
bool save(QWidget *widget, const QString &path)
{
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

bool shootEditor(const QDir &out)
{
    QTextEdit edit;
    edit.resize(640, 560);
    edit.setPlainText(sampleText);
    new Lexicor::SpellCheckDecorator(&edit);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        return false;
    // Runs the event loop for a while, so that the checking has time to mark the words before the
    // picture is taken.
    QTest::qWait(200);
    bool ok = save(&edit, out.filePath(QStringLiteral("spellcheck-editor.png")));

    // The menu over "mispelled", grabbed together with the editor beneath it.
    QTextCursor cursor = edit.document()->find(QStringLiteral("mispelled"));
    // find() leaves the cursor at the end of the match, so its rectangle lies behind the last
    // letter; 20 pixels to the left is inside the word.
    const QPoint pos = edit.cursorRect(cursor).center() - QPoint(20, 0);
    // Armed before the event is sent, because a menu that runs its own event loop would keep
    // sendEvent() from returning. The timer fires inside that loop, or else in the wait below.
    QTimer::singleShot(300, &edit, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            QPixmap shot = edit.grab();
            QPainter painter(&shot);
            // A popup's pos() is in screen coordinates, and the picture of the editor starts at
            // the editor's own corner, hence the mapping.
            painter.drawPixmap(edit.mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            const QString path = out.filePath(QStringLiteral("spellcheck-menu.png"));
            // save() stands first so that the menu picture is written even if the editor picture
            // failed.
            ok = shot.save(path) && ok;
            std::printf("wrote %s\n", qPrintable(path));
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, edit.viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(edit.viewport(), &event);
    // Longer than the timer's 300 ms: the lambda refers to locals of this function and has to run
    // before they go.
    QTest::qWait(600);
    return ok;
}

bool shootDialog(const QDir &out)
{
    auto *checker = new Lexicor::BackgroundChecker;
    Lexicor::Dialog dialog(checker, nullptr);
    // The dialog needs the checker when it is constructed, so the checker becomes its child only
    // afterwards and is then deleted with it.
    checker->setParent(&dialog);
    dialog.activeAutoCorrect(true);
    dialog.setBuffer(sampleText);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    QTest::qWait(300);
    return save(&dialog, out.filePath(QStringLiteral("spellcheck-dialog.png")));
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!out.exists() && !QDir().mkpath(out.path()))
        return 1;
    // Both results are stored before they are combined, so a failed editor picture does not keep
    // the dialog from being tried.
    const bool editor = shootEditor(out);
    const bool dialog = shootDialog(out);
    return editor && dialog ? 0 : 1;
}

// Runs the README's example application with a short text, opens its find
// bar on a word and saves the window into a PNG, for the README's picture.
// Run under a real display (scripts/screenshots uses Xvfb):
//   readmescreenshot <output file>
#include "readmeexample.h"

#include <TylFindBar>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

namespace
{
QString outputFile;

const QString sampleText = QStringLiteral(
    "Scrivane gives a Qt application its text editing: find and replace, a find bar that "
    "counts every match as you type, and spell checking that marks the wrods it does not "
    "know.\n\nThe find bar highlights each match in the text and tells you which one is "
    "selected. Press Enter for the next match, Shift+Enter for the previous one, and "
    "Escape to go back to the text.");

bool shoot()
{
    TylTextEdit *editor = readmeEditor();
    if (!editor)
        return false;
    QWidget *window = editor->window();
    window->resize(720, 260);
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // A bare X server has no window manager to activate the window.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        std::fprintf(stderr, "the window is not active; the keys go to the widgets directly\n");
    editor->setPlainText(sampleText);
    editor->setFocus();
    QTest::qWait(300);
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto *findBar = window->findChild<TylFindBar *>();
    if (!findBar->isVisible())
        return false;
    QLineEdit *findField = findBar->findChild<QComboBox *>()->lineEdit();
    QTest::keyClicks(findField, QStringLiteral("match"));
    if (!QTest::qWaitFor([findBar] { return !findBar->isCounting(); }))
        return false;
    QTest::keyClick(findField, Qt::Key_Return);
    QTest::qWait(400);
    const bool saved = window->grab().save(outputFile);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(outputFile));
    return saved;
}

void scheduleShot()
{
    exitAfter(shoot);
}
}
Q_COREAPP_STARTUP_FUNCTION(scheduleShot)

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    outputFile = QString::fromLocal8Bit(argv[1]);
    return readmeExampleMain(argc, argv);
}

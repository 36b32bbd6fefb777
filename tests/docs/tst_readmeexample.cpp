// Runs the README's example application and drives its window the way a user
// would, from a call queued when the example constructs its QApplication:
// the editor checks spelling, and Ctrl+Shift+F opens the find bar, which
// counts the matches of what is typed into it.
#include "readmeexample.h"

#include <TylFindBar>

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

namespace
{
bool check(bool condition, const char *what)
{
    if (!condition)
        std::fprintf(stderr, "FAIL: %s\n", what);
    return condition;
}

bool driveWindow()
{
    TylTextEdit *editor = readmeEditor();
    if (!check(editor, "the window holds a TylTextEdit"))
        return false;
    QWidget *window = editor->window();
    auto *findBar = window->findChild<TylFindBar *>();
    if (!check(findBar && findBar->editor() == editor, "a TylFindBar is attached to the editor"))
        return false;
    bool ok = check(editor->checkSpellingEnabled(), "spell checking is on");
    ok = check(QTest::qWaitForWindowActive(window), "the window is shown and active") && ok;
    editor->setPlainText(QStringLiteral("one two one three one"));
    editor->setFocus();
    ok = check(findBar->isHidden(), "the find bar starts hidden") && ok;
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ok = check(findBar->isVisible(), "Ctrl+Shift+F opens the find bar") && ok;
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("one"));
    ok = check(QTest::qWaitFor([findBar] { return findBar->matchCount() == 3; }),
               "the find bar counts three matches")
        && ok;
    return ok;
}

void scheduleDriver()
{
    exitAfter(driveWindow);
}
}
Q_COREAPP_STARTUP_FUNCTION(scheduleDriver)

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    return readmeExampleMain(argc, argv);
}

// The README's example inside the programs of this folder: its main(),
// compiled as readmeExampleMain(), and the way into the window it shows.
#ifndef README_EXAMPLE_H
#define README_EXAMPLE_H

#include <TylTextEdit>

#include <QApplication>

#include <functional>

int readmeExampleMain(int argc, char *argv[]);

// The editor of the example's window; null when there is none.
inline TylTextEdit *readmeEditor()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *editor = window->findChild<TylTextEdit *>())
            return editor;
    }
    return nullptr;
}

// Runs `drive` once the example's event loop runs, and ends the example with
// exit code 0 when it returns true, 1 otherwise. Call it from a
// Q_COREAPP_STARTUP_FUNCTION, when the example has made its QApplication.
inline void exitAfter(const std::function<bool()> &drive)
{
    QMetaObject::invokeMethod(
        qApp, [drive] { QCoreApplication::exit(drive() ? 0 : 1); }, Qt::QueuedConnection);
}

#endif

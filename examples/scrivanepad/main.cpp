#include "padeditor.h"
#include "padtranslations.h"
#include "padwindow.h"

#include <tylfindbar.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QTimer>

namespace
{
// Outside a desktop session the platform names no icon theme; use an
// installed freedesktop theme so that the menus and the tool bar have icons.
void chooseIconTheme()
{
    if (!QIcon::fromTheme(QStringLiteral("document-open")).isNull())
        return;
    for (const QString &theme : {QStringLiteral("breeze"), QStringLiteral("Adwaita")}) {
        if (QDir(QStringLiteral("/usr/share/icons/") + theme).exists()) {
            QIcon::setThemeName(theme);
            return;
        }
    }
}

void takeScreenshot(PadWindow *window, const QString &file)
{
    window->grab().save(file);
    QCoreApplication::exit(0);
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Scrivane"));
    QApplication::setApplicationName(QStringLiteral("Scrivane Pad"));
    QApplication::setApplicationDisplayName(QStringLiteral("Scrivane Pad"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/scrivanepad/icons/scrivanepad.svg")));
    padInstallQtTranslations(QLocale(), &app);
    chooseIconTheme();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A small editor of plain text, HTML and Markdown built on Scrivane."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"), QStringLiteral("Render the window into FILE (PNG) and exit."),
        QStringLiteral("FILE"));
    parser.addOption(screenshot);
    const QCommandLineOption findBar(
        QStringLiteral("find-bar"),
        QStringLiteral("Open the find bar searching PATTERN (with --screenshot, in the picture)."),
        QStringLiteral("PATTERN"));
    parser.addOption(findBar);
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("The text files to open, each in its window."),
                                 QStringLiteral("[files...]"));
    parser.process(app);

    PadWindow *window = PadWindow::newWindow();
    window->openFiles(parser.positionalArguments());
    window->activateWindow();
    window->editor()->setFocus();
    if (parser.isSet(findBar)) {
        // Once the editor has had the focus, which starts its spell checking.
        QTimer::singleShot(300, window, [window, pattern = parser.value(findBar)] {
            window->findBar()->openFind();
            window->findBar()->setPattern(pattern);
        });
    }

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Leave the event loop a moment to lay out, focus the editor, mark
        // misspellings and count the find bar's matches.
        QTimer::singleShot(700, window, [window, file] { takeScreenshot(window, file); });
    }
    return app.exec();
}

// Shows each dialog on a real display and saves what it looks like, so that
// the layout can be checked by eye. Usage: dialogscreenshots <output folder>

#include <tylfinddialog.h>
#include <tylreplacedialog.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace
{
QString outputFolder;

bool save(const QPixmap &pixmap, const QString &name)
{
    const QString path = QDir(outputFolder).filePath(name);
    if (!pixmap.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The dialog stays open afterwards, because grabWithMenu() goes on with the same visible window.
bool showAndGrab(QWidget *dialog, const QString &name)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return false;
    // Exposed only means that the window has appeared. The wait runs the event loop, so that
    // pending layout and painting reach the picture.
    QTest::qWait(200);
    return save(dialog->grab(), name);
}

// The whole text has to match, including the & of the shortcut.
QPushButton *buttonWithText(QWidget *dialog, const QString &text)
{
    const auto buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Popups are separate windows, so the menu is taken from the screen while it is open.
bool grabWithMenu(QWidget *dialog, const QString &checkText, const QString &buttonText,
                  const QString &name)
{
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        if (box->text() == checkText)
            box->setChecked(true);
    }
    bool saved = false;
    // The timer is set before the click, since a menu with its own event loop holds click() until
    // it closes. The result is true only if this callback has run by the time click() returns.
    QTimer::singleShot(300, dialog, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        QRect area = dialog->frameGeometry();
        // The menu can reach past the dialog. With a dialog from x 40 to 440 and a menu from 400
        // to 600, the picture covers 40 to 600.
        if (menu)
            area = area.united(menu->frameGeometry());
        saved = save(
            dialog->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()), name);
        if (menu)
            menu->close();
    });
    QPushButton *button = buttonWithText(dialog, buttonText);
    if (!button)
        return false;
    button->click();
    return saved;
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication has already taken its own options, such as -platform, out of argv, so argv[1]
    // is the folder even when they come first.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    outputFolder = QString::fromLocal8Bit(argv[1]);
    // A bare X server has no desktop theme; breeze shows the OK button's icon.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    QDir().mkpath(outputFolder);

    TylFindDialog find(nullptr, 0, {QStringLiteral("needle"), QStringLiteral("haystack")});
    find.move(40, 40);
    bool ok = showAndGrab(&find, QStringLiteral("find-dialog.png"));
    // The call stands left of && so that it runs even after an earlier failure, while ok stays
    // false.
    ok = grabWithMenu(&find, QStringLiteral("Regular e&xpression"), QStringLiteral("&Edit…"),
                      QStringLiteral("find-dialog-pattern-menu.png"))
        && ok;
    // Both dialogs are placed at (40, 40) and the menu pictures come from the screen, so the first
    // has to go before the second appears.
    find.hide();

    TylReplaceDialog replace(nullptr, 0, {QStringLiteral("(\\w+) (\\w+)")},
                             {QStringLiteral("\\2 \\1")});
    replace.move(40, 40);
    ok = showAndGrab(&replace, QStringLiteral("replace-dialog.png")) && ok;
    ok = grabWithMenu(&replace, QStringLiteral("Use p&laceholders"),
                      QStringLiteral("Insert Place&holder"),
                      QStringLiteral("replace-dialog-capture-menu.png"))
        && ok;
    return ok ? 0 : 1;
}

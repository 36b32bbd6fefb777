/*
 * Writes a small icon theme to disk and gives tests helpers that find actions by object name and
 * drive an editor by keyboard. The theme must be constructed before icons are looked up and kept
 * alive while they may still be loaded, because it changes QIcon's application-wide search path
 * and theme name and owns the folder they point to. The keyboard helpers send key events to the
 * widget instead of setting a cursor, so a selection starts with a plain move and is then
 * extended.
 */
#ifndef RICHTEXTWIDGETFIXTURE_H
#define RICHTEXTWIDGETFIXTURE_H

#include <tylrichtextwidget.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextStream>

#include <memory>

/**
 * An icon theme of plain 32 x 32 squares, one per icon name the widget asks
 * for, made in a temporary folder, so that icon lookups give the same result
 * on every machine. The brush of the format painter is pure red.
 */
class IconThemeFixture
{
public:
    /* The position in this list also sets the colour of the square: the hue is the index times 15.
       The last index, 19, gives 285; a 25th name would give 360, which is outside QColor's hue
       range of 0 to 359. */
    static inline const QStringList names = {"format-stroke-color",
                                             "format-fill-color",
                                             "format-text-bold",
                                             "format-text-italic",
                                             "format-text-underline",
                                             "format-text-strikethrough",
                                             "format-justify-left",
                                             "format-justify-center",
                                             "format-justify-right",
                                             "format-justify-fill",
                                             "format-text-direction-ltr",
                                             "format-text-direction-rtl",
                                             "format-list-unordered",
                                             "format-indent-more",
                                             "format-indent-less",
                                             "insert-horizontal-rule",
                                             "insert-link",
                                             "draw-brush",
                                             "format-text-subscript",
                                             "format-text-superscript"};

    IconThemeFixture()
    {
        const QString folder = dir.filePath(QStringLiteral("scrivanetest/32x32"));
        QDir().mkpath(folder);
        QFile index(dir.filePath(QStringLiteral("scrivanetest/index.theme")));
        if (index.open(QIODevice::WriteOnly)) {
            QTextStream(&index) << "[Icon Theme]\nName=Scrivane Test\nDirectories=32x32\n\n"
                                   "[32x32]\nSize=32\nType=Fixed\n";
        }
        for (int i = 0; i < names.size(); ++i) {
            QPixmap square(32, 32);
            square.fill(names.at(i) == QLatin1String("draw-brush")
                            ? QColor(Qt::red)
                            : QColor::fromHsv(i * 15, 90, 200));
            square.save(folder + QLatin1Char('/') + names.at(i) + QStringLiteral(".png"));
        }
        /* Set after the files are written, so that a lookup made under this theme name finds the
           index and the squares in place. */
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("scrivanetest"));
    }

private:
    /* Removes the folder with all its files when the fixture is destroyed. */
    QTemporaryDir dir;
};

/* Returns the first match in list order, or null when no action has that name, so callers check
   the result before using it. */
inline QAction *actionNamed(const QList<QAction *> &actions, const char *name)
{
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

inline QStringList objectNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions)
        names << action->objectName();
    return names;
}

/** Moves the editor's cursor to @p position as the user does: Ctrl+Home, then Right. */
inline void moveByKeys(QWidget *editor, int position)
{
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(editor, Qt::Key_Right);
}

/** Selects from @p from to @p to with Shift and the arrow keys. */
inline void selectByKeys(QWidget *editor, int from, int to)
{
    /* The plain move leaves the anchor at the start. For 2 to 5 that is two Right presses, then
       three with Shift; if the end is not beyond the start, nothing is selected. */
    moveByKeys(editor, from);
    for (int i = from; i < to; ++i)
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
}

#endif

/*
 * Keeps a list of absolute paths under one settings key. Each operation reads the list afresh and
 * store() writes the whole of it back, so the object holds no copy that could grow stale. A filled
 * menu is a snapshot and has to be filled again to show a later change.
 */
#include "padrecentfiles.h"

#include "padi18n.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace
{
const QString recentFilesKey = QStringLiteral("recentFiles");
}

PadRecentFiles::PadRecentFiles(QObject *parent)
    : QObject(parent)
{ }

QStringList PadRecentFiles::files() const
{
    return QSettings().value(recentFilesKey).toStringList();
}

void PadRecentFiles::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    // Removing first moves a known path to the front without a duplicate: adding b to a, b, c
    // gives b, a, c.
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list.mid(0, maximum));
}

void PadRecentFiles::remove(const QString &path)
{
    QStringList list = files();
    if (list.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        store(list);
}

QStringList PadRecentFiles::removeMissing()
{
    QStringList kept;
    QStringList missing;
    const QStringList list = files();
    // A folder at the path counts as missing too, since isFile() is false for it.
    for (const QString &path : list)
        (QFileInfo(path).isFile() ? kept : missing).append(path);
    if (!missing.isEmpty())
        store(kept);
    return missing;
}

void PadRecentFiles::fillMenu(QMenu *menu)
{
    menu->clear();
    menu->setToolTipsVisible(true);
    const QStringList list = files();
    for (int i = 0; i < list.size(); ++i) {
        const QString &path = list.at(i);
        // The number gives each entry a key; '&' in a name must not become one.
        const QString name =
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QLatin1String("&&"));
        // The remainder gives the tenth entry the key 0.
        QAction *action =
            menu->addAction(QStringLiteral("&%1 %2").arg(QString::number((i + 1) % 10), name));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by copy, as the reference points into a list that ends with this
        // call.
        connect(action, &QAction::triggered, this, [this, path] { Q_EMIT fileChosen(path); });
    }
    if (list.isEmpty())
        menu->addAction(i18n("No recent files"))->setEnabled(false);
}

void PadRecentFiles::store(const QStringList &files)
{
    QSettings().setValue(recentFilesKey, files);
}

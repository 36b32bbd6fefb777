#ifndef PADRECENTFILES_H
#define PADRECENTFILES_H

#include <QObject>
#include <QStringList>

class QMenu;

/** The files opened or saved last, newest first, kept in the settings for every window. */
class PadRecentFiles : public QObject
{
    Q_OBJECT
public:
    static constexpr int maximum = 10;

    explicit PadRecentFiles(QObject *parent = nullptr);

    QStringList files() const;
    void add(const QString &path);
    void remove(const QString &path);
    /** Drops the files that are no longer there and returns them. */
    QStringList removeMissing();
    /** Fills @p menu with the files; choosing one emits fileChosen(). */
    void fillMenu(QMenu *menu);

Q_SIGNALS:
    void fileChosen(const QString &path);

private:
    void store(const QStringList &files);
};

#endif

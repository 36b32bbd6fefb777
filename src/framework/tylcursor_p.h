// This file is not part of the TylFramework API; it may change without notice.
#ifndef TYLCURSOR_P_H
#define TYLCURSOR_P_H

#include <QCursor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

/** Hides the pointer over the watched widgets while the user types. */
class TylCursorHider : public QObject
{
    Q_OBJECT
public:
    static TylCursorHider *instance();

    void watch(QWidget *widget);
    void unwatch(QWidget *widget);
    void handle(QObject *watched, QEvent *event);

    bool eventFilter(QObject *watched, QEvent *event) override;

    int hideDelay = 0;

private:
    struct Watched
    {
        QPointer<QWidget> target;
        bool hidden = false;
        bool hadOwnCursor = false;
        bool hadMouseTracking = false;
        QCursor savedCursor;
    };

    QWidget *ownerOf(QObject *object) const;
    void forget(QWidget *widget);
    void hide(QWidget *owner);
    void restore(QWidget *owner);
    static bool isTyping(const QEvent *event);

    QHash<QWidget *, Watched> m_watched;
    QHash<QObject *, QWidget *> m_targets;
    QTimer m_hideTimer;
    QPointer<QWidget> m_pending;
};

#endif

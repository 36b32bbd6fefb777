// This file is not part of the TylFramework API; it may change without notice.
#ifndef TYLGUIITEM_P_H
#define TYLGUIITEM_P_H

#include <QSharedData>
#include <QString>

class TylGuiItemPrivate : public QSharedData
{
public:
    QString text;
    QString iconName;
    QString toolTip;
    QString whatsThis;
};

#endif

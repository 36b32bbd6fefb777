// This file is not part of the TylFramework API; it may change without notice.
#ifndef TYLLOCALIZEDSTRING_P_H
#define TYLLOCALIZEDSTRING_P_H

#include <QByteArray>
#include <QSharedData>
#include <QStringList>

class TylLocalizedStringPrivate : public QSharedData
{
public:
    QByteArray domain;
    QByteArray context;
    QByteArray text;
    QByteArray plural;
    bool markupAware = false;
    QStringList arguments;
    bool hasNumber = false;
    qulonglong number = 0;
    int pluralArgument = -1;

    QString translatedText() const;
    QString substituted(const QString &translation) const;
    int highestSourcePlaceholder() const;
    QStringList surplusArguments() const;
};

#endif

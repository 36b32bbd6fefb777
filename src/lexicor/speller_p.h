// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_SPELLER_P_H
#define LEXICOR_SPELLER_P_H

#include "dictionary_p.h"

#include <QSharedData>

namespace Lexicor
{
class SpellerPrivate : public QSharedData
{
public:
    void load(const QStringList &requested);
    // @p copy is @p word as a string, when the caller has one.
    bool isCorrect(QStringView word, const QString *copy) const;
    QStringList suggest(const QString &word) const;
    bool addToPersonal(const QString &word);
    bool addToSession(const QString &word);

    // The languages asked for, those without a dictionary too; the first is language().
    QStringList languages;
    QList<std::shared_ptr<Dictionary>> dictionaries;
};
}

#endif

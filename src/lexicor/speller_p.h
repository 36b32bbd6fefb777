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
    void load(const QString &requested);

    QString language;
    std::shared_ptr<Dictionary> dictionary;
};
}

#endif

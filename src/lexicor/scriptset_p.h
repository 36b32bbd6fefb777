// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_SCRIPTSET_P_H
#define LEXICOR_SCRIPTSET_P_H

#include <QChar>
#include <QStringView>

#include <bitset>

namespace Lexicor
{
/**
 * A set of writing systems (Unicode scripts). Characters every script
 * shares (digits, punctuation, apostrophes) and combining marks that take
 * the script of their base belong to none.
 */
class ScriptSet
{
public:
    /** The scripts of the characters of @p text. */
    static ScriptSet of(QStringView text);
    /** The scripts @p language, a code such as "ru_RU", is usually written in. */
    static ScriptSet ofLanguage(const QString &language);
    /** A set that holds every script, also those Unicode adds later. */
    static ScriptSet everything();

    bool isEmpty() const { return !m_everything && m_scripts.none(); }
    bool holdsEverything() const { return m_everything; }
    bool contains(QChar::Script script) const { return m_everything || m_scripts.test(script); }
    bool intersects(const ScriptSet &other) const;
    void insert(QChar::Script script);

private:
    std::bitset<QChar::ScriptCount> m_scripts;
    bool m_everything = false;
};
}

#endif

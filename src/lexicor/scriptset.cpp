/*
 * Works out which writing systems a text or a language code uses, kept as one bit per Unicode
 * script. ScriptSet::of() walks a text and reads low characters from a table built once, while
 * ofLanguage() maps the script QLocale reports through localeScripts. Both pass results through
 * isOwnScript(), so a text of digits alone yields an empty set. intersects() compares two sets,
 * and everything() is told by a flag instead of bits.
 */
#include "scriptset_p.h"

#include <QLocale>

#include <array>
#include <initializer_list>

namespace Lexicor
{
namespace
{
struct LocaleScripts
{
    QLocale::Script locale;
    // A list, since one locale script can cover several character scripts: Japanese gives Han,
    // Hiragana and Katakana.
    std::initializer_list<QChar::Script> scripts;
};

// The scripts of the languages dictionaries are made for; a language
// written in any other is left to check every word.
const LocaleScripts localeScripts[] = {
    {QLocale::LatinScript, {QChar::Script_Latin}},
    {QLocale::CyrillicScript, {QChar::Script_Cyrillic}},
    {QLocale::GreekScript, {QChar::Script_Greek}},
    {QLocale::ArabicScript, {QChar::Script_Arabic}},
    {QLocale::HebrewScript, {QChar::Script_Hebrew}},
    {QLocale::ArmenianScript, {QChar::Script_Armenian}},
    {QLocale::GeorgianScript, {QChar::Script_Georgian}},
    {QLocale::DevanagariScript, {QChar::Script_Devanagari}},
    {QLocale::BanglaScript, {QChar::Script_Bengali}},
    {QLocale::GurmukhiScript, {QChar::Script_Gurmukhi}},
    {QLocale::GujaratiScript, {QChar::Script_Gujarati}},
    {QLocale::OdiaScript, {QChar::Script_Oriya}},
    {QLocale::TamilScript, {QChar::Script_Tamil}},
    {QLocale::TeluguScript, {QChar::Script_Telugu}},
    {QLocale::KannadaScript, {QChar::Script_Kannada}},
    {QLocale::MalayalamScript, {QChar::Script_Malayalam}},
    {QLocale::SinhalaScript, {QChar::Script_Sinhala}},
    {QLocale::ThaiScript, {QChar::Script_Thai}},
    {QLocale::LaoScript, {QChar::Script_Lao}},
    {QLocale::TibetanScript, {QChar::Script_Tibetan}},
    {QLocale::MyanmarScript, {QChar::Script_Myanmar}},
    {QLocale::KhmerScript, {QChar::Script_Khmer}},
    {QLocale::EthiopicScript, {QChar::Script_Ethiopic}},
    {QLocale::MongolianScript, {QChar::Script_Mongolian}},
    {QLocale::ThaanaScript, {QChar::Script_Thaana}},
    {QLocale::SyriacScript, {QChar::Script_Syriac}},
    {QLocale::TifinaghScript, {QChar::Script_Tifinagh}},
    {QLocale::HangulScript, {QChar::Script_Hangul}},
    {QLocale::KoreanScript, {QChar::Script_Hangul, QChar::Script_Han}},
    {QLocale::HanScript, {QChar::Script_Han}},
    {QLocale::SimplifiedHanScript, {QChar::Script_Han}},
    {QLocale::TraditionalHanScript, {QChar::Script_Han}},
    {QLocale::JapaneseScript, {QChar::Script_Han, QChar::Script_Hiragana, QChar::Script_Katakana}},
};

// Unknown, Inherited and Common come first in QChar::Script, so one comparison rules out all
// three; it depends on that order.
bool isOwnScript(QChar::Script script)
{
    return script > QChar::Script_Common;
}

// The scripts below U+2000, where the alphabets of most dictionaries lie,
// looked up once: a word's letters are looked up one by one.
using LowScripts = std::array<quint8, 0x2000>;
// The table stores a script in a quint8; a value above 255 would be cut off by the cast in
// lowScripts().
static_assert(QChar::ScriptCount <= 256);

const LowScripts &lowScripts()
{
    // Filled on the first call and kept from then on, 8192 entries of one byte; C++ runs this
    // initialisation once even when several threads arrive together.
    static const LowScripts scripts = [] {
        LowScripts table{};
        for (char32_t c = 0; c < table.size(); ++c)
            table[c] = quint8(QChar::script(c));
        return table;
    }();
    return scripts;
}
}

ScriptSet ScriptSet::of(QStringView text)
{
    const LowScripts &low = lowScripts();
    ScriptSet set;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        QChar::Script script;
        if (c < low.size()) {
            script = QChar::Script(low[c]);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            // The increment consumes the low surrogate as well, so a pair counts as one character.
            // The bound is tested before text[i + 1] is read, and a surrogate without its partner
            // takes the branch below.
            script = QChar::script(QChar::surrogateToUcs4(c, text[++i].unicode()));
        } else {
            script = QChar::script(c);
        }
        if (isOwnScript(script))
            set.m_scripts.set(script);
    }
    return set;
}

ScriptSet ScriptSet::ofLanguage(const QString &language)
{
    ScriptSet set;
    const QLocale locale(language);
    // QLocale falls back to the C locale for a code it does not know. The set then stays empty, as
    // it does for a script missing from localeScripts, and intersects() is false for an empty set,
    // so a caller who wants another meaning must test isEmpty() first.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return set;
    for (const LocaleScripts &entry : localeScripts) {
        if (entry.locale != locale.script())
            continue;
        for (const QChar::Script script : entry.scripts)
            set.insert(script);
    }
    return set;
}

ScriptSet ScriptSet::everything()
{
    ScriptSet set;
    // m_scripts stays empty here, so a query has to look at the flag before the bits.
    set.m_everything = true;
    return set;
}

bool ScriptSet::intersects(const ScriptSet &other) const
{
    // Everything meets any set but an empty one; two such sets meet each other.
    if (m_everything)
        return !other.isEmpty();
    if (other.m_everything)
        return !isEmpty();
    return (m_scripts & other.m_scripts).any();
}

void ScriptSet::insert(QChar::Script script)
{
    if (isOwnScript(script))
        m_scripts.set(script);
}
}

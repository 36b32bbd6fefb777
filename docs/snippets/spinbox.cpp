// The spin box whose suffix follows the plural rules of the user's language.
#include "snippets.h"

#include <TylLocalizedString>
#include <TylPluralHandlingSpinBox>

namespace Snippets
{
//! [plural-spin-box]
// "1 day", "2 days": the catalogue of the domain "myapp" gives the forms of
// each language; without one the English forms show.
TylPluralHandlingSpinBox *makeDaysSpinBox(QWidget *parent)
{
    auto *days = new TylPluralHandlingSpinBox(parent);
    days->setRange(1, 365);
    days->setSuffix(tyli18ndp("myapp", " day", " days"));
    return days;
}
//! [plural-spin-box]
}

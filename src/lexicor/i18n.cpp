#include "i18n_p.h"

#include <QByteArray>

#include <libintl.h>

namespace Lexicor
{
namespace
{
constexpr const char *domain = "lexicor6";

void ensureBound()
{
    static const bool bound = [] {
        QByteArray directory = qgetenv("LEXICOR_LOCALEDIR");
        if (directory.isEmpty())
            directory = qgetenv("TYL_LOCALEDIR");
        if (directory.isEmpty())
            directory = LEXICOR_LOCALE_INSTALL_DIR;
        bindtextdomain(domain, directory.constData());
        bind_textdomain_codeset(domain, "UTF-8");
        return true;
    }();
    Q_UNUSED(bound);
}
}

QString i18n(const char *text)
{
    ensureBound();
    return QString::fromUtf8(dgettext(domain, text));
}

QString i18nc(const char *context, const char *text)
{
    ensureBound();
    const QByteArray id = QByteArray(context) + '\004' + text;
    const char *translated = dgettext(domain, id.constData());
    // gettext hands back the id itself when there is no translation.
    return QString::fromUtf8(translated == id.constData() ? text : translated);
}
}

#include "i18n_p.h"
#include "libraryfolder_p.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <libintl.h>

namespace Lexicor
{
namespace
{
constexpr const char *domain = "lexicor6";

// The catalogues beside this library, so that an install moved to another
// prefix still finds them; else the folder the build was configured for.
QByteArray installedLocaleDirectory()
{
    const QString folder = libraryFolder();
    if (!folder.isEmpty()) {
        const QDir beside(folder + QStringLiteral("/" LEXICOR_LOCALE_RELATIVE_DIR));
        if (beside.exists())
            return QFile::encodeName(beside.absolutePath());
    }
    return QByteArray(LEXICOR_LOCALE_INSTALL_DIR);
}

void ensureBound()
{
    static const bool bound = [] {
        QByteArray directory = qgetenv("LEXICOR_LOCALEDIR");
        if (directory.isEmpty())
            directory = qgetenv("TYL_LOCALEDIR");
        if (directory.isEmpty())
            directory = installedLocaleDirectory();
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

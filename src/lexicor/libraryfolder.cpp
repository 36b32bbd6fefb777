/*
 * Asks the dynamic loader which file holds this function and returns the folder of that file.
 */
#include "libraryfolder_p.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace Lexicor
{
QString libraryFolder()
{
    Dl_info info;
    if (!dladdr(reinterpret_cast<void *>(&libraryFolder), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
}
}

// This file is not part of the Lexicor API; it may change without notice.
#ifndef LEXICOR_LIBRARYFOLDER_P_H
#define LEXICOR_LIBRARYFOLDER_P_H

#include <QString>

namespace Lexicor
{
/**
 * The folder this library was loaded from, symbolic links resolved, so that
 * the files installed with it are found wherever the install was moved to;
 * empty when the loader cannot tell.
 */
QString libraryFolder();
}

#endif

// This file is not part of the TylFramework API; it may change without notice.
#ifndef TYLFRAMEWORKDOMAIN_P_H
#define TYLFRAMEWORKDOMAIN_P_H

// The framework's own texts have their own catalogue, apart from the library's.
#define TYL_FRAMEWORK_DOMAIN "tylframework6"

#endif

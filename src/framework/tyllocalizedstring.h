#ifndef TYLLOCALIZEDSTRING_H
#define TYLLOCALIZEDSTRING_H

#include "tylframework_export.h"

#include <QChar>
#include <QSharedDataPointer>
#include <QString>

class TylLocalizedStringPrivate;

/**
 * A translatable message: a message id (context, singular, optional plural)
 * bound to a gettext domain, plus the arguments substituted so far.
 *
 * Arguments fill %1, %2, ... in the order given. The first number given
 * chooses the plural form through the catalogue's Plural-Forms. toString()
 * translates and substitutes; untranslated messages fall back to the source
 * text. Placeholders left without an argument stay visible as "%N", and
 * surplus arguments are appended in parentheses, so a mistake shows instead
 * of crashing.
 */
class TYLFRAMEWORK_EXPORT TylLocalizedString
{
public:
    TylLocalizedString();
    TylLocalizedString(const char *domain, const char *context, const char *text,
                       const char *plural, bool markupAware);
    TylLocalizedString(const TylLocalizedString &other);
    TylLocalizedString &operator=(const TylLocalizedString &other);
    ~TylLocalizedString();

    bool isEmpty() const;

    TylLocalizedString subs(int number, int fieldWidth = 0, int base = 10,
                            QChar fillChar = QLatin1Char(' ')) const;
    TylLocalizedString subs(qlonglong number, int fieldWidth = 0, int base = 10,
                            QChar fillChar = QLatin1Char(' ')) const;
    TylLocalizedString subs(const QString &text, int fieldWidth = 0,
                            QChar fillChar = QLatin1Char(' ')) const;

    QString toString() const;

    /**
     * Binds @p domain to the folder holding <lang>/LC_MESSAGES/<domain>.mo.
     * Without a call, a domain is bound on first use to the folder named by
     * the environment variable TYL_LOCALEDIR, else to the install's locale
     * folder.
     */
    static void setLocaleDirectory(const char *domain, const QString &directory);

private:
    QSharedDataPointer<TylLocalizedStringPrivate> d;
};

TYLFRAMEWORK_EXPORT TylLocalizedString tyli18nd(const char *domain, const char *text);
TYLFRAMEWORK_EXPORT TylLocalizedString tyli18ndc(const char *domain, const char *context,
                                                 const char *text);
TYLFRAMEWORK_EXPORT TylLocalizedString tyli18ndp(const char *domain, const char *singular,
                                                 const char *plural);
TYLFRAMEWORK_EXPORT TylLocalizedString tyli18ndcp(const char *domain, const char *context,
                                                  const char *singular, const char *plural);

#endif

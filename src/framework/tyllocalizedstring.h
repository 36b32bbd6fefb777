#ifndef TYLLOCALIZEDSTRING_H
#define TYLLOCALIZEDSTRING_H

#include "tylframework_export.h"

#include <QChar>
#include <QSharedDataPointer>
#include <QString>

/**
 * @file
 * Translatable messages and the functions that make them.
 */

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
    /** An empty message; toString() gives an empty string. */
    TylLocalizedString();
    /**
     * The message @p text (with its plural @p plural, or null) in the
     * translation context @p context (or null) of the gettext domain
     * @p domain. @p markupAware is kept for callers that mark rich text; it
     * changes nothing in the translation. The texts are copied.
     */
    TylLocalizedString(const char *domain, const char *context, const char *text,
                       const char *plural, bool markupAware);
    /** Copies @p other, with its arguments. */
    TylLocalizedString(const TylLocalizedString &other);
    /** Copies @p other, with its arguments. */
    TylLocalizedString &operator=(const TylLocalizedString &other);
    ~TylLocalizedString();

    /** Whether the message has no text, as a default-constructed one. */
    bool isEmpty() const;

    /**
     * A copy with @p number as the next argument, written in @p base and
     * padded to @p fieldWidth with @p fillChar (as QString::arg() does). The
     * first number given chooses the plural form.
     */
    TylLocalizedString subs(int number, int fieldWidth = 0, int base = 10,
                            QChar fillChar = QLatin1Char(' ')) const;
    /** As above, for a 64-bit number. */
    TylLocalizedString subs(qlonglong number, int fieldWidth = 0, int base = 10,
                            QChar fillChar = QLatin1Char(' ')) const;
    /** A copy with @p text as the next argument, padded to @p fieldWidth with @p fillChar. */
    TylLocalizedString subs(const QString &text, int fieldWidth = 0,
                            QChar fillChar = QLatin1Char(' ')) const;

    /**
     * The translation in the user's language (the source text when there is
     * none), with the arguments substituted.
     */
    QString toString() const;

    /**
     * Binds @p domain to the folder holding `<lang>/LC_MESSAGES/<domain>.mo`.
     * Without a call, a domain is bound on first use to the folder named by
     * the environment variable TYL_LOCALEDIR, else to the install's locale
     * folder.
     */
    static void setLocaleDirectory(const char *domain, const QString &directory);

private:
    QSharedDataPointer<TylLocalizedStringPrivate> d;
};

/** The message @p text of the gettext domain @p domain. */
TYLFRAMEWORK_EXPORT TylLocalizedString tyli18nd(const char *domain, const char *text);
/** The message @p text in the translation context @p context of @p domain. */
TYLFRAMEWORK_EXPORT TylLocalizedString tyli18ndc(const char *domain, const char *context,
                                                 const char *text);
/**
 * The plural message @p singular / @p plural of @p domain; substitute the
 * number that chooses the form with TylLocalizedString::subs().
 */
TYLFRAMEWORK_EXPORT TylLocalizedString tyli18ndp(const char *domain, const char *singular,
                                                 const char *plural);
/** The plural message @p singular / @p plural in the context @p context of @p domain. */
TYLFRAMEWORK_EXPORT TylLocalizedString tyli18ndcp(const char *domain, const char *context,
                                                  const char *singular, const char *plural);

#endif

/*
 * Looks up messages with gettext and fills in their arguments. A TylLocalizedString collects the
 * source texts and, through subs(), the formatted arguments; translation waits until toString(),
 * which calls translatedText() and then substituted(). The first lookup in a domain binds it to a
 * catalogue folder unless setLocaleDirectory() has done so. The set of bound domains is shared by
 * the whole process and guarded by bindingMutex().
 */
#include "tyllocalizedstring.h"
#include "tyllocalizedstring_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <dlfcn.h>
#include <libintl.h>

namespace
{
// The character gettext puts between context and text in a catalogue key.
const char contextSeparator = '\004';

QMutex &bindingMutex()
{
    static QMutex mutex;
    return mutex;
}

// Callers must hold bindingMutex(), as ensureBound() and setLocaleDirectory() do.
QSet<QByteArray> &boundDomains()
{
    static QSet<QByteArray> domains;
    return domains;
}

void bindDomain(const QByteArray &domain, const QByteArray &directory)
{
    bindtextdomain(domain.constData(), directory.constData());
    // Makes gettext return UTF-8 whatever the locale's character set, which the fromUtf8() calls
    // below rely on.
    bind_textdomain_codeset(domain.constData(), "UTF-8");
    boundDomains().insert(domain);
}

// The catalogues next to this library, so that an install moved to another
// prefix still finds them; else the folder the build was configured for.
QByteArray installedLocaleDirectory()
{
    Dl_info info;
    // Given the address of a function in this library, dladdr() reports the file the library was
    // loaded from.
    if (dladdr(reinterpret_cast<void *>(&installedLocaleDirectory), &info) && info.dli_fname) {
        const QFileInfo library(QFile::decodeName(info.dli_fname));
        const QDir beside(library.absoluteDir().filePath(QStringLiteral(TYL_LOCALE_RELATIVE_DIR)));
        if (beside.exists())
            return QFile::encodeName(beside.absolutePath());
    }
    return QByteArray(TYL_LOCALE_INSTALL_DIR);
}

void ensureBound(const QByteArray &domain)
{
    // The lock spans the test and the binding, so a folder set by setLocaleDirectory() in another
    // thread cannot be overwritten in between.
    QMutexLocker locker(&bindingMutex());
    if (boundDomains().contains(domain))
        return;
    const QByteArray fromEnvironment = qgetenv("TYL_LOCALEDIR");
    bindDomain(domain, fromEnvironment.isEmpty() ? installedLocaleDirectory() : fromEnvironment);
}

QByteArray withContext(const QByteArray &context, const QByteArray &text)
{
    // Without a context the key is the bare text; a separator in front of it would miss the
    // catalogue's entry.
    if (context.isEmpty())
        return text;
    return context + contextSeparator + text;
}

// Parses the placeholder number after the '%' at @p pos; 0 when there is none.
int placeholderAt(const QString &text, int pos, int *length)
{
    int number = 0;
    int end = pos + 1;
    // Takes two digits at most: "%123" gives 12 with length 3, and the "3" remains as text. A lone
    // '%' gives 0 with length 1.
    while (end < text.size() && end - pos <= 2 && text.at(end).isDigit()) {
        number = number * 10 + text.at(end).digitValue();
        ++end;
    }
    *length = end - pos;
    return number;
}

int highestPlaceholder(const QString &text)
{
    int highest = 0;
    for (int pos = text.indexOf(QLatin1Char('%')); pos >= 0;
         pos = text.indexOf(QLatin1Char('%'), pos + 1)) {
        int length = 0;
        highest = qMax(highest, placeholderAt(text, pos, &length));
    }
    return highest;
}
}

QString TylLocalizedStringPrivate::translatedText() const
{
    // Has to come before the lookup, or gettext would search its default folder.
    ensureBound(domain);
    const QByteArray singularId = withContext(context, text);
    if (plural.isNull()) {
        const char *result = dgettext(domain.constData(), singularId.constData());
        // When there is no translation gettext returns the very pointer it was given, so comparing
        // addresses is enough. The plain text is then used, as the key may carry the context.
        return result == singularId.constData() ? QString::fromUtf8(text)
                                                : QString::fromUtf8(result);
    }
    const QByteArray pluralId = withContext(context, plural);
    // Without a number the singular form is the most sensible reading.
    const unsigned long n = hasNumber ? static_cast<unsigned long>(number) : 1;
    // Without a translation dngettext() returns the singular key for 1 and the plural key for
    // other numbers; both are recognised by address below.
    const char *result =
        dngettext(domain.constData(), singularId.constData(), pluralId.constData(), n);
    if (result == singularId.constData())
        return QString::fromUtf8(text);
    if (result == pluralId.constData())
        return QString::fromUtf8(plural);
    return QString::fromUtf8(result);
}

int TylLocalizedStringPrivate::highestSourcePlaceholder() const
{
    // Counts in the source texts, so a translation that leaves out a placeholder does not make its
    // argument surplus. For "One file" and "%1 files" the result is 1.
    return qMax(highestPlaceholder(QString::fromUtf8(text)),
                highestPlaceholder(QString::fromUtf8(plural)));
}

// Arguments beyond the source's placeholders are shown rather than silently
// dropped; only the number choosing a plural form may go unmentioned, as in
// "1 match found.".
QStringList TylLocalizedStringPrivate::surplusArguments() const
{
    QStringList surplus;
    // Placeholders count from 1 and arguments from 0, so the highest placeholder is also the index
    // of the first surplus argument: with "%1" and three arguments, 1 and 2 are surplus.
    for (int i = highestSourcePlaceholder(); i < arguments.size(); ++i) {
        if (i != pluralArgument || plural.isNull())
            surplus.append(arguments.at(i));
    }
    return surplus;
}

QString TylLocalizedStringPrivate::substituted(const QString &translation) const
{
    QString result;
    result.reserve(translation.size());
    int pos = 0;
    // Goes through the translation once and does not scan inserted arguments, so an argument that
    // contains "%2" comes out unchanged.
    while (pos < translation.size()) {
        const int percent = translation.indexOf(QLatin1Char('%'), pos);
        if (percent < 0) {
            result += QStringView(translation).mid(pos);
            break;
        }
        result += QStringView(translation).mid(pos, percent - pos);
        int length = 0;
        const int number = placeholderAt(translation, percent, &length);
        // A placeholder without its argument stays visible as "%N".
        if (number > 0 && number <= arguments.size())
            result += arguments.at(number - 1);
        else
            result += QStringView(translation).mid(percent, length);
        // The length is at least 1, so the loop advances past a lone '%' too, and "100%" keeps its
        // sign.
        pos = percent + length;
    }
    const QStringList surplus = surplusArguments();
    // For example, "Done" without a plural form and with the argument 5 becomes "Done (5)".
    if (!surplus.isEmpty())
        result += QStringLiteral(" (") + surplus.join(QStringLiteral(", ")) + QLatin1Char(')');
    return result;
}

TylLocalizedString::TylLocalizedString()
    : d(new TylLocalizedStringPrivate)
{ }

TylLocalizedString::TylLocalizedString(const char *domain, const char *context, const char *text,
                                       const char *plural, bool markupAware)
    : d(new TylLocalizedStringPrivate)
{
    d->domain = QByteArray(domain);
    d->context = QByteArray(context);
    d->text = QByteArray(text);
    // A null plural marks a message without plural forms; translatedText() and surplusArguments()
    // test for it with isNull().
    d->plural = plural ? QByteArray(plural) : QByteArray();
    d->markupAware = markupAware;
}

TylLocalizedString::TylLocalizedString(const TylLocalizedString &other) = default;
TylLocalizedString &TylLocalizedString::operator=(const TylLocalizedString &other) = default;
TylLocalizedString::~TylLocalizedString() = default;

bool TylLocalizedString::isEmpty() const
{
    return d->text.isEmpty();
}

TylLocalizedString TylLocalizedString::subs(int number, int fieldWidth, int base,
                                            QChar fillChar) const
{
    return subs(qlonglong(number), fieldWidth, base, fillChar);
}

TylLocalizedString TylLocalizedString::subs(qlonglong number, int fieldWidth, int base,
                                            QChar fillChar) const
{
    // The first write to the copy detaches its data, so the original can be filled again with
    // other arguments.
    TylLocalizedString copy(*this);
    // The first number given picks the plural form; later ones are plain arguments.
    if (!copy.d->hasNumber) {
        copy.d->hasNumber = true;
        copy.d->pluralArgument = copy.d->arguments.size();
        // Subtracting as unsigned gives the magnitude, -5 becoming 5, without the overflow that
        // negating the smallest qlonglong would cause.
        copy.d->number = number < 0 ? 0ULL - qulonglong(number) : qulonglong(number);
    }
    copy.d->arguments.append(QStringLiteral("%1").arg(number, fieldWidth, base, fillChar));
    return copy;
}

TylLocalizedString TylLocalizedString::subs(const QString &text, int fieldWidth,
                                            QChar fillChar) const
{
    TylLocalizedString copy(*this);
    copy.d->arguments.append(QStringLiteral("%1").arg(text, fieldWidth, fillChar));
    return copy;
}

QString TylLocalizedString::toString() const
{
    // gettext answers an empty key with the catalogue's header, so an empty message must not get
    // that far.
    if (isEmpty())
        return QString();
    return d->substituted(d->translatedText());
}

void TylLocalizedString::setLocaleDirectory(const char *domain, const QString &directory)
{
    QMutexLocker locker(&bindingMutex());
    // Also marks the domain as bound, so ensureBound() leaves this folder in place. A later call
    // binds the domain anew.
    bindDomain(QByteArray(domain), QFile::encodeName(directory));
}

TylLocalizedString tyli18nd(const char *domain, const char *text)
{
    return TylLocalizedString(domain, nullptr, text, nullptr, false);
}

TylLocalizedString tyli18ndc(const char *domain, const char *context, const char *text)
{
    return TylLocalizedString(domain, context, text, nullptr, false);
}

TylLocalizedString tyli18ndp(const char *domain, const char *singular, const char *plural)
{
    // The singular doubles as the message's text: "%1 file" and "%1 files" with subs(3) give "3
    // files" when there is no translation.
    return TylLocalizedString(domain, nullptr, singular, plural, false);
}

TylLocalizedString tyli18ndcp(const char *domain, const char *context, const char *singular,
                              const char *plural)
{
    return TylLocalizedString(domain, context, singular, plural, false);
}

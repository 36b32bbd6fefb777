#ifndef LANGUAGEGUARD_H
#define LANGUAGEGUARD_H

#include <QByteArray>

/**
 * Switches gettext's language for the life of the guard and restores the
 * previous one. gettext ignores LANGUAGE under the plain "C" locale, so the
 * guard moves a "C" message locale to "C.UTF-8" while it lives.
 */
class LanguageGuard
{
public:
    explicit LanguageGuard(const char *language);
    ~LanguageGuard();

    LanguageGuard(const LanguageGuard &) = delete;
    LanguageGuard &operator=(const LanguageGuard &) = delete;

private:
    bool m_hadLanguage;
    QByteArray m_language;
    QByteArray m_messagesLocale;
};

#endif

#include "languageguard.h"

#include <clocale>
#include <cstdlib>

namespace
{
// gettext forgets the translations it looked up only when the message locale
// really changes; setting it to its current value is not enough.
void setMessagesLocale(const QByteArray &locale)
{
    std::setlocale(LC_MESSAGES, locale == "C" ? "POSIX" : "C");
    std::setlocale(LC_MESSAGES, locale.constData());
}
}

LanguageGuard::LanguageGuard(const char *language)
    : m_hadLanguage(std::getenv("LANGUAGE") != nullptr)
    , m_language(std::getenv("LANGUAGE"))
    , m_messagesLocale(std::setlocale(LC_MESSAGES, nullptr))
{
    setenv("LANGUAGE", language, 1);
    const bool plainC = m_messagesLocale == "C" || m_messagesLocale == "POSIX";
    setMessagesLocale(plainC ? QByteArray("C.UTF-8") : m_messagesLocale);
}

LanguageGuard::~LanguageGuard()
{
    if (m_hadLanguage)
        setenv("LANGUAGE", m_language.constData(), 1);
    else
        unsetenv("LANGUAGE");
    setMessagesLocale(m_messagesLocale);
}

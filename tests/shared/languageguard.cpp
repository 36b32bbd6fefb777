#include "languageguard.h"

#include <QtGlobal>

#include <clocale>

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
    : m_hadLanguage(qEnvironmentVariableIsSet("LANGUAGE"))
    , m_language(qgetenv("LANGUAGE"))
    , m_messagesLocale(std::setlocale(LC_MESSAGES, nullptr))
{
    // Through Qt's environment lock: QtTest's watchdog thread reads the
    // environment at every test function, and a bare setenv() races it.
    qputenv("LANGUAGE", language);
    const bool plainC = m_messagesLocale == "C" || m_messagesLocale == "POSIX";
    setMessagesLocale(plainC ? QByteArray("C.UTF-8") : m_messagesLocale);
}

LanguageGuard::~LanguageGuard()
{
    if (m_hadLanguage)
        qputenv("LANGUAGE", m_language);
    else
        qunsetenv("LANGUAGE");
    setMessagesLocale(m_messagesLocale);
}

/*
 * Holds the active language number and announces each actual change to it.
 */
#include "platform/i18n/language_dispatcher.h"

#include "platform/error.h"

namespace platform::i18n {

LanguageDispatcher::LanguageDispatcher(QStringList languageNames, QObject* parent)
    : QObject(parent), m_languageNames(std::move(languageNames)) {}

void LanguageDispatcher::setActiveLanguage(int language) {
    // The range is checked before any state changes, so a refused number leaves the language as it
    // was.
    if (language < 1 || language > m_languageNames.size())
        throw Error(QStringLiteral("Language %1 does not exist").arg(language));
    // Setting the current language again emits nothing, so linked windows are not translated again
    // for no reason.
    if (language == m_activeLanguage)
        return;
    m_activeLanguage = language;
    Q_EMIT activeLanguageChanged(language);
}

} // namespace platform::i18n

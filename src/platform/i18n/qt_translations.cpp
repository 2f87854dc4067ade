#include "platform/i18n/qt_translations.h"

#include "platform/i18n/language_dispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>

namespace platform::i18n {

namespace {

// The locale of Qt's translation for a language; none for English, the language Qt is written in.
std::optional<QLocale> qtLocaleOf(int language) {
    switch (language) {
    case Portuguese:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case Spanish:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    default:
        return std::nullopt;
    }
}

} // namespace

QtTranslations::QtTranslations() = default;

// A QTranslator takes itself off the application when it is destroyed.
QtTranslations::~QtTranslations() = default;

void QtTranslations::setLanguage(int language) {
    m_translator.reset();
    const std::optional<QLocale> locale = qtLocaleOf(language);
    if (!locale)
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(*locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qWarning("Qt's own texts stay in English: %s holds no qtbase translation for %s",
                 qUtf8Printable(folder), qUtf8Printable(locale->name()));
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
}

} // namespace platform::i18n

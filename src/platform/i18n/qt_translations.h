#pragma once

#include <memory>

class QTranslator;

namespace platform::i18n {

// Qt's own texts (the print, page-setup and file dialogs, the standard buttons and context
// menus) in one of the library's languages, from the translations installed with Qt. A
// translator is installed on the application while a language other than English (Qt's own)
// is set; it goes when the language changes and when this object goes, so nothing of it is
// left behind.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // A language (numbered as the dispatcher numbers them) whose translation is not installed
    // leaves Qt's texts in English, with a warning that names what is missing.
    void setLanguage(int language);

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace platform::i18n

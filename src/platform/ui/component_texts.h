#pragma once

#include <QString>
#include <functional>

namespace platform::ui {

// The texts of the library's standard components (the titles and buttons of the message boxes,
// the preview's page status), which no window's translator covers: each in the library's
// languages (1 Portuguese, 2 Spanish, 3 English), the active one chosen with
// setComponentLanguage(). A source of replacements (a localization file) may supply any of
// them under its key, whatever the language.
enum class ComponentText {
    InformationTitle,
    WarningTitle,
    ErrorTitle,
    QuestionTitle,
    OkButton,
    YesButton,
    NoButton,
    PreviewGenerating, // %1: the page being generated
    PreviewPageOf,     // %1: the page shown, %2: the number of pages
    PreviewPage,       // %1: the page shown (the number of pages not known yet)
    PreviewCancel,
    PreviewCancelHint,
    PreviewSearching,  // %1: the text searched, %2: the page searched
    PreviewOccurrence, // %1: the occurrence, %2: how many the page shown has
    PreviewNotFound,   // %1: the text searched
};

// The key under which a replacement source finds the text ("InformationTitle", ...).
QString componentTextKey(ComponentText text);
QString componentText(ComponentText text);

// A number outside the library's languages leaves the texts in Portuguese.
void setComponentLanguage(int language);
// The replacements: called with a text's key and the text of the active language, it returns
// the text to use. An empty function removes them.
using ComponentTextSource = std::function<QString(const QString& key, const QString& builtIn)>;
void setComponentTextSource(ComponentTextSource source);

} // namespace platform::ui

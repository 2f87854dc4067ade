/*
 * Resolves a table of object names, properties and texts to live objects once, at construction. It
 * then writes the active language's text into each property right away and on every change of the
 * dispatcher's language.
 */
#include "platform/i18n/translator.h"

#include "platform/error.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/event_guard.h"

#include <QVariant>
#include <QWidget>

namespace platform::i18n {

Translator::Translator(QWidget* window, LanguageDispatcher& dispatcher, TranslationTable table)
    : QObject(window) {
    setObjectName(QStringLiteral("Translator"));
    for (Translation& entry : table) {
        QObject* object =
            entry.objectName.isEmpty() ? window : window->findChild<QObject*>(entry.objectName);
        if (!object)
            throw Error(QStringLiteral("Window %1 has no %2 to translate")
                            .arg(window->objectName(), entry.objectName));
        m_targets.append({object, std::move(entry.property), std::move(entry.texts)});
    }
    // The first translation happens before the binding, so the window starts out in the current
    // language.
    translate(dispatcher.activeLanguage());
    platform::ui::bind(&dispatcher, &LanguageDispatcher::activeLanguageChanged, this,
                       &Translator::translate);
}

void Translator::translate(int language) {
    for (const Target& target : m_targets) {
        // The QPointer becomes null once its object is destroyed, so destroyed controls are
        // skipped.
        if (!target.object)
            continue;
        // value() gives an empty string past the list's end: language 3 with only two texts falls
        // back to texts[0], and so does an empty text in that position.
        QString text = target.texts.value(language - 1);
        if (text.isEmpty())
            text = target.texts.value(0);
        target.object->setProperty(target.property.constData(), text);
    }
}

} // namespace platform::i18n

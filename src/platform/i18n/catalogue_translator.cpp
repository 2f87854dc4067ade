/*
 * Walks one window's object tree and rewrites each text property that a catalogue knows into the
 * requested language. For every object and slot it remembers what it wrote and which entry that
 * came from. On a later pass, a slot that still shows what was written reuses that entry, and a
 * changed text is looked up again across the catalogues in order. Translation runs at
 * construction, on each Show of the window through the event filter, and on the dispatcher's
 * signal once follow() is called.
 */
#include "platform/i18n/catalogue_translator.h"

#include "platform/i18n/catalogue.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/ui/event_guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

namespace platform::i18n {

namespace {

// The window a control or action is shown in; a menu's is the window it pops up from.
QWidget* windowOf(QObject* object) {
    QWidget* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        widget = qobject_cast<QWidget*>(object->parent());
    // A menu is a window of its own, so the code climbs through menus to the widget they pop up
    // from; this keeps a menu's actions with the window that owns the menu.
    while (qobject_cast<QMenu*>(widget) && widget->parentWidget())
        widget = widget->parentWidget();
    return widget ? widget->window() : nullptr;
}

} // namespace

CatalogueTranslator::CatalogueTranslator(QWidget* window, std::function<int()> activeLanguage,
                                         QList<const Catalogue*> catalogues)
    : QObject(window), m_window(window), m_activeLanguage(std::move(activeLanguage)),
      m_catalogues(std::move(catalogues)) {
    setObjectName(QStringLiteral("CatalogueTranslator"));
    translate(m_activeLanguage());
    // The filter is installed after the first translation, so only later shows translate again.
    window->installEventFilter(this);
}

void CatalogueTranslator::follow(LanguageDispatcher& dispatcher) {
    platform::ui::bind(&dispatcher, &LanguageDispatcher::activeLanguageChanged, this,
                       &CatalogueTranslator::translate);
}

bool CatalogueTranslator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Show)
        platform::ui::runGuarded([this] { translate(m_activeLanguage()); });
    // Returning false lets the Show event reach the window unchanged.
    return false;
}

QString CatalogueTranslator::translated(QObject* object, const QByteArray& where,
                                        const QString& shown, int language) {
    if (shown.isEmpty())
        return shown;
    const QPair<QObject*, QByteArray> key(object, where);
    const auto known = m_sources.constFind(key);
    const CatalogueEntry* entry = nullptr;
    // The remembered entry is used only while the control still shows exactly what was put there.
    // A translated text can be shared by two entries, so looking it up again could pick the wrong
    // one; a text that other code has changed is looked up afresh.
    if (known != m_sources.constEnd() && known->shown == shown)
        entry = known->entry;
    // Catalogues are searched in list order, and the first one that knows the text wins.
    for (qsizetype i = 0; !entry && i < m_catalogues.size(); ++i)
        entry = m_catalogues[i]->find(shown);
    if (!entry)
        return shown;
    const QString text =
        QString::fromUtf16(entry->texts[language >= 1 && language <= 3 ? language - 1 : 0]);
    // The source is stored even when the text is unchanged, so the next pass can reuse the entry.
    m_sources.insert(key, {text, entry});
    return text;
}

void CatalogueTranslator::translate(int language) {
    const auto property = [&](QObject* object, const char* name) {
        const QString shown = object->property(name).toString();
        const QString text = translated(object, name, shown, language);
        // The property is written only when it differs, which avoids needless property writes on
        // each pass.
        if (text != shown)
            object->setProperty(name, text);
    };
    property(m_window, "windowTitle");
    for (QObject* object : m_window->findChildren<QObject*>()) {
        // Skips objects shown in another window, such as the controls of a dialog that this window
        // parents.
        if (windowOf(object) != m_window)
            continue;
        // An action has only its text to translate.
        if (auto* action = qobject_cast<QAction*>(object)) {
            property(action, "text");
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        property(widget, "toolTip");
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
            property(widget, "text");
        else if (qobject_cast<QGroupBox*>(widget) || qobject_cast<QMenu*>(widget))
            property(widget, "title");
        else if (qobject_cast<QLineEdit*>(widget))
            property(widget, "placeholderText");
        // Combo items are keyed by index, so "item:2" is the third item. If items are refilled,
        // the shown-text check in translated() notices that a slot now shows something else.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                const QString shown = combo->itemText(i);
                const QString text =
                    translated(combo, "item:" + QByteArray::number(i), shown, language);
                if (text != shown)
                    combo->setItemText(i, text);
            }
        } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int i = 0; i < table->columnCount(); ++i) {
                QTableWidgetItem* heading = table->horizontalHeaderItem(i);
                // A column without a heading item has nothing to translate.
                if (!heading)
                    continue;
                const QString shown = heading->text();
                const QString text =
                    translated(table, "heading:" + QByteArray::number(i), shown, language);
                if (text != shown)
                    heading->setText(text);
            }
        }
    }
}

} // namespace platform::i18n

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace platform::i18n {

class LanguageDispatcher;

// One translated text of a window: the object (by objectName; empty for the window itself),
// its property ("text", "toolTip", "windowTitle", "title"...) and its text in each language,
// language 1 first. A language without a text shows the text of language 1.
struct Translation {
    QString objectName;
    QByteArray property;
    QStringList texts;
};
using TranslationTable = QList<Translation>;

// Keeps one window in the dispatcher's active language: the window shows it from the start and
// is retranslated on every change while it is open. Owned by the window.
class Translator : public QObject {
    Q_OBJECT
public:
    // An object name that the window does not hold is an error.
    Translator(QWidget* window, LanguageDispatcher& dispatcher, TranslationTable table);

    void translate(int language);

private:
    struct Target {
        QPointer<QObject> object;
        QByteArray property;
        QStringList texts;
    };
    QList<Target> m_targets;
};

} // namespace platform::i18n

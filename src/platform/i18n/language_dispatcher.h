#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace platform::i18n {

// The library's languages, numbered as the dispatcher numbers them.
enum Language { Portuguese = 1, Spanish = 2, English = 3 };

// The active language of a set of windows. Languages are numbered from 1 in the order of
// languageNames(); a change is announced so that every linked window retranslates itself.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QStringList languageNames, QObject* parent = nullptr);

    const QStringList& languageNames() const { return m_languageNames; }
    int activeLanguage() const { return m_activeLanguage; }
    QString language() const { return m_languageNames.value(m_activeLanguage - 1); }
    // A number outside 1..count is refused with an error and changes nothing.
    void setActiveLanguage(int language);

Q_SIGNALS:
    void activeLanguageChanged(int language);

private:
    QStringList m_languageNames;
    int m_activeLanguage = 1;
};

} // namespace platform::i18n

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace platform::i18n {

class Catalogue;
class LanguageDispatcher;
struct CatalogueEntry;

// Keeps every text of one window that its catalogues know in the dispatcher's active language:
// the window's title, and of the controls inside it (not of other windows it holds) their
// texts, titles, tool tips, place-holder texts, list items, table headings and menu items. The
// window is translated from the start, again on every change of language and whenever it is
// shown (so that controls made or filled later are too). A text the code puts in a control
// later, in any language, is taken from there; a text no catalogue knows (a company's name, a
// state's) is left as it is. Owned by the window.
//
// The active language is asked for each time; a window made before the languages' dispatcher
// exists (the library-wide dialogs) follows it whenever it is shown.
class CatalogueTranslator : public QObject {
    Q_OBJECT
public:
    CatalogueTranslator(QWidget* window, std::function<int()> activeLanguage,
                        QList<const Catalogue*> catalogues);
    // Translates the window again on every change of the dispatcher's language too.
    void follow(LanguageDispatcher& dispatcher);

    void translate(int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text to show in `language` for what the control shows now.
    QString translated(QObject* object, const QByteArray& where, const QString& shown,
                       int language);

    struct Source {
        QString shown;               // what this translator last put there
        const CatalogueEntry* entry; // the catalogue's entry it came from
    };
    QWidget* m_window;
    std::function<int()> m_activeLanguage;
    QList<const Catalogue*> m_catalogues;
    QHash<QPair<QObject*, QByteArray>, Source> m_sources;
};

} // namespace platform::i18n

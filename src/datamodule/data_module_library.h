#pragma once

#include "datamodule/localizer.h"
#include "platform/db/database.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/i18n/qt_translations.h"

#include <QObject>
#include <QPointer>

namespace livros {

// The library's data module: its one database component "Data_Base", through which every
// query reaches the host's database, the language dispatcher of its windows, the localizer
// of the window components and Qt's own texts in the windows' language.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    platform::db::Database* Database1;
    platform::i18n::LanguageDispatcher* siLangDispatcher_Main;
    Localizer cxLocalizer;

    // Sets the session's current company.
    void SetEmpresa(double codigo_empresa);

    // The design-time parameter list, in force until the host's session parameters replace it.
    static QStringList parametrosProjeto();
    // Loads the localizer from a file and, when it reads, activates it on the file's second
    // language: the standard components' texts (message boxes, preview) then come from it.
    // A file that cannot be read is reported and leaves the localizer inactive.
    void carregaLocalizador(const QString& arquivo);

private:
    // The standard components' texts and Qt's own texts in the language `idioma`.
    void aplicaIdioma(int idioma);
    void DataModuleCreate();
    void Database1AfterConnect(platform::db::Database& sender);

    // Installed while the data module lives: LibExit takes them off the application.
    platform::i18n::QtTranslations m_traducoesQt;
};

// The library-wide instance, created at start-up and released by LibExit (empty once gone).
extern QPointer<TDataModule_Library> DataModule_Library;

// The name of the installation's setting that holds the password of the role the library's
// own connections enable, and its value (empty when unset).
inline constexpr char senhaPapelVariavel[] = "LIVROS_FISCAIS_SENHA_PAPEL";
QString senhaPapel();

} // namespace livros

/*
 * Sets up the application's database connection and the translations of its components. The
 * constructor creates the database and a language dispatcher with three languages, and gives the
 * database its connection parameters and an after-connect hook. It applies the active language now
 * and on each change. It then loads a translation file for the standard components if one sits
 * next to the executable. Each new connection runs role, session and company procedures, and
 * SetEmpresa switches the company later.
 */
#include "datamodule/data_module_library.h"

#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/ui/component_texts.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/library_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace livros {

using platform::db::Query;

// A QPointer, so it reads null once the data module has been destroyed.
QPointer<TDataModule_Library> DataModule_Library;

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), Database1(new platform::db::Database(QStringLiteral("Data_Base"), this)),
      siLangDispatcher_Main(new platform::i18n::LanguageDispatcher(
          {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")},
          this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1->setParams(parametrosProjeto());
    Database1->setAfterConnect(
        [this](platform::db::Database& sender) { Database1AfterConnect(sender); });
    // The standard components and Qt's own dialogs speak the windows' language.
    aplicaIdioma(siLangDispatcher_Main->activeLanguage());
    platform::ui::bind(siLangDispatcher_Main,
                       &platform::i18n::LanguageDispatcher::activeLanguageChanged, this,
                       [this](int idioma) { aplicaIdioma(idioma); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Removes the text source before this object goes, since the installed callback reads
    // cxLocalizer through this.
    if (cxLocalizer.isActive())
        platform::ui::setComponentTextSource({});
    platform::ui::setComponentLanguage(1);
}

void TDataModule_Library::aplicaIdioma(int idioma) {
    platform::ui::setComponentLanguage(idioma);
    m_traducoesQt.setLanguage(idioma);
}

// Connection parameters in KEY=VALUE form; DEFAULT COMPANY is read back after each connect to pick
// the company.
QStringList TDataModule_Library::parametrosProjeto() {
    return {QStringLiteral("SERVER NAME="),
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("USER NAME="),
            QStringLiteral("PASSWORD="),
            QStringLiteral("DEFAULT COMPANY=1")};
}

void TDataModule_Library::DataModuleCreate() {
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    if (QFileInfo::exists(path))
        carregaLocalizador(path);
}

void TDataModule_Library::carregaLocalizador(const QString& arquivo) {
    // If loading fails, the error is reported and no text source is installed, so the components
    // keep their own texts.
    try {
        cxLocalizer.loadFromFile(arquivo);
        cxLocalizer.setLanguageIndex(1);
        cxLocalizer.setActive(true);
    } catch (const platform::Error& error) {
        platform::ui::LibraryApplication::instance().reportException(error);
        return;
    }
    platform::ui::setComponentTextSource([this](const QString& chave, const QString& texto) {
        return cxLocalizer.text(chave, texto);
    });
}

void TDataModule_Library::Database1AfterConnect(platform::db::Database& sender) {
    // Runs on the connection just made, addressed by its database name, in a fixed order: enable
    // the role with the password from the environment, set the session parameters, then select the
    // company.
    Query query(sender.databaseName());
    const auto& profile = sender.profile();
    query.setSql({profile.callProcedure("habilita_papel", "'VORDA_USER', :senha")});
    query.setParam(QStringLiteral("senha"), senhaPapel());
    query.open();
    query.setSql({profile.callProcedure("set_nls_parameters", "")});
    query.open();
    bool numero = false;
    const double empresa =
        sender.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&numero);
    query.setSql({profile.callProcedure("pkg_vorda_set_empresa", ":empresa")});
    query.setParam(QStringLiteral("empresa"), numero ? empresa : 1.0);
    query.open();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    // Calls the same company procedure as after connect, through a default-constructed Query.
    Query query;
    query.setSql({Database1->profile().callProcedure("pkg_vorda_set_empresa", ":empresa")});
    query.setParam(QStringLiteral("empresa"), codigo_empresa);
    query.open();
}

QString senhaPapel() {
    // Empty when the variable is unset, which is what qEnvironmentVariable returns in that case.
    return qEnvironmentVariable(senhaPapelVariavel);
}

} // namespace livros

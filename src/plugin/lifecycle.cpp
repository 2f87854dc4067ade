#include "plugin/lifecycle.h"

#include "datamodule/data_module_library.h"
#include "errors/tf_erro.h"
#include "platform/error.h"
#include "platform/format/format_settings.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/module_registry.h"
#include "platform/ui/release.h"
#include "plugin/conexao_host.h"
#include "register_windows/janela_apuracao.h"
#include "register_windows/janela_emissoes.h"
#include "register_windows/janelas_por_livro.h"
#include "search/pesquisas.h"
#include "session/consultas.h"
#include "session/parametros_sessao.h"

#include <memory>

namespace livros {
namespace {

EstadoBiblioteca estado = EstadoBiblioteca::Carregada;
Relogio relogioLocal = [] { return QDateTime::currentDateTime(); };

int idiomaDosParametros(const platform::db::Database& database,
                        const platform::i18n::LanguageDispatcher& dispatcher) {
    bool numero = false;
    const int idioma = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&numero);
    return numero && idioma >= 1 && idioma <= dispatcher.languageNames().size() ? idioma : 1;
}

// A call that cannot work is refused with an error instead of reaching instances that are
// gone or a QApplication that is not the library's: after LibExit (only unloading is left),
// or when the host made its QApplication after loading the library.
void exigeBibliotecaAberta() {
    platform::ui::LibraryApplication::instance().checkApplicationObject();
    if (estado == EstadoBiblioteca::Encerrada)
        throw platform::Error(QStringLiteral(
            "A biblioteca foi encerrada por LibExit; carregue-a de novo para usá-la"));
}

// A window shown without waiting lives on, owned by the library's application object, until
// the library unloads; a modal one is destroyed when it closes, as is one whose clock read fails.
template <typename Janela> void abrirRelatorio(QPointer<Janela>& referencia, bool modal) {
    exigeBibliotecaAberta();
    auto janela = std::make_unique<Janela>();
    referencia = janela.get();
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = relogioLocal();
    if (!modal) {
        platform::ui::LibraryApplication::instance().adopt(janela.get());
        janela.release()->show();
        return;
    }
    if (!relogiosConferem(servidor, local)) {
        platform::ui::showWarning(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    janela->exec();
}

} // namespace

void startUp() {
    // One source of separators for every number the library writes or reads: the
    // workstation's, read once.
    platform::format::FormatSettings::setCurrent(platform::format::FormatSettings::ofWorkstation());
    platform::ui::LibraryApplication& application = platform::ui::LibraryApplication::instance();
    platform::ui::ModuleRegistry::global().initialize();
    criaPesquisas();
    F_Erro = application.create<TF_Erro>();
    DataModule_Library = application.create<TDataModule_Library>(nullptr);
    estado = EstadoBiblioteca::Carregada;
}

void unload() {
    platform::ui::LibraryApplication::destroyInstance();
    if (estado != EstadoBiblioteca::Encerrada)
        qCritical("liblivrosfiscais: unloaded without LibExit; its finalization did not run");
}

void dbSync(LfConnectionHandle connection) {
    exigeBibliotecaAberta();
    const platform::db::HostConnection host = conexaoDoHost(connection);
    platform::ui::LibraryApplication::instance().setExceptionHandler(
        [](const std::exception& erro) {
            if (F_Erro)
                F_Erro->Translate(erro);
        });
    platform::db::Database& database = *DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.attach(host);
    const QString parametros = ParametrosSessaoBDE();
    database.detach();
    database.setParams(parametros.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    database.attach(host);
    platform::i18n::LanguageDispatcher& dispatcher = *DataModule_Library->siLangDispatcher_Main;
    dispatcher.setActiveLanguage(idiomaDosParametros(database, dispatcher));
    estado = EstadoBiblioteca::Vinculada;
}

void abrirRelatorioEntrada(bool modal) {
    abrirRelatorio(F_Relatorio_Entrada_icms_ipi, modal);
}

void abrirRelatorioSaida(bool modal) {
    abrirRelatorio(F_Relatorio_Saida_icms_ipi, modal);
}

void abrirApuracaoIcms(bool modal) {
    abrirRelatorio(F_Apuracao_Icms, modal);
}

void abrirLivrosEmitidos(bool modal) {
    abrirRelatorio(F_Livros_Emitidos, modal);
}

void libExit() {
    liberaPesquisas();
    platform::ui::release(F_Erro);
    platform::ui::release(DataModule_Library);
    platform::ui::ModuleRegistry::global().finalize();
    estado = EstadoBiblioteca::Encerrada;
}

bool relogiosConferem(const QDateTime& servidor, const QDateTime& local) {
    constexpr qint64 tresHoras = 3 * 60 * 60;
    return !(servidor.addSecs(-tresHoras) > local || servidor.addSecs(tresHoras) < local);
}

void definirRelogioLocal(Relogio relogio) {
    relogioLocal = std::move(relogio);
}

EstadoBiblioteca estadoBiblioteca() {
    return estado;
}

} // namespace livros

#include "plugin/lifecycle.h"

#include "datamodule/data_module_library.h"
#include "platform/ui/library_application.h"
#include "registers/relatorio_icms_ipi.h"
#include "session/consultas.h"
#include "session/parametros_sessao.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <memory>

namespace livros {
namespace {

EstadoBiblioteca estado = EstadoBiblioteca::Carregada;
Relogio relogioLocal = [] { return QDateTime::currentDateTime(); };
// Windows shown without waiting: they live until the library unloads.
QList<QPointer<QWidget>> janelasAbertas;

// Releases a library-wide instance: the reference is cleared before the object goes.
template <typename T> void liberar(T*& referencia) {
    T* objeto = referencia;
    referencia = nullptr;
    delete objeto;
}

int idiomaDosParametros(const platform::db::Database& database,
                        const platform::i18n::LanguageDispatcher& dispatcher) {
    bool numero = false;
    const int idioma = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&numero);
    return numero && idioma >= 1 && idioma <= dispatcher.languageNames().size() ? idioma : 1;
}

template <typename Janela> void abrirRelatorio(QPointer<Janela>& referencia, bool modal) {
    auto janela = std::make_unique<Janela>();
    referencia = janela.get();
    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = relogioLocal();
    if (!modal) {
        janelasAbertas << janela.get();
        janela.release()->show();
        return;
    }
    if (!relogiosConferem(servidor, local)) {
        QMessageBox::warning(nullptr, QCoreApplication::applicationName(),
                             QStringLiteral("Data/hora do servidor é muito diferente do "
                                            "computador local."));
        return;
    }
    janela->exec();
}

} // namespace

void startUp() {
    platform::ui::LibraryApplication& application = platform::ui::LibraryApplication::instance();
    DataModule_Library = new TDataModule_Library(&application);
    estado = EstadoBiblioteca::Carregada;
}

void unload() {
    for (const QPointer<QWidget>& janela : std::as_const(janelasAbertas))
        delete janela.data();
    janelasAbertas.clear();
    if (estado != EstadoBiblioteca::Encerrada)
        qCritical("liblivrosfiscais: unloaded without LibExit; its finalization did not run");
}

void dbSync(LfConnectionHandle connection) {
    platform::ui::LibraryApplication::instance();
    platform::db::Database& database = *DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.attach(connection);
    const QString parametros = ParametrosSessaoBDE();
    database.detach();
    database.setParams(parametros.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    database.attach(connection);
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

void libExit() {
    liberar(DataModule_Library);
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

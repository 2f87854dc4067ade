/*
 * Builds the base report-parameter window's tool strip and the guard that runs its preview and
 * print routines. The constructor creates the buttons, with export and send hidden, adds a
 * translator when the data module exists, and binds Visualiza and Imprime to executaGuardado.
 * executaGuardado leaves the focused field first and refuses a second run while m_botaoClicado is
 * set. The window also keeps its own QPrinter and page range, which change only when the print
 * dialog is confirmed. It opens preview and export windows and owns each one only for the length
 * of the call.
 */
#include "forms/tf_print_form5.h"

#include "datamodule/data_module_library.h"
#include "forms/botao.h"
#include "forms/tf_preview.h"
#include "forms/tf_relatorio_exportar.h"
#include "platform/i18n/translator.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/library_application.h"
#include "platform/ui/silent_abort.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPrinter>
#include <QToolButton>
#include <memory>

namespace livros {

using platform::ui::LibraryApplication;

namespace {

// Each row names an object, a property and its three texts; the window-title row has an empty
// object name and takes the titles passed to the constructor.
platform::i18n::TranslationTable traducoes(const QStringList& titulos) {
    const auto t = [](const char* objeto, const char* propriedade, QStringList textos) {
        return platform::i18n::Translation{QString::fromLatin1(objeto), propriedade, textos};
    };
    return {
        {QString(), "windowTitle", titulos},
        t("B_Visualiza", "text", {"&Visualiza", "&Ver", "&View"}),
        t("B_Visualiza", "toolTip",
          {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}),
        t("B_Imprime", "text", {"&Imprime", "&Imprime", "&Print"}),
        t("B_Imprime", "toolTip",
          {"Imprimir o relatório", "Imprimir el informe", "Print the report"}),
        t("B_Envia", "text", {"&Envia", "&Envia", "&Send"}),
        t("B_Envia", "toolTip", {"Enviar E-mail", "Enviar correo", "Send E-mail"}),
        t("B_Sair", "text", {"&Sair", "&Salir", "E&xit"}),
        t("B_Sair", "toolTip", {"Fechar a janela", "Cierre la ventana", "Close the window"}),
    };
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner, const QStringList& titulos)
    : TF_Global_Form5(owner), m_impressora(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(titulos.value(0));
    resize(481, 199 + Panel_ToolBar->minimumHeight());

    B_Visualiza = criaBotao(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                            QStringLiteral("Exibir o relatório em vídeo"), "preview");
    B_Imprime = criaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), "print");
    B_Exportar = criaBotao(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                           QStringLiteral("Exportar"), "export");
    B_Envia = criaBotao(ToolBar1, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                        QStringLiteral("Enviar E-mail"), "send");
    B_Sair = criaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                       QStringLiteral("Fechar a janela"), "exit");
    ToolButton1 = criaDivisor(ToolBar1, QStringLiteral("ToolButton1"));
    // The divider goes last, after the five buttons.
    for (QWidget* controle : std::initializer_list<QWidget*>{B_Visualiza, B_Imprime, B_Exportar,
                                                             B_Envia, B_Sair, ToolButton1})
        adicionaNaBarra(controle);
    B_Exportar->hide();
    B_Envia->hide();

    // Without the data module no translator is made, so the window keeps its Portuguese texts.
    if (DataModule_Library) {
        auto* siLang = new platform::i18n::Translator(
            this, *DataModule_Library->siLangDispatcher_Main, traducoes(titulos));
        siLang->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    }

    platform::ui::bind(B_Visualiza, &QToolButton::clicked, this, &TF_Print_Form5::ExecutaVisualiza);
    platform::ui::bind(B_Imprime, &QToolButton::clicked, this, &TF_Print_Form5::ExecutaImprime);
    platform::ui::bind(B_Sair, &QToolButton::clicked, this, &TF_Print_Form5::B_SairClick);
    // Lets the application handle what is pending, so the window is drawn at once while a
    // derived window goes on with slow work of its own.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::ExecutaVisualiza() {
    executaGuardado(B_Visualiza, [this](QObject* sender) { B_VisualizaClick(sender); });
}

void TF_Print_Form5::ExecutaImprime() {
    executaGuardado(B_Imprime, [this](QObject* sender) { B_ImprimeClick(sender); });
}

void TF_Print_Form5::executaGuardado(QToolButton* botao,
                                     const std::function<void(QObject*)>& rotina) {
    if (QWidget* ativo = focusWidget()) {
        // The failure count is read before the focus leaves, so a failure recorded during the exit
        // check shows up as a difference.
        const unsigned long falhas = platform::ui::guardedFailures();
        ativo->clearFocus();
        // A field whose exit check failed (it raised an exception, or took the focus back after
        // telling the user why) ends the click here.
        if (focusWidget() || platform::ui::guardedFailures() != falhas)
            throw platform::ui::SilentAbort();
    }
    // A click that arrives while a run is under way, for example one processed from the event loop
    // of a window that run opened, is dropped silently.
    if (m_botaoClicado)
        throw platform::ui::SilentAbort();
    m_botaoClicado = true;
    // The guard clears the flag when rotina returns or throws, so a failed run does not leave both
    // buttons locked.
    struct Libera {
        bool& marca;
        ~Libera() { marca = false; }
    } libera{m_botaoClicado};
    rotina(botao);
}

void TF_Print_Form5::B_SairClick() {
    close();
}

void TF_Print_Form5::ToolButton6Click(QObject*) {
    close();
}

bool TF_Print_Form5::PrintDialog1Execute() {
    // The dialog works on a copy, so cancelling leaves m_faixa unchanged; the page count is passed
    // as 0 because it is not known here.
    FaixaPaginas faixa = m_faixa;
    if (!dialogoImpressao().escolhe(*m_impressora, faixa, 0, this))
        return false;
    m_faixa = faixa;
    return true;
}

void TF_Print_Form5::B_ConfiguraClick(QObject*) {
    PrintDialog1Execute();
}

void TF_Print_Form5::Preview(Relatorio relatorio) {
    // The preview belongs to this window: it stays above it, and goes with it.
    const std::unique_ptr<TF_Preview> janela(
        LibraryApplication::instance().create<TF_Preview>(this));
    F_Preview = janela.get();
    janela->Execute(relatorio);
}

void TF_Print_Form5::exportar_relatorio(platform::db::Query& Q_Registro, Relatorio ppRelatorio,
                                        int NumeroTotalColunas) {
    const std::unique_ptr<TF_RelatorioExportar> dialogo(
        LibraryApplication::instance().create<TF_RelatorioExportar>());
    F_RelatorioExportar = dialogo.get();
    dialogo->Q_Registro = &Q_Registro;
    // The dialog keeps its own Relatorio, but its references still point to the caller's
    // definition and document.
    dialogo->ppRelatorio.emplace(ppRelatorio);
    dialogo->NumeroTotalColunas = NumeroTotalColunas;
    dialogo->exec();
}

} // namespace livros

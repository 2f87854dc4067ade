/*
 * Builds the two register windows, entry and exit, by handing the shared base window a JanelaLivro
 * that names the book, its captions, its category query and its help text. Both windows send
 * preview and print to executaRegistro, which picks between them by the sender.
 */
#include "register_windows/janelas_por_livro.h"

namespace livros {

// Start empty; as QPointers they turn null by themselves once the window they point to is
// destroyed.
QPointer<TF_Relatorio_Entrada_icms_ipi> F_Relatorio_Entrada_icms_ipi;
QPointer<TF_Relatorio_Saida_icms_ipi> F_Relatorio_Saida_icms_ipi;

namespace {

// Fields in JanelaLivro order: book, captions in Portuguese, Spanish and English, the query for
// the entry-note categories sorted by code, and the F1 text.
JanelaLivro janelaEntrada() {
    return {Livro::Entrada,
            {QStringLiteral("Registro de Apuração ICMS/IPI - Livro Entradas"),
             QStringLiteral("Registro de Apuración ICMS/IPI - Libro Entradas"),
             QStringLiteral("ICMS/IPI Assessment Register - Entry Book")},
            "SELECT sequencial_categoria_entrada AS \"Código\", descricao AS \"Descrição\""
            " FROM categoria_nota_entrada ORDER BY \"Código\"",
            QStringLiteral("Emite o Registro de Entradas do grupo de empresas no período: os "
                           "documentos de entrada com o imposto por CFOP, alíquota e imposto, "
                           "em livro e folhas que continuam a última emissão. Visualiza mostra "
                           "as páginas; Imprime as emite e as registra no log; Termos mostra os "
                           "termos de abertura e de encerramento do livro.")};
}

// Same shape as janelaEntrada; the book, captions, help text and category table are what differ.
JanelaLivro janelaSaida() {
    return {Livro::Saida,
            {QStringLiteral("Registro de Apuração ICMS/IPI - Livro Saídas"),
             QStringLiteral("Registro de Apuración ICMS/IPI - Libro Salidas"),
             QStringLiteral("ICMS/IPI Assessment Register - Exit Book")},
            "SELECT sequencial_categoria_pedido AS \"Código\", descricao AS \"Descrição\""
            " FROM categoria_pedido ORDER BY \"Código\"",
            QStringLiteral("Emite o Registro de Saídas do grupo de empresas no período: os "
                           "documentos de saída com o imposto por CFOP, alíquota e imposto, "
                           "em livro e folhas que continuam a última emissão. Visualiza mostra "
                           "as páginas; Imprime as emite e as registra no log; Termos mostra os "
                           "termos de abertura e de encerramento do livro.")};
}

} // namespace

TF_Relatorio_Entrada_icms_ipi::TF_Relatorio_Entrada_icms_ipi(QWidget* owner)
    : TF_Relatorio_Icms_Ipi(janelaEntrada(), owner) {
    setObjectName(QStringLiteral("F_Relatorio_Entrada_icms_ipi"));
}

// B_VisualizaClick and B_ImprimeClick both land here, so the sender is what tells executaRegistro
// whether to preview or print.
void TF_Relatorio_Entrada_icms_ipi::Imprime_Relatorio(QObject* Sender) {
    executaRegistro(Sender);
}

TF_Relatorio_Saida_icms_ipi::TF_Relatorio_Saida_icms_ipi(QWidget* owner)
    : TF_Relatorio_Icms_Ipi(janelaSaida(), owner) {
    setObjectName(QStringLiteral("F_Relatorio_Saida_icms_ipi"));
}

void TF_Relatorio_Saida_icms_ipi::Imprimir_Relatorio(QObject* Sender) {
    executaRegistro(Sender);
}

} // namespace livros

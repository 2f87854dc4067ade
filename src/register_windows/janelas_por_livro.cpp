#include "register_windows/janelas_por_livro.h"

namespace livros {

QPointer<TF_Relatorio_Entrada_icms_ipi> F_Relatorio_Entrada_icms_ipi;
QPointer<TF_Relatorio_Saida_icms_ipi> F_Relatorio_Saida_icms_ipi;

namespace {

JanelaLivro janelaEntrada() {
    return {Livro::Entrada,
            {QStringLiteral("Registro de Apuração ICMS/IPI - Livro Entradas"),
             QStringLiteral("Registro de Apuración ICMS/IPI - Libro Entradas"),
             QStringLiteral("ICMS/IPI Assessment Register - Entry Book")},
            "SELECT sequencial_categoria_entrada AS \"Código\", descricao AS \"Descrição\""
            " FROM categoria_nota_entrada ORDER BY \"Código\""};
}

JanelaLivro janelaSaida() {
    return {Livro::Saida,
            {QStringLiteral("Registro de Apuração ICMS/IPI - Livro Saídas"),
             QStringLiteral("Registro de Apuración ICMS/IPI - Libro Salidas"),
             QStringLiteral("ICMS/IPI Assessment Register - Exit Book")},
            "SELECT sequencial_categoria_pedido AS \"Código\", descricao AS \"Descrição\""
            " FROM categoria_pedido ORDER BY \"Código\""};
}

} // namespace

TF_Relatorio_Entrada_icms_ipi::TF_Relatorio_Entrada_icms_ipi(QWidget* owner)
    : TF_Relatorio_Icms_Ipi(janelaEntrada(), owner) {
    setObjectName(QStringLiteral("F_Relatorio_Entrada_icms_ipi"));
}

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

/*
 * Defines the two register parameter dialogs, which set only their object name and title, and the
 * guarded pointers that track them.
 */
#include "registers/relatorio_icms_ipi.h"

namespace livros {

// A QPointer becomes null when its dialog is destroyed.
QPointer<TF_Relatorio_Entrada_icms_ipi> F_Relatorio_Entrada_icms_ipi;
QPointer<TF_Relatorio_Saida_icms_ipi> F_Relatorio_Saida_icms_ipi;

TF_Relatorio_Entrada_icms_ipi::TF_Relatorio_Entrada_icms_ipi(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("F_Relatorio_Entrada_icms_ipi"));
    setWindowTitle(QStringLiteral("Registro de Apuração ICMS/IPI - Livro Entradas"));
}

TF_Relatorio_Saida_icms_ipi::TF_Relatorio_Saida_icms_ipi(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("F_Relatorio_Saida_icms_ipi"));
    setWindowTitle(QStringLiteral("Registro de Apuração ICMS/IPI - Livro Saídas"));
}

} // namespace livros

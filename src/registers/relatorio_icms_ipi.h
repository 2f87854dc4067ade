#pragma once

#include <QDialog>
#include <QPointer>

namespace livros {

// The parameter windows of the two registers.
class TF_Relatorio_Entrada_icms_ipi : public QDialog {
    Q_OBJECT
public:
    explicit TF_Relatorio_Entrada_icms_ipi(QWidget* owner = nullptr);
};

class TF_Relatorio_Saida_icms_ipi : public QDialog {
    Q_OBJECT
public:
    explicit TF_Relatorio_Saida_icms_ipi(QWidget* owner = nullptr);
};

// The windows created by the latest call of each register's entry point (empty once the
// window is gone).
extern QPointer<TF_Relatorio_Entrada_icms_ipi> F_Relatorio_Entrada_icms_ipi;
extern QPointer<TF_Relatorio_Saida_icms_ipi> F_Relatorio_Saida_icms_ipi;

} // namespace livros

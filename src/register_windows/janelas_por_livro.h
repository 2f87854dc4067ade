#pragma once

#include "register_windows/janela_registro.h"

#include <QPointer>

namespace livros {

// The parameter window of the entry register.
class TF_Relatorio_Entrada_icms_ipi : public TF_Relatorio_Icms_Ipi {
    Q_OBJECT
public:
    explicit TF_Relatorio_Entrada_icms_ipi(QWidget* owner = nullptr);

protected:
    void B_VisualizaClick(QObject* sender) override { Imprime_Relatorio(sender); }
    void B_ImprimeClick(QObject* sender) override { Imprime_Relatorio(sender); }
    void Imprime_Relatorio(QObject* Sender);
};

// The parameter window of the exit register.
class TF_Relatorio_Saida_icms_ipi : public TF_Relatorio_Icms_Ipi {
    Q_OBJECT
public:
    explicit TF_Relatorio_Saida_icms_ipi(QWidget* owner = nullptr);

protected:
    void B_VisualizaClick(QObject* sender) override { Imprimir_Relatorio(sender); }
    void B_ImprimeClick(QObject* sender) override { Imprimir_Relatorio(sender); }
    void Imprimir_Relatorio(QObject* Sender);
};

// The windows created by the latest call of each register's entry point (empty once the
// window is gone).
extern QPointer<TF_Relatorio_Entrada_icms_ipi> F_Relatorio_Entrada_icms_ipi;
extern QPointer<TF_Relatorio_Saida_icms_ipi> F_Relatorio_Saida_icms_ipi;

} // namespace livros

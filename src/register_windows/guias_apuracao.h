#pragma once

#include "registers/apuracao_guias.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace livros {

class TDateEdit;
class TNumEdit;

// The payment guides of the assessment window's group and month: a grid (number, due date,
// amount, collecting body) with its editor and Incluir / Excluir, each kept in the database at
// once.
class GuiasApuracao : public QWidget {
    Q_OBJECT
public:
    // The group and month the guides belong to, refused (message and focus) without them.
    using GrupoEMes = std::function<std::pair<GrupoEmpresa, QDate>()>;
    // Tells a refused input, puts the focus on its control and ends the handler silently.
    using Recusa = std::function<void(const FalhaValidacao&)>;
    GuiasApuracao(QWidget* pai, GrupoEMes grupoEMes, Recusa recusa);

    QTableWidget* gridGuias;
    QLineEdit* edtGuiaNumero;
    TDateEdit* edtGuiaVencimento;
    TNumEdit* NumGuiaValor;
    QLineEdit* edtGuiaOrgao;
    QPushButton* B_IncluirGuia;
    QPushButton* B_ExcluirGuia;

    // Reads the group's month again; nothing without a group or month.
    void recarrega(const std::optional<GrupoEmpresa>& grupo, QDate mes);
    const QList<GuiaRecolhimento>& guias() const { return m_guias; }

private:
    void B_IncluirGuiaClick();
    void B_ExcluirGuiaClick();

    GrupoEMes m_grupoEMes;
    Recusa m_recusa;
    QList<GuiaRecolhimento> m_guias;
};

} // namespace livros

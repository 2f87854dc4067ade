#pragma once

#include "register_windows/guias_apuracao.h"
#include "register_windows/janela_registro.h"
#include "registers/apuracao_ajustes.h"
#include "registers/apuracao_producao.h"

#include <QPointer>
#include <functional>

class QPushButton;
class QTableWidget;

namespace livros {

// The window of the ICMS assessment (F_Apuracao_Icms): on the register windows' base, the
// company group, the month (edtMes, "MM/AAAA"), the book and first folio with the preset
// continuation, the balance carried from before the group's first assessment, the
// substitution page, the month's adjustments in a grid with their editor (item, description,
// amount, code of the state's table) and Incluir / Alterar / Excluir, each kept in the database
// at once, the adjustment of the differential rate it proposes when the month's entries have
// that ICMS and no adjustment carries it (B_Diferencial puts it in the editor, for the user to
// include as a debit or a credit), and the month's payment guides. Visualiza, Imprime and
// Termos as in the registers, with their validation (message and focus).
class TF_Apuracao_Icms : public TF_Relatorio_Icms_Ipi {
    Q_OBJECT
public:
    explicit TF_Apuracao_Icms(QWidget* owner = nullptr);
    // A window destroyed while shown loses the focus of its fields after this part of it is
    // gone: nothing of it may hear of that.
    ~TF_Apuracao_Icms() override;

    QLabel* lblMes;
    QLineEdit* edtMes;
    QLabel* lblSaldoAnterior;
    TNumEdit* NumSaldoAnterior;
    QLabel* lblAjustes;
    // Why the group's month could not be read (the grid and the balance then show nothing);
    // hidden once it is read.
    QLabel* lblLeitura;
    QTableWidget* gridAjustes;
    QComboBox* cbItem;
    QLineEdit* edtDescricao;
    TNumEdit* NumValor;
    QLineEdit* edtCodigo;
    QLabel* lblDiferencial;
    QPushButton* B_Diferencial;
    QLabel* lblGuias;
    GuiasApuracao* guiasRecolhimento;
    QPushButton* B_Incluir;
    QPushButton* B_Alterar;
    QPushButton* B_Excluir;

    // The parameters as the controls hold them.
    ParametrosApuracao parametrosApuracao() const;
    // The adjustments the grid shows, in its order.
    const QList<AjusteApuracao>& ajustes() const { return m_ajustes; }

protected:
    void B_VisualizaClick(QObject* sender) override { executaApuracao(sender); }
    void B_ImprimeClick(QObject* sender) override { executaApuracao(sender); }
    void executaApuracao(QObject* sender);
    void B_IncluirClick();
    void B_AlterarClick();
    void B_ExcluirClick();
    void B_DiferencialClick();

private:
    void montaControles();
    // The month typed; invalid when it is not one.
    QDate mes() const;
    // The group and month the adjustments belong to; refused (message and focus) without them.
    std::pair<GrupoEmpresa, QDate> grupoEMes();
    // The adjustment the editor holds.
    AjusteApuracao ajusteEditado() const;
    // The selected adjustment; refused without one.
    const AjusteApuracao& selecionado();
    // Reads the group's month again: the grid, and the balance carried where an issue carries
    // it (the field then shows it and takes nothing); what cannot be read leaves the grid and
    // the balance empty, the balance closed to typing, and lblLeitura says why.
    void recarrega() override;
    // The month after the group's last assessment; the month before today without one.
    void presetaPeriodo(const std::optional<EmissaoLivro>& ultima) override;
    // The same, failing with the database's error instead.
    void leMes();
    // Runs a step that writes the group's month, under the busy cursor; the month is read again
    // afterwards, whether the step succeeded or failed.
    void gravaNoMes(const std::function<void()>& passo);
    void mostraSelecionado();

    QList<AjusteApuracao> m_ajustes;
    // The month the latest preset put in edtMes; another one is the user's.
    QString m_mesPreposto;
    // The balance typed when the month could not be read.
    QString m_saldoDigitado;
    std::optional<AjusteApuracao> m_propostaDiferencial;
};

// The window created by the latest call of the assessment's entry point (empty once it is
// gone).
extern QPointer<TF_Apuracao_Icms> F_Apuracao_Icms;

} // namespace livros

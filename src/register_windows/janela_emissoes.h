#pragma once

#include "forms/tf_single_form5.h"
#include "registers/emissoes_livro.h"

#include <QPointer>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QTableWidget;

namespace livros {

// The window of the books issued (F_Livros_Emitidos): a company group's issues of every book,
// with their folios, period, pages, user, time, state (emitida, pendente, anulada), destination
// and whether the file there still has the bytes issued; the folios left unused between the
// issues of each book; "Anular emissão", which marks the chosen issue void with a reason,
// never deleting it; "Montar volume", the bound volume of the chosen issue's book; and
// "Verificar arquivo…", which looks a file up in the log. F1 shows a short help; Escape closes the
// window.
class TF_Livros_Emitidos : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens on `grupo`, or on the group that holds the session's company.
    explicit TF_Livros_Emitidos(QWidget* owner = nullptr,
                                const std::optional<GrupoEmpresa>& grupo = std::nullopt);

    QLabel* lblEmpresa;
    QComboBox* Lkcb_Empresa;
    QTableWidget* gridEmissoes;
    QLabel* lblSemUso;
    // What stands in the way of each book's volume, one line each; empty when nothing does.
    QLabel* lblVolumes;
    QToolButton* B_Anular;
    QToolButton* B_Volume;
    QToolButton* B_Verificar;
    QToolButton* B_Ajuda;
    QAction* Ajuda1;

    // The issues the grid shows, in its order.
    const QList<EmissaoLivro>& emissoes() const { return m_emissoes; }

protected:
    void FormShow() override;
    // Asks the reason and marks the selected issue void; a refusal is told and changes nothing.
    void B_AnularClick();
    void B_AjudaClick();
    // Asks where to write the volume of the selected issue's book (its book type and the book
    // number of its first folio) and makes it; a refusal lists what is wrong and what to do.
    void B_VolumeClick();
    // Asks for a file and tells what the log says of it.
    void B_VerificarClick();

private:
    void montaControles();
    // Reads the chosen group's issues and unused folios again.
    void recarrega();

    QList<GrupoEmpresa> m_grupos;
    std::optional<GrupoEmpresa> m_inicial;
    QList<EmissaoLivro> m_emissoes;
};

// What the grid's "Arquivo" column says of an issue's destination: nothing for a printer,
// "confere" when the file has the bytes issued, "alterado" when it has others, "ausente" when it
// is gone.
QString situacaoArquivo(const EmissaoLivro& emissao);

// The window created by the latest call of its entry point (empty once it is gone).
extern QPointer<TF_Livros_Emitidos> F_Livros_Emitidos;

} // namespace livros

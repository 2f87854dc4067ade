#pragma once

#include "forms/tf_print_form5.h"
#include "platform/db/sql_text.h"
#include "register_windows/aviso_campo_data.h"
#include "registers/emissoes_livro.h"
#include "registers/emissor_registro.h"
#include "registers/numeracao_folhas.h"
#include "registers/parametros_registro.h"
#include "registers/validacao_registro.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace livros {

class TDateEdit;
class TNumEdit;
class ProducaoLivro;

// What lblUf shows for no state, in both register windows: at the start, and when the state
// field is left empty, refused or the look-up closes with it empty.
inline const QString todasUfs = QStringLiteral("<Todas>");

// What tells the book windows apart.
struct JanelaLivro {
    Livro livro;
    QStringList titulos; // the caption in each language
    platform::db::SqlText sqlCategoria;
    // What F1 tells of the window, before the list of its keys.
    QString ajuda;
};

// The parameter window both registers share: company group, period, book and first folio,
// CFOP and category lists, state, summaries; the look-ups, the field checks, and the run of
// the register (validation and IN-lists, then preview or print).
class TF_Relatorio_Icms_Ipi : public TF_Print_Form5, private InterlocutorEmissao {
    Q_OBJECT
public:
    TF_Relatorio_Icms_Ipi(const JanelaLivro& janela, QWidget* owner);
    ~TF_Relatorio_Icms_Ipi() override;

    QLabel* lblEmpresa;
    QComboBox* Lkcb_Empresa;
    QLabel* lblPeriodo;
    TDateEdit* dtedtInicial;
    QLabel* lblA;
    TDateEdit* dtedtFinal;
    QLabel* lblLivro;
    TNumEdit* NumLivro;
    QLabel* lblFolha;
    TNumEdit* NumFolha;
    // Where the preset book and folio come from: "Continua do livro 3, folha 212, ...".
    QLabel* lblContinuacao;
    QLabel* lblCfop;
    QPlainTextEdit* MemoCfop;
    QToolButton* B_Cfop;
    QLabel* lblCategoria;
    QPlainTextEdit* MemoCategorias;
    QToolButton* B_Categoria;
    QLabel* lblUfTitulo;
    QLineEdit* edtUf;
    QToolButton* B_Uf;
    QLabel* lblUf;
    QGroupBox* GroupBox1;
    QCheckBox* chkUF;
    QCheckBox* chkCFOP;
    QCheckBox* chkSubsTributaria;
    QToolButton* B_Termos;
    // Opens the books issued by the chosen group.
    QToolButton* B_Emitidos;

    // The company groups of the box, in its order.
    const QList<GrupoEmpresa>& grupos() const { return m_grupos; }
    // The parameters as the controls hold them.
    ParametrosRegistro parametros() const;

protected:
    void FormCreate();
    void FormShow() override;
    void dtedtInicialExit();
    void dtedtFinalExit();
    // A date or month field left: what is not a date of the books is told once per value typed
    // and the field gets the focus back.
    void dataExit(QLineEdit* edit, CampoData campo, QDate dia);
    // Refuses, as executaRegistro tells it, a date or month field whose value is not a date of
    // the books; nothing typed is left to the validation of the book.
    virtual void confereDatas();
    void edtUfExit();
    void B_CfopClick();
    void B_CategoriaClick();
    void B_UfClick();
    // Validation and IN-lists; a refused input is told, its control gets the focus and the
    // handler ends silently. Then the register, previewed or printed as the sender says.
    void executaRegistro(QObject* sender);
    // The same for any book `fabrica` makes (ParametrosRecusados when the input is refused).
    void executaLivro(QObject* sender,
                      const std::function<std::unique_ptr<ProducaoLivro>()>& fabrica);
    // The book's opening and closing terms in the preview, for the group and book typed;
    // refused input as executaRegistro tells it.
    void B_TermosClick();
    bool filterEvent(QObject* watched, QEvent* event) override;
    // The print dialog, then the issue: the book held, the overlap question, the pages spooled
    // whole and recorded; printed to a file named *.txt, the book's text record instead.
    // Prints the book, the print dialog and the progress over `janela` (the preview printing
    // it) or, without one, over this window.
    void imprime(ProducaoLivro& registro, QWidget* janela = nullptr);
    // Tells why the input was refused, puts the focus on the control to correct and ends the
    // handler silently.
    [[noreturn]] void recusa(const FalhaValidacao& falha);
    // Presets the book and first folio with the continuation of the group's last issue of
    // the book, and says so; a group without issues clears what an earlier preset put there.
    // A book or folio the user typed is never replaced: the label then says where the group's
    // book goes on when that differs.
    void preencheContinuacao();
    // Reads again, under the busy cursor, what the window shows of the database (the preset
    // continuation; a book window adds its own), so that what it shows is what it would print.
    // Never fails: what cannot be read is not shown.
    virtual void recarrega();
    // Presets the period with the month after the group's last issue of the book (the day
    // after it up to the end of its month), or today without one; a period the user typed
    // stays.
    virtual void presetaPeriodo(const std::optional<EmissaoLivro>& ultima);
    // Esc closes the window; F1 tells what the window does and its keys.
    void keyPressEvent(QKeyEvent* event) override;
    // The window's help: what it does, then each key of its controls.
    QString textoAjuda() const;
    // Runs a step of the window; whatever way it fails, the window reads again what it shows
    // before the failure goes on to be told.
    void recarregaSeFalhar(const std::function<void()>& passo);

private:
    void montaControles();
    // The state's name in lblUf; false when the state is unknown.
    bool mostraUf();
    bool reemite(const QString& pergunta) override;
    bool pulaFolhas(const QString& aviso) override;
    void avisa(const QString& aviso) override;

    JanelaLivro m_janela;
    QList<GrupoEmpresa> m_grupos;
    // The book and folio the latest preset put in the fields.
    std::optional<FolhaLivro> m_continuacao;
    // The period the latest preset put in the fields.
    std::pair<QDate, QDate> m_periodoPreposto;
    bool m_avisouSemRegistro = false;
    AvisoCampoData m_avisoDatas;
};

} // namespace livros

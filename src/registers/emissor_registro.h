#pragma once

#include "platform/error.h"
#include "platform/report/printer_output.h"
#include "registers/emissoes_livro.h"
#include "registers/producao_livro.h"
#include "registers/trava_livro.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace livros {

// What an issue asks and tells its user: the window answers with message boxes, the command
// line with its options and standard error.
class InterlocutorEmissao {
public:
    virtual ~InterlocutorEmissao() = default;
    // Whether to issue again folios or a period already issued; `pergunta` is the log's
    // question ("As folhas 498 a 502 do livro 003 já foram emitidas em ... Emitir novamente?").
    virtual bool reemite(const QString& pergunta) = 0;
    // Whether to issue although folios would stay unused before the first one issued;
    // `aviso` names them ("As folhas 13 a 19 do livro 001 ficariam sem uso: ...").
    virtual bool pulaFolhas(const QString& aviso) = 0;
    // Something the user must know that does not stop the issue.
    virtual void avisa(const QString& aviso) = 0;
};

// An issue refused before any page was produced; nothing was written, printed or recorded.
class EmissaoRecusada : public platform::Error {
public:
    enum class Motivo {
        // The file exists and replacing it was not asked for.
        ArquivoExiste,
        // The host's database, an issued book's copy, or something that is not a file.
        DestinoProibido,
        // Another issue continued the book since the window preset its folios.
        ContinuacaoMudou,
        // The continuation needs the log, which the database does not have.
        SemRegistro,
        // The folios are a void issue's, which are never issued again.
        FolhasAnuladas,
    };
    EmissaoRecusada(Motivo motivo, const QString& mensagem) : Error(mensagem), m_motivo(motivo) {}
    Motivo motivo() const { return m_motivo; }

private:
    Motivo m_motivo;
};

// One issue of a register: where its pages go and how its folios are taken.
struct PedidoEmissao {
    enum class Formato { Pdf, Texto, Impressora };
    Formato formato = Formato::Pdf;
    // Pdf and Texto.
    QString arquivo;
    // An existing file may be replaced (the command line's --substituir, a file dialog that
    // asked).
    bool substituir = false;
    // Impressora: the print dialog's choice, a printer or a file printed to.
    platform::report::PrintTarget impressora;
    // How long to wait for another session that holds the group's book.
    std::chrono::milliseconds espera{0};
    // The folios follow the group's last issue of the book, in place of the typed ones (a
    // book never issued starts at book 1, folio 2).
    bool continuar = false;
    // The continuation the window preset and the user kept: when the log has gone on since,
    // the issue is refused.
    std::optional<FolhaLivro> continuacaoVista;
    // Hears of each page produced, with the pages the book will have as far as they are known
    // or estimated.
    std::function<void(int pagina, std::optional<int> total)> progresso;
};

// What an issue recorded, and whether it was the no-movement page.
struct ResultadoEmissao {
    EmissaoLivro emissao;
    bool semMovimentacao = false;
};

// Issues registers as one act, for the window and the command line alike: the destination is
// checked before any page, the group's book is held from the continuation to the record, an
// issue left unsettled by an earlier run is settled and told, the overlap question is asked,
// the pages are written whole (or spooled whole) and recorded as pending before they take
// their place, then as issued. A failure anywhere leaves nothing at the destination (an
// existing file untouched) and nothing recorded, or a pending record the next issue of the
// book settles.
class EmissorRegistro {
public:
    explicit EmissorRegistro(InterlocutorEmissao& interlocutor) : m_interlocutor(interlocutor) {}

    // Makes a book's pages from the parameters, with the book and folio the issue settled
    // (ParametrosRecusados when invalid).
    using FabricaLivro =
        std::function<std::unique_ptr<ProducaoLivro>(const ParametrosRegistro& parametros)>;

    // Builds a book with `fabrica` from the parameters, once the book is held and its
    // continuation read (ParametrosRecusados when invalid), and issues it. Empty when the user
    // declined the overlap question or cancelled the production.
    std::optional<ResultadoEmissao> emite(const ParametrosRegistro& parametros,
                                          const PedidoEmissao& pedido, const FabricaLivro& fabrica);
    // Issues a book already built (the window's, perhaps previewed).
    std::optional<ResultadoEmissao> emite(ProducaoLivro& registro, const PedidoEmissao& pedido);

private:
    // Refuses a destination that may not be written (EmissaoRecusada); nothing for a printer.
    // An issued book's copy is known only where the log is installed (`registrado`).
    void verificaDestino(const PedidoEmissao& pedido, bool registrado) const;
    void acertaPendentes(Livro livro, const GrupoEmpresa& grupo);
    void confereContinuacao(const ParametrosRegistro& p, const PedidoEmissao& pedido) const;
    std::optional<ResultadoEmissao> produz(ProducaoLivro& registro, const PedidoEmissao& pedido,
                                           bool registrado);
    std::optional<ResultadoEmissao> gravaArquivo(ProducaoLivro& registro,
                                                 const PedidoEmissao& pedido, bool registrado,
                                                 bool perguntaFolhas);
    std::optional<ResultadoEmissao> imprime(ProducaoLivro& registro, const PedidoEmissao& pedido,
                                            bool registrado, bool perguntaFolhas);
    // Asks the overlap question, if any; a Yes lets the record overlap the issues it covers.
    // Folios of a void issue are refused (EmissaoRecusada).
    bool reemite(const std::optional<ConflitoEmissao>& conflito);
    // Asks whether to leave unused the folios between the book's continuation and the first
    // folio issued, if any.
    bool pulaFolhas(const ProducaoLivro& registro, const PedidoEmissao& pedido);

    InterlocutorEmissao& m_interlocutor;
    // The hold of the issue in course, confirmed just before its file takes its place.
    const TravaLivro* m_trava = nullptr;
    // The issued issues the user agreed to issue again.
    QList<qint64> m_aceitas;
    // The issue continues the book from its last issued folio.
    bool m_continua = false;
};

// What the user hears when the database has no log of issued registers: nothing is recorded,
// and how to install it.
QString avisoSemRegistro();

// The hex SHA-256 of a file's bytes; empty when it cannot be read.
QString sha256Arquivo(const QString& caminho);
// The same of bytes already read.
QString sha256Conteudo(const QByteArray& conteudo);

} // namespace livros

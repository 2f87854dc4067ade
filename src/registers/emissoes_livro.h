#pragma once

#include "platform/error.h"
#include "registers/numeracao_folhas.h"
#include "registers/parametros_registro.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace livros {

// The folios of one issue: its first and last page's book and folio.
struct FaixaFolhas {
    FolhaLivro primeira;
    FolhaLivro ultima;
};

// The run a pending issue belongs to, so that another run settles the issue only once that one
// is gone: where it is writing, and who it is.
struct DonoEmissao {
    // The temporary file that takes the destination's place; empty for a printer.
    QString temporario;
    // The machine's host name and the process there.
    QString maquina;
    qint64 processo = 0;
    // On a server, the process that serves the run's session; 0 on SQLite.
    qint64 sessao = 0;
};

// Why and by whom an issue was marked void.
struct AnulacaoEmissao {
    QDateTime em;
    QString usuario;
    QString motivo;
};

// One register issued whole, as the library's log keeps it.
struct EmissaoLivro {
    // The log's row; 0 until recorded.
    qint64 id = 0;
    Livro livro = Livro::Entrada;
    // The company group: tax number and state registration as the group list writes them,
    // and the group's lowest company code.
    QString cgc;
    QString ie;
    int codigo_empresa = 0;
    QDate inicial;
    QDate final;
    // None for a text file, which takes no folios.
    std::optional<FaixaFolhas> folhas;
    int paginas = 0;
    // Filled by the database when the issue is recorded.
    QString usuario;
    QDateTime emitidoEm;
    // The file written, or the printer.
    QString destino;
    // Of the file written; empty for a printer.
    QString sha256;
    // Recorded before its file took its place or its job went to the printer, and not yet
    // known to have done so. Its folios count as taken until it is settled.
    bool pendente = false;
    // Of a pending issue; empty for an issue recorded before the log kept owners.
    DonoEmissao dono;
    // Marked void by the user: the issue stays in the log and its folios stay used.
    std::optional<AnulacaoEmissao> anulacao;
};

// "emitida", "pendente" or "anulada", as the log's list and window write an issue's state.
QString situacaoEmissao(const EmissaoLivro& emissao);

// The issue of another run took some of the folios being recorded, while this run produced its
// pages: the message names that issue. Nothing was recorded.
class FolhasOcupadas : public platform::Error {
public:
    using Error::Error;
};

// Whether a folio comes before another in the order the books run: by book, then by folio.
bool folhaAntes(const FolhaLivro& a, const FolhaLivro& b);

// Whether two ranges share a folio.
bool sobrepoe(const FaixaFolhas& a, const FaixaFolhas& b);
// Whether a range has folios of the book number.
bool tocaLivro(const FaixaFolhas& faixa, double numeroLivro);

// "13 a 19 do livro 001", "13 do livro 001", or across two books "499 do livro 003 a 3 do
// livro 004".
QString textoFaixa(const FaixaFolhas& faixa);

// The book's type in the log: 'E' entry register, 'S' exit register, 'A' ICMS assessment.
QString tipoLivro(Livro livro);
Livro livroDoTipo(const QString& tipo);

// The issues of one group's book (every book when `livro` is empty), in the order they were
// recorded; every issue of every group without a group.
QList<EmissaoLivro> emissoesLivro(const std::optional<GrupoEmpresa>& grupo,
                                  std::optional<Livro> livro = std::nullopt);

// The log's issue of this row, if there is one.
std::optional<EmissaoLivro> emissaoRegistrada(qint64 id);

// The issue of the group's book that holds the highest folio, if any.
std::optional<EmissaoLivro> ultimaEmissao(Livro livro, const GrupoEmpresa& grupo);

// The book and folio that follow the last folio of an issue, under the folio configuration:
// 003/212 goes on at 003/213; with N = 500 and P = 2, 003/500 goes on at 004/002.
FolhaLivro continuacao(const EmissaoLivro& emissao, const ConfiguracaoFolhas& config);

// "Continua do livro 3, folha 212, emitido em 01/12/2026": what the register windows say
// beside the book and folio they preset, in their language's `modelo` (%1 the book, %2 the
// folio, %3 the date of the issue).
QString textoContinuacao(const EmissaoLivro& emissao, const QString& modelo);

// A day as the books' messages write it: dd/MM/yyyy.
QString dataTexto(const QDate& dia);

// "das folhas 5 a 7 do livro 001 do Registro de Entradas de 01/11/2026 a 30/11/2026, em
// 15/12/2026 14:30 por ADMIN"; a text file's issue "do Registro de Entradas de ...".
QString descricaoEmissao(const EmissaoLivro& e);

// What to ask before issuing folios or a period issued before, and the issues the answer
// covers.
struct ConflitoEmissao {
    // "As folhas 498 a 502 do livro 003 já foram emitidas em ... Emitir novamente?"
    QString pergunta;
    // The issued issues whose folios the folios asked about overlap: a Yes lets the record of
    // those folios overlap these, and no other.
    QList<qint64> emitidas;
    // The folios overlap a void issue's: `pergunta` then says why they may not be issued, and
    // nothing is asked.
    bool anuladas = false;
};

// The question to ask before issuing these folios of the group's book for this period: the
// first issued range the folios overlap, else the first issue of an overlapping period;
// nothing when neither was issued. Folios of a void issue are refused, never asked about.
std::optional<ConflitoEmissao> conflitoEmissao(Livro livro, const GrupoEmpresa& grupo,
                                               QDate inicial, QDate final,
                                               const FaixaFolhas& folhas);

// Whether an issued range of the group's book ends at or after a folio: only then can folios
// from there overlap an issue, and the question names the folios they overlap.
bool emissaoDesde(Livro livro, const GrupoEmpresa& grupo, const FolhaLivro& folha);

// Records an issue as pending, with its owner, before its file takes its place or its job goes
// to the printer; the user and the time are the session's and the server's. Returns the row's
// id. In the same transaction, with every other writer of the group's book excluded, the log
// is read again: a pending issue that shares a folio, or an issued one not in `aceitas` (the
// issues the user agreed to issue again), refuses the record (FolhasOcupadas), so two runs
// never both record one folio whatever became of the book's lock.
qint64 registraPendente(const EmissaoLivro& emissao, const QList<qint64>& aceitas = {});
// The pending issue's file took its place, or its job went to the printer. An issue that
// another run settled as issued meanwhile stays so; false when another run discarded it.
bool concluiEmissao(qint64 id);
// The pending issue did not happen: its folios are free again.
void descartaEmissao(qint64 id);

} // namespace livros

/*
 * Issues a register as one act: it checks the destination, holds the group's book, settles pending
 * issues that earlier runs left behind and presets the continuation. It then asks about skipped
 * folios and overlaps, and writes the pages whole through WholeFile or spools them to a printer.
 * Each call to emite sets the members m_trava, m_continua and m_aceitas, and produz, reemite,
 * gravaArquivo and imprime read them during that same call. The record follows a fixed order:
 * registraPendente before the file is committed or the job is sent, and concluiEmissao after, so a
 * crash between the two leaves a pending row for the next issue to settle.
 */
#include "registers/emissor_registro.h"

#include "platform/report/pdf_output.h"
#include "platform/report/report_document.h"
#include "platform/report/whole_file.h"
#include "registers/destino_livro.h"
#include "registers/emissao_parcial.h"
#include "registers/folhas_sem_uso.h"
#include "registers/instalacao_biblioteca.h"
#include "registers/pendencias_emissao.h"
#include "registers/trava_livro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace livros {

namespace {

using platform::report::WholeFile;

// Where a file issue goes: its own file, or the file the print dialog printed to.
QString arquivoDestino(const PedidoEmissao& pedido) {
    // A print dialog that printed to a file gives its path here; a real printer gives
    // impressora.file, which is empty in that case.
    if (pedido.formato == PedidoEmissao::Formato::Impressora)
        return pedido.impressora.file;
    return pedido.arquivo;
}

// The group's book goes on after its last issue; a book never issued starts at book 1,
// folio 2 (folio 1 is its opening term).
FolhaLivro continuacaoDoLivro(Livro livro, const GrupoEmpresa& grupo) {
    // The continuation comes from the issue holding the highest folio, under the folio
    // configuration read afresh on each call.
    if (const std::optional<EmissaoLivro> ultima = ultimaEmissao(livro, grupo))
        return continuacao(*ultima, leConfiguracaoFolhas());
    return {1, 2};
}

// Undoes a pending record after a failure, which is what the user must hear of; a record that
// cannot be undone now is settled by the next issue of the book.
void descartaSemFalhar(qint64 id) {
    // Swallows any failure of the discard so that the caller can rethrow the error that actually
    // stopped the issue.
    try {
        descartaEmissao(id);
    } catch (const std::exception&) {
    }
}

} // namespace

QString avisoSemRegistro() {
    return QStringLiteral("As emissões deste livro não estão sendo registradas: o banco de dados "
                          "não tem o registro de emissões da biblioteca. Para instalá-lo: "
                          "livros-fiscais instalar BANCO.");
}

// Streams the file into the hash through addData(QIODevice*), so a large book is never held in
// memory; a file that cannot be opened or read gives an empty string.
QString sha256Arquivo(const QString& caminho) {
    QFile lido(caminho);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!lido.open(QIODevice::ReadOnly) || !hash.addData(&lido))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// Uses the same lowercase hex form as sha256Arquivo, so equal bytes give equal strings whether
// they were hashed from memory or from disk.
QString sha256Conteudo(const QByteArray& conteudo) {
    return QString::fromLatin1(
        QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
}

void EmissorRegistro::verificaDestino(const PedidoEmissao& pedido, bool registrado) const {
    // Hands over the path the pages would reach, which is empty for a real printer.
    verificaDestinoLivro(arquivoDestino(pedido), pedido.substituir, registrado);
}

bool EmissorRegistro::reemite(const std::optional<ConflitoEmissao>& conflito) {
    // Void folios are refused before the continuation shortcut below, so even a continuation stops
    // on them.
    if (conflito && conflito->anuladas)
        throw EmissaoRecusada(EmissaoRecusada::Motivo::FolhasAnuladas, conflito->pergunta);
    // A continuation's folios follow the last ones issued: issued folios among them are
    // another run's, taken since, which the log refuses when this issue is recorded. Nothing
    // to ask about them.
    if (!conflito || (m_continua && !conflito->emitidas.isEmpty()))
        return true;
    // produz clears m_aceitas before each issue, so only a Yes given for this issue lets
    // registraPendente overlap issued rows; a No leaves the list empty.
    if (!m_interlocutor.reemite(conflito->pergunta))
        return false;
    m_aceitas = conflito->emitidas;
    return true;
}

bool EmissorRegistro::pulaFolhas(const ProducaoLivro& registro, const PedidoEmissao& pedido) {
    // A printer range whose first page is 0 or below is taken as page 1, so the comparison starts
    // at the first page actually sent.
    const int primeiraPagina = pedido.formato == PedidoEmissao::Formato::Impressora
                                   ? std::max(pedido.impressora.from, 1)
                                   : 1;
    const FolhaLivro produzida = registro.folhas(1, 1).primeira;
    const FolhaLivro emitida = registro.folhas(primeiraPagina, primeiraPagina).primeira;
    const ParametrosRegistro& p = registro.parametros();
    // Compares the folio of page 1, where the book goes on, with the folio of the first page
    // issued; a range comes back only when folios would stay unused between them.
    const std::optional<FaixaFolhas> puladas = folhasPuladas(p.livro, *p.grupo, produzida, emitida);
    if (!puladas)
        return true;
    QString aviso = textoFaixas({*puladas});
    // The range text opens the sentence here, so its first letter is raised.
    aviso[0] = aviso[0].toUpper();
    // Picks the singular verb when the range is a single folio, as in "A folha 13 do livro 001
    // ficaria".
    const bool uma = puladas->primeira.livro == puladas->ultima.livro &&
                     puladas->primeira.folha == puladas->ultima.folha;
    return m_interlocutor.pulaFolhas(
        QStringLiteral("%1 %2 sem uso: o livro continua da folha %3 do livro %4 e esta emissão "
                       "começa na folha %5 do livro %6.")
            .arg(aviso, uma ? QStringLiteral("ficaria") : QStringLiteral("ficariam"),
                 QString::number(qint64(puladas->primeira.folha)),
                 formataNumeroLivro(puladas->primeira.livro),
                 QString::number(qint64(emitida.folha)), formataNumeroLivro(emitida.livro)));
}

std::optional<ResultadoEmissao> EmissorRegistro::emite(const ParametrosRegistro& parametros,
                                                       const PedidoEmissao& pedido,
                                                       const FabricaLivro& fabrica) {
    // Checked once and passed down: without the log nothing is recorded, no question is asked and
    // no continuation can be read.
    const bool registrado = registroEmissoesInstalado();
    verificaDestino(pedido, registrado);
    ParametrosRegistro p = parametros;
    std::optional<TravaLivro> trava;
    // Only an issue for a group takes the hold; it lives in `trava` until emite returns, covering
    // production and record, and m_trava points at it for that time.
    if (p.grupo) {
        trava.emplace(p.livro, *p.grupo, pedido.espera);
        if (registrado)
            acertaPendentes(p.livro, *p.grupo);
    }
    m_trava = trava ? &*trava : nullptr;
    m_continua = pedido.continuar;
    if (pedido.continuar) {
        if (!registrado)
            throw EmissaoRecusada(
                EmissaoRecusada::Motivo::SemRegistro,
                QStringLiteral("Não há de onde continuar: %1").arg(avisoSemRegistro()));
        if (p.grupo) {
            const FolhaLivro seguinte = continuacaoDoLivro(p.livro, *p.grupo);
            // The continuation replaces the typed book and folio before the factory builds the
            // pages.
            p.numeroLivro = seguinte.livro;
            p.numeroFolha = seguinte.folha;
        }
    }
    const std::unique_ptr<ProducaoLivro> registro = fabrica(p);
    return produz(*registro, pedido, registrado);
}

std::optional<ResultadoEmissao> EmissorRegistro::emite(ProducaoLivro& registro,
                                                       const PedidoEmissao& pedido) {
    const bool registrado = registroEmissoesInstalado();
    verificaDestino(pedido, registrado);
    const ParametrosRegistro& p = registro.parametros();
    // Takes the hold unconditionally, so this overload expects parameters with a group.
    const TravaLivro trava(p.livro, *p.grupo, pedido.espera);
    m_trava = &trava;
    // Here a continuation is one the window preset and the user kept.
    m_continua = pedido.continuacaoVista.has_value();
    if (registrado) {
        acertaPendentes(p.livro, *p.grupo);
        // Runs after the pending issues are settled, since settling one can change the book's last
        // issue.
        confereContinuacao(p, pedido);
    }
    return produz(registro, pedido, registrado);
}

void EmissorRegistro::acertaPendentes(Livro livro, const GrupoEmpresa& grupo) {
    // The book is held: a pending issue is one whose run ended before settling it, or one of
    // a run that lost its hold and lives on, which is left to finish.
    for (const EmissaoLivro& e : emissoesLivro(grupo, livro)) {
        if (!e.pendente)
            continue;
        // A live owner stops the whole issue with LivroOcupado, and the pending rows not yet
        // reached stay as they are.
        if (acertoPendente(e) == AcertoPendente::EmCurso)
            throw LivroOcupado(
                QStringLiteral("O %1 deste grupo de empresas está sendo emitido por outra "
                               "execução neste momento: a emissão %2 está pendente (processo %3 "
                               "na máquina %4). Tente novamente em instantes.")
                    .arg(nomeLivro(livro), descricaoEmissao(e), QString::number(e.dono.processo),
                         e.dono.maquina));
        // Once the owner's temporary file is gone, the destination alone says what happened.
        tiraTemporario(e);
        // An empty hash marks a printer issue: the spool cannot be checked, so it counts as issued
        // and the user is told to check the paper.
        if (e.sha256.isEmpty()) {
            concluiEmissao(e.id);
            m_interlocutor.avisa(
                QStringLiteral("A impressão %1 (%2) não chegou a ser confirmada: confira se "
                               "as folhas foram impressas. Ela continua registrada como emitida.")
                    .arg(descricaoEmissao(e), e.destino));
        } else if (sha256Arquivo(e.destino) == e.sha256) {
            concluiEmissao(e.id);
            m_interlocutor.avisa(QStringLiteral("A emissão %1 foi interrompida depois de "
                                                "gravar o arquivo %2, que está completo: ela foi "
                                                "registrada agora.")
                                     .arg(descricaoEmissao(e), e.destino));
        } else {
            // A destination missing or with other bytes means the commit never happened; the row
            // goes and its folios are free again.
            descartaEmissao(e.id);
            m_interlocutor.avisa(QStringLiteral("A emissão %1 foi interrompida antes de "
                                                "gravar o arquivo %2: seu registro foi descartado "
                                                "e as folhas voltam a ficar livres.")
                                     .arg(descricaoEmissao(e), e.destino));
        }
    }
}

void EmissorRegistro::confereContinuacao(const ParametrosRegistro& p,
                                         const PedidoEmissao& pedido) const {
    if (!pedido.continuacaoVista)
        return;
    const FolhaLivro agora = continuacaoDoLivro(p.livro, *p.grupo);
    // Book and folio must both match: a window that preset 003/213 when the log now goes on at
    // 003/220 is refused.
    if (agora.livro == pedido.continuacaoVista->livro &&
        agora.folha == pedido.continuacaoVista->folha)
        return;
    throw EmissaoRecusada(
        EmissaoRecusada::Motivo::ContinuacaoMudou,
        QStringLiteral("Outra emissão continuou este livro enquanto a janela "
                       "estava aberta: ele segue agora do livro %1, folha %2. "
                       "Confira o livro e a folha e imprima novamente.")
            .arg(formataNumeroLivro(agora.livro), formataNumeroLivro(agora.folha)));
}

std::optional<ResultadoEmissao>
EmissorRegistro::produz(ProducaoLivro& registro, const PedidoEmissao& pedido, bool registrado) {
    const ParametrosRegistro& p = registro.parametros();
    // A partial book is never recorded, so clearing `registrado` also skips the folio questions
    // and the record below.
    if (!registro.emissaoParcial().isEmpty()) {
        // Not the establishment's whole book: printed, and never recorded nor continued from.
        m_interlocutor.avisa(avisoEmissaoParcial(registro.emissaoParcial()));
        registrado = false;
    } else if (!registrado) {
        m_interlocutor.avisa(avisoSemRegistro());
    }
    // Without issued folios from the first one on, only the period can have been issued:
    // that is asked before any page; otherwise once the pages are counted.
    bool perguntaFolhas = false;
    // Cleared so that a Yes given for an earlier issue of the same emissor is not carried over.
    m_aceitas.clear();
    // A text file takes no folios, so it never asks about skipped folios.
    if (registrado && pedido.formato != PedidoEmissao::Formato::Texto &&
        !pulaFolhas(registro, pedido))
        return std::nullopt;
    if (registrado) {
        // When an issued range reaches the first folio, the folio question waits until the page
        // count gives the full range; otherwise no folio can overlap, and the period question is
        // asked now with page 1's folios.
        perguntaFolhas = emissaoDesde(p.livro, *p.grupo, registro.folhas(1, 1).primeira);
        if (!perguntaFolhas && pedido.formato != PedidoEmissao::Formato::Texto &&
            !reemite(conflitoEmissao(p.livro, *p.grupo, p.inicial, p.final, registro.folhas(1, 1))))
            return std::nullopt;
    }
    // Only a real printer goes through imprime; a print dialog that printed to a file is written
    // like a PDF.
    if (pedido.formato == PedidoEmissao::Formato::Impressora && pedido.impressora.file.isEmpty())
        return imprime(registro, pedido, registrado, perguntaFolhas);
    return gravaArquivo(registro, pedido, registrado, perguntaFolhas);
}

std::optional<ResultadoEmissao> EmissorRegistro::gravaArquivo(ProducaoLivro& registro,
                                                              const PedidoEmissao& pedido,
                                                              bool registrado,
                                                              bool perguntaFolhas) {
    // The absolute path is recorded, so a later run can settle the pending issue whatever its
    // working directory.
    const QString caminho = QFileInfo(arquivoDestino(pedido)).absoluteFilePath();
    // Keep refuses to overwrite an existing file at commit; Replace lets the commit take its
    // place.
    WholeFile arquivo(caminho,
                      pedido.substituir ? WholeFile::Existing::Replace : WholeFile::Existing::Keep);
    EmissaoLivro emissao;
    switch (pedido.formato) {
    case PedidoEmissao::Formato::Texto:
        registro.gravaTexto(arquivo);
        emissao = registro.emissao();
        break;
    case PedidoEmissao::Formato::Pdf:
        registro.gravaPdf(arquivo, [&registro, &pedido](int pagina) {
            if (pedido.progresso)
                pedido.progresso(pagina, registro.paginasEstimadas(pagina));
        });
        // A PDF issue covers every page, from 1 to pageCount.
        emissao = registro.emissao(1, registro.documento().pageCount());
        break;
    case PedidoEmissao::Formato::Impressora: {
        const platform::report::PrintTarget& alvo = pedido.impressora;
        // A false return from writePdfPages ends the issue empty, before anything is committed or
        // recorded.
        if (!platform::report::writePdfPages(registro.documento(), arquivo.device(),
                                             {alvo.title, alvo.resolution,
                                              QPagedPaintDevice::PdfVersion_1_4, alvo.from,
                                              alvo.to}))
            return std::nullopt;
        const int ultima = registro.documento().pageCount();
        // A `to` of 0 or past the end means the last page: from 3, to 0 on a 10-page book issues
        // pages 3 to 10.
        emissao = registro.emissao(std::max(alvo.from, 1),
                                   alvo.to == 0 || alvo.to > ultima ? ultima : alvo.to);
        break;
    }
    }
    // Finished before the question, so the page range is known and the hash taken below covers the
    // final bytes.
    arquivo.finish();
    // A No here returns before commit and before any record is made.
    if (perguntaFolhas && emissao.folhas &&
        !reemite(conflitoEmissao(emissao.livro, *registro.parametros().grupo, emissao.inicial,
                                 emissao.final, *emissao.folhas)))
        return std::nullopt;
    emissao.destino = caminho;
    emissao.sha256 = arquivo.sha256();
    if (!registrado) {
        arquivo.commit();
        return ResultadoEmissao{emissao, registro.semMovimentacao()};
    }
    const QString temporario = arquivo.temporaryPath();
    // The temporary path is stored as the owner, so another run can tell whether this run's file
    // is still on its way.
    emissao.dono = donoDestaExecucao(temporario);
    // It may throw FolhasOcupadas; nothing has been committed yet, so the destination is
    // untouched.
    emissao.id = registraPendente(emissao, m_aceitas);
    const EmissaoEmCurso emCurso(emissao.id);
    try {
        registro.registraEmissao(emissao.id);
        // The hold is confirmed just before the file takes its place.
        if (m_trava)
            m_trava->confirma();
        arquivo.commit();
    } catch (const std::exception&) {
        // A file in place whose folder did not reach the disk stays pending, for the next
        // issue to record by its hash.
        if (sha256Arquivo(caminho) == emissao.sha256)
            throw;
        // The file never arrived, so the record is dropped; a missing temporary file means another
        // run took this issue for dead and removed it.
        descartaSemFalhar(emissao.id);
        if (!QFileInfo::exists(temporario))
            throw platform::Error(
                QStringLiteral("Outra emissão deu esta por interrompida e removeu seu arquivo "
                               "temporário %1: o livro não foi gravado em %2 nem registrado.")
                    .arg(temporario, caminho));
        throw;
    }
    bool concluida = false;
    try {
        // A false return means another run discarded the row meanwhile.
        concluida = concluiEmissao(emissao.id);
    } catch (const platform::Error& erro) {
        throw platform::Error(QStringLiteral("O arquivo %1 foi gravado, mas sua emissão ficou "
                                             "pendente no registro: %2 A próxima emissão deste "
                                             "livro a confirmará.")
                                  .arg(caminho, erro.message()));
    }
    if (!concluida)
        throw platform::Error(QStringLiteral("O arquivo %1 foi gravado, mas outra emissão deu "
                                             "esta por interrompida e descartou seu registro: o "
                                             "arquivo não consta do registro de emissões.")
                                  .arg(caminho));
    // Warnings about the issued book are told only once its record is settled as issued.
    for (const QString& aviso : registro.avisosEmitido())
        m_interlocutor.avisa(aviso);
    return ResultadoEmissao{emissao, registro.semMovimentacao()};
}

std::optional<ResultadoEmissao> EmissorRegistro::imprime(ProducaoLivro& registro,
                                                         const PedidoEmissao& pedido,
                                                         bool registrado, bool perguntaFolhas) {
    const platform::report::PrintTarget& alvo = pedido.impressora;
    EmissaoLivro emissao;
    std::optional<EmissaoEmCurso> emCurso;
    // Once every page is spooled and before the job goes to the printer: the question, then
    // the pending record.
    const auto antesDeEnviar = [&]() {
        const int ultima = registro.documento().pageCount();
        emissao = registro.emissao(std::max(alvo.from, 1),
                                   alvo.to == 0 || alvo.to > ultima ? ultima : alvo.to);
        emissao.destino = alvo.printer;
        // An issue without the log gets its range and destination but no question and no record.
        if (!registrado)
            return true;
        if (perguntaFolhas &&
            !reemite(conflitoEmissao(emissao.livro, *registro.parametros().grupo, emissao.inicial,
                                     emissao.final, *emissao.folhas)))
            return false;
        // A printer has no temporary file, so the owner carries an empty one.
        emissao.dono = donoDestaExecucao({});
        emissao.id = registraPendente(emissao, m_aceitas);
        emCurso.emplace(emissao.id);
        registro.registraEmissao(emissao.id);
        if (m_trava)
            m_trava->confirma();
        return true;
    };
    bool enviado = false;
    try {
        enviado = platform::report::printDocument(registro.documento(), alvo, antesDeEnviar);
    } catch (const std::exception&) {
        // The id is nonzero only once registraPendente has returned inside the callback, so only a
        // row that was actually made is discarded.
        if (emissao.id)
            descartaSemFalhar(emissao.id);
        throw;
    }
    if (!enviado)
        return std::nullopt;
    // Concluded and warned only when a row was recorded; an issue without the log returns its
    // range with id 0.
    if (emissao.id) {
        concluiEmissao(emissao.id);
        for (const QString& aviso : registro.avisosEmitido())
            m_interlocutor.avisa(aviso);
    }
    return ResultadoEmissao{emissao, registro.semMovimentacao()};
}

} // namespace livros

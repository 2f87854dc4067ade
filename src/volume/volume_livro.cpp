/*
 * Binds the issued PDF copies of one book number into a single volume and records it.
 * confereVolume checks that book number's issues in sheet order. A gap before the first issue,
 * pending issues, overlapping issues and copies that are missing or altered each become a problem;
 * the good copies are collected. montaVolume validates the parameters, takes the book's lock and
 * refuses when any problem is found. Otherwise it writes the terms' PDF, puts the copies' pages
 * before the closing term, writes the file, and records the volume with its issues in one
 * transaction before committing the file. volumesLivro reads the records, and problemasVolumes
 * runs the check for every book number.
 */
#include "volume/volume_livro.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/whole_file.h"
#include "registers/destino_livro.h"
#include "registers/emissor_registro.h"
#include "registers/folhas_sem_uso.h"
#include "registers/identidade_livro.h"
#include "registers/instalacao_biblioteca.h"
#include "registers/termos_livro.h"
#include "registers/trava_livro.h"
#include "registers/validacao_registro.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <variant>

namespace livros {

using platform::db::Query;

namespace {

// "A emissão 12 (das folhas 2 a 7 do livro 001 ...)".
QString aEmissao(const EmissaoLivro& e) {
    return QStringLiteral("A emissão %1 (%2)").arg(QString::number(e.id), descricaoEmissao(e));
}

// The copy of an issue at its destination, when it is the file issued; else the problem.
std::variant<QByteArray, QString> copiaDe(const EmissaoLivro& e) {
    // refaz is the remedy shared by the three messages: issue the sheets again, then annul this
    // issue by its id.
    const QString refaz = QStringLiteral("emita essas folhas novamente em PDF (--reemitir) e "
                                         "anule esta emissão (emissoes --anular %1).")
                              .arg(e.id);
    // An empty hash marks an issue that went to a printer; destino then names the printer, not a
    // file.
    if (e.sha256.isEmpty())
        return QStringLiteral("%1 foi para a impressora %2 e não tem cópia em arquivo: %3")
            .arg(aEmissao(e), e.destino, refaz);
    QFile arquivo(e.destino);
    // A destination that is not a regular file, or that cannot be opened, gets the same message as
    // a missing one.
    if (!naoEArquivoComum(e.destino).isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 não tem mais a cópia em %2: devolva o arquivo emitido a esse "
                              "lugar ou %3")
            .arg(aEmissao(e), e.destino, refaz);
    QByteArray dados = arquivo.readAll();
    // The whole file is read, and its hash must match the one recorded at issue; a copy saved
    // again by another program, for example, fails here.
    if (sha256Conteudo(dados) != e.sha256)
        return QStringLiteral("%1 tem em %2 um arquivo alterado desde a emissão (o SHA-256 não "
                              "confere): devolva o arquivo emitido a esse lugar ou %3")
            .arg(aEmissao(e), e.destino, refaz);
    // The bytes returned are the ones just hashed, so what gets bound is exactly what was checked.
    return dados;
}

VolumeRegistrado volumeDaLinha(const Query& q) {
    // Fields are read by name, so the SELECT's column order does not matter here.
    const auto campo = [&q](const char* nome) { return q.field(QString::fromLatin1(nome)); };
    VolumeRegistrado v;
    v.id = campo("ID_LIVRO_VOLUME").value().toLongLong();
    // The book type and the hash are trimmed, so spaces around the stored text do not spoil the
    // type lookup or later hash comparisons.
    v.livro = livroDoTipo(campo("TIPO_LIVRO").asString().trimmed());
    v.cgc = campo("CGC").asString();
    v.ie = campo("INSCRICAO_ESTADUAL").asString();
    v.numeroLivro = campo("NUMERO_LIVRO").asFloat();
    v.paginas = campo("PAGINAS").asInteger();
    v.usuario = campo("USUARIO").asString();
    v.emitidoEm = campo("EMITIDO_EM").asDateTime();
    v.destino = campo("DESTINO").asString();
    v.sha256 = campo("SHA256").asString().trimmed();
    return v;
}

QList<qint64> emissoesDoVolume(qint64 id) {
    Query q;
    // Ordered by each issue's first book and sheet rather than by id, so the ids come back in page
    // order.
    q.setSql({"SELECT V.ID_LIVRO_EMISSAO FROM LIVRO_VOLUME_EMISSAO V",
              "  JOIN LIVRO_EMISSAO E ON E.ID_LIVRO_EMISSAO = V.ID_LIVRO_EMISSAO",
              " WHERE V.ID_LIVRO_VOLUME = :id", " ORDER BY E.LIVRO_INICIAL, E.FOLHA_INICIAL"});
    q.setParam(QStringLiteral("id"), id);
    q.open();
    QList<qint64> lista;
    for (; !q.eof(); q.next())
        lista << q.field(0).value().toLongLong();
    return lista;
}

// The written volume and its page count, terms included.
struct PdfVolume {
    QByteArray pdf;
    int paginas = 0;
};

// The pages of the copies that lie in the book, between the terms, as one PDF.
PdfVolume juntaPaginas(const QByteArray& termos, const QList<CopiaVolume>& copias,
                       double numeroLivro) {
    QPDF volume;
    // The terms' last page is the closing term: it is taken out here and added again after the
    // copies' pages.
    volume.processMemoryFile("termos", termos.constData(), size_t(termos.size()));
    QPDFPageDocumentHelper paginas(volume);
    const QPDFPageObjectHelper encerramento = paginas.getAllPages().back();
    paginas.removePage(encerramento);
    // The copies' pages are copied when the volume is written: the copies stay open until then.
    std::vector<std::unique_ptr<QPDF>> lidas;
    // Read once for every copy, because the page numbering of each copy depends on it.
    const ConfiguracaoFolhas config = leConfiguracaoFolhas();
    for (const CopiaVolume& copia : copias) {
        lidas.push_back(std::make_unique<QPDF>());
        QPDF& lida = *lidas.back();
        // A copy that qpdf cannot parse stops the whole volume, and the message names the issue
        // and the path.
        try {
            lida.processMemoryFile(qPrintable(copia.emissao.destino), copia.pdf.constData(),
                                   size_t(copia.pdf.size()));
        } catch (const std::exception& erro) {
            throw platform::Error(QStringLiteral("A cópia da emissão %1 em %2 não é um PDF que o "
                                                 "volume possa juntar: %3")
                                      .arg(QString::number(copia.emissao.id), copia.emissao.destino,
                                           QString::fromUtf8(erro.what())));
        }
        // Each copy's pages are numbered from its first sheet, and only pages whose numbering
        // falls in numeroLivro are kept. An issue that runs from book 1 into book 2, for example,
        // gives each volume only its own pages.
        const FolhaLivro& primeira = copia.emissao.folhas->primeira;
        NumeracaoFolhas numeracao(primeira.livro, primeira.folha);
        numeracao.inicia(config);
        int numero = 0;
        for (const QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(lida).getAllPages())
            if (numeracao.pagina(++numero).livro == numeroLivro)
                paginas.addPage(pagina, false);
    }
    paginas.addPage(encerramento, false);
    // Counted after the closing term is back, so the count includes the terms' pages.
    const int contadas = int(paginas.getAllPages().size());
    QPDFWriter escrita(volume);
    escrita.setOutputMemory();
    // A PDF/A-1 keeps the classic cross-reference table, and the pages are kept as issued.
    escrita.setObjectStreamMode(qpdf_o_disable);
    escrita.setStreamDataMode(qpdf_s_preserve);
    escrita.write();
    // getBuffer passes ownership of the written buffer; the unique_ptr frees it once its bytes are
    // copied out.
    const std::unique_ptr<Buffer> escrito(escrita.getBuffer());
    return {QByteArray(reinterpret_cast<const char*>(escrito->getBuffer()),
                       qsizetype(escrito->getSize())),
            contadas};
}

qint64 registraVolume(const VolumeRegistrado& v) {
    // The volume row and its link rows are written under one transaction, which is committed only
    // after the last link row.
    platform::db::Transaction transacao(platform::db::registry::find(QStringLiteral("Data_Base")));
    Query q;
    q.setSql({"INSERT INTO LIVRO_VOLUME (TIPO_LIVRO, CGC, INSCRICAO_ESTADUAL, NUMERO_LIVRO,",
              "       PAGINAS, USUARIO, EMITIDO_EM, DESTINO, SHA256)",
              "VALUES (:tipo, :cgc, :ie, :livro, :paginas, usuario_sessao(),",
              platform::db::SqlText("        ") + q.database().profile().currentTimestamp() +
                  platform::db::SqlText(", :destino, :sha256)"),
              "RETURNING ID_LIVRO_VOLUME"});
    q.setParam(QStringLiteral("tipo"), tipoLivro(v.livro));
    q.setParam(QStringLiteral("cgc"), v.cgc);
    q.setParam(QStringLiteral("ie"), v.ie);
    // The book number is stored as a 32-bit integer, so any fraction of the double is dropped,
    // e.g. 3.0 becomes 3.
    q.setParam(QStringLiteral("livro"), qint32(v.numeroLivro));
    q.setParam(QStringLiteral("paginas"), v.paginas);
    q.setParam(QStringLiteral("destino"), v.destino);
    q.setParam(QStringLiteral("sha256"), v.sha256);
    q.open();
    const qint64 id = q.field(0).value().toLongLong();
    q.close();
    // One link row per bound issue, in the order of v.emissoes.
    for (const qint64 emissao : v.emissoes) {
        Query copia;
        copia.setSql({"INSERT INTO LIVRO_VOLUME_EMISSAO (ID_LIVRO_VOLUME, ID_LIVRO_EMISSAO)",
                      "VALUES (:volume, :emissao)"});
        copia.setParam(QStringLiteral("volume"), id);
        copia.setParam(QStringLiteral("emissao"), emissao);
        copia.execSql();
    }
    transacao.commit();
    return id;
}

} // namespace

VolumeRecusado::VolumeRecusado(const QStringList& problemas)
    : Error(QStringLiteral("O volume não foi montado:\n") + problemas.join(u'\n')),
      m_problemas(problemas) {}

ConferenciaVolume confereVolume(Livro livro, const GrupoEmpresa& grupo, double numeroLivro) {
    ConferenciaVolume c;
    QList<EmissaoLivro> doLivro = emissoesLivro(grupo, livro);
    // Issues without sheets, or whose sheets do not touch this book number, are dropped before any
    // check.
    doLivro.removeIf([numeroLivro](const EmissaoLivro& e) {
        return !e.folhas || !tocaLivro(*e.folhas, numeroLivro);
    });
    // Sorted by first sheet, so the gap, overlap and last-sheet checks below walk the issues in
    // page order.
    std::sort(doLivro.begin(), doLivro.end(), [](const EmissaoLivro& a, const EmissaoLivro& b) {
        return folhaAntes(a.folhas->primeira, b.folhas->primeira);
    });
    const QString numero = formataNumeroLivro(numeroLivro);
    if (doLivro.isEmpty()) {
        c.problemas << QStringLiteral("O livro %1 do %2 deste grupo de empresas não tem folhas "
                                      "emitidas: emita-o antes de montar seu volume.")
                           .arg(numero, nomeLivro(livro));
        return c;
    }
    const ConfiguracaoFolhas config = leConfiguracaoFolhas();
    // A book's sheets start at 2. If the first issue begins at sheet 5, for example, the sheets
    // from 2 up to it are reported as missing.
    const FolhaLivro inicio{numeroLivro, 2};
    if (const std::optional<FaixaFolhas> antes =
            folhasEntre(inicio, doLivro.first().folhas->primeira, config)) {
        QString faixa = textoFaixas({*antes});
        // The range text is capitalised because it starts the sentence.
        faixa[0] = faixa[0].toUpper();
        c.problemas << QStringLiteral("%1 não constam de nenhuma emissão: o livro começa na "
                                      "folha 2; emita nelas o período que as ocupa "
                                      "(--livro %2 --folha 2).")
                           .arg(faixa, QString::number(qint64(numeroLivro)));
    }
    const EmissaoLivro* anterior = nullptr;
    for (const EmissaoLivro& e : doLivro) {
        const FolhaLivro& ultima = e.folhas->ultima;
        // This runs before the pending and annulled tests, so those issues count too. An issue
        // that runs on into a later book counts the configured numero_pagina_livro_entrada instead
        // of its own last sheet.
        c.ultimaFolha =
            std::max(c.ultimaFolha, ultima.livro > numeroLivro ? config.numero_pagina_livro_entrada
                                                               : ultima.folha);
        // A pending issue is a problem and takes no part in the overlap check or in the copies.
        if (e.pendente) {
            c.problemas << QStringLiteral("%1 está pendente: aguarde a execução que a emite "
                                          "terminar, ou emita o livro de novo, que a acerta.")
                               .arg(aEmissao(e));
            continue;
        }
        // Annulled issues are skipped without a message: they are neither copied nor compared for
        // overlap.
        if (e.anulacao)
            continue;
        // anterior is the valid issue that reaches furthest so far, so an overlap is found even
        // with an issue that is not the one just before. With sheets 2–10, then 5–6, then 8–9, the
        // issue 8–9 is compared with 2–10.
        if (anterior && sobrepoe(*anterior->folhas, *e.folhas))
            c.problemas << QStringLiteral("As folhas %1 foram emitidas duas vezes, pela emissão "
                                          "%2 e pela emissão %3: anule a que não vale "
                                          "(emissoes --anular ID --motivo TEXTO).")
                               .arg(textoFaixa(*e.folhas))
                               .arg(anterior->id)
                               .arg(e.id);
        if (!anterior || folhaAntes(anterior->folhas->ultima, e.folhas->ultima))
            anterior = &e;
        // Every valid issue's copy is checked, so one call gathers every missing or altered copy
        // instead of stopping at the first.
        const std::variant<QByteArray, QString> copia = copiaDe(e);
        if (const QString* problema = std::get_if<QString>(&copia))
            c.problemas << *problema;
        else
            c.copias << CopiaVolume{e, std::get<QByteArray>(copia)};
    }
    return c;
}

QStringList problemasVolumes(Livro livro, const GrupoEmpresa& grupo) {
    // Collects every book number touched by any issue with sheets, counting from each issue's
    // first book to its last; an issue from book 2 to book 4 adds 2, 3 and 4.
    QList<double> numeros;
    for (const EmissaoLivro& e : emissoesLivro(grupo, livro))
        if (e.folhas)
            for (double n = e.folhas->primeira.livro; n <= e.folhas->ultima.livro; ++n)
                if (!numeros.contains(n))
                    numeros << n;
    std::sort(numeros.begin(), numeros.end());
    QStringList linhas;
    // Each number gets a full confereVolume, which includes reading and hashing the copies; its
    // problems are prefixed with the book they belong to.
    for (const double n : numeros)
        for (const QString& problema : confereVolume(livro, grupo, n).problemas)
            linhas << QStringLiteral("Volume do livro %1 do %2: %3")
                          .arg(formataNumeroLivro(n), nomeLivro(livro), problema);
    return linhas;
}

VolumeRegistrado montaVolume(const ParametrosVolume& p) {
    // The parameter checks come first and throw before anything else is done.
    if (std::optional<FalhaValidacao> falha = validaNumeroLivro(p.numeroLivro))
        throw ParametrosRecusados(*falha);
    if (std::optional<FalhaValidacao> falha = validaGrupo(p.grupo))
        throw ParametrosRecusados(*falha);
    if (!volumesInstalados())
        throw VolumeRecusado({QStringLiteral("O banco de dados não tem o registro dos volumes da "
                                             "biblioteca. Para instalá-lo: livros-fiscais "
                                             "instalar BANCO.")});
    // The destination is checked up front, with p.substituir, so an unusable path fails before any
    // copy is read.
    verificaDestinoLivro(p.arquivo, p.substituir, true);
    const GrupoEmpresa& grupo = *p.grupo;
    // The lock is taken with no wait and held by trava for the rest of the call.
    const TravaLivro trava(p.livro, grupo, std::chrono::milliseconds(0));
    const ConferenciaVolume conferencia = confereVolume(p.livro, grupo, *p.numeroLivro);
    if (!conferencia.problemas.isEmpty())
        throw VolumeRecusado(conferencia.problemas);

    ParametrosTermos termos;
    termos.livro = p.livro;
    termos.grupo = grupo;
    termos.numeroLivro = p.numeroLivro;
    termos.data = p.data;
    termos.ultimaFolha = conferencia.ultimaFolha;
    // When the configured numero_pagina_livro_entrada is 0 or less, the terms also get the last
    // sheet as their sheet count.
    if (leConfiguracaoFolhas().numero_pagina_livro_entrada <= 0)
        termos.folhas = conferencia.ultimaFolha;
    QBuffer pdfTermos;
    pdfTermos.open(QIODevice::WriteOnly);
    // The terms' PDF gets this volume's identity text, and juntaPaginas writes the volume from
    // that same document.
    TermosLivro(termos).gravaPdf(
        pdfTermos, textoIdentidade({p.livro, grupo.cgc, grupo.ie, {}, {}, {}, p.numeroLivro}));
    const PdfVolume pdf = juntaPaginas(pdfTermos.data(), conferencia.copias, *p.numeroLivro);

    VolumeRegistrado v;
    v.livro = p.livro;
    v.cgc = grupo.cgc;
    v.ie = grupo.ie;
    v.numeroLivro = *p.numeroLivro;
    v.paginas = pdf.paginas;
    for (const CopiaVolume& copia : conferencia.copias)
        v.emissoes << copia.emissao.id;
    using platform::report::WholeFile;
    // WholeFile keeps or replaces an existing file, as the caller chose; its path and sha256 are
    // read after finish.
    WholeFile arquivo(QFileInfo(p.arquivo).absoluteFilePath(),
                      p.substituir ? WholeFile::Existing::Replace : WholeFile::Existing::Keep);
    arquivo.device().write(pdf.pdf);
    arquivo.finish();
    v.destino = arquivo.path();
    v.sha256 = arquivo.sha256();
    // The file is finished, the lock confirmed and the record written before the file is
    // committed, so the file is committed only once its record exists.
    trava.confirma();
    v.id = registraVolume(v);
    arquivo.commit();
    return v;
}

QList<VolumeRegistrado> volumesLivro(const std::optional<GrupoEmpresa>& grupo,
                                     std::optional<Livro> livro) {
    Query q;
    q.setSql({"SELECT ID_LIVRO_VOLUME, TIPO_LIVRO, CGC, INSCRICAO_ESTADUAL, NUMERO_LIVRO, PAGINAS,",
              "       USUARIO, EMITIDO_EM, DESTINO, SHA256", "  FROM LIVRO_VOLUME WHERE 1 = 1"});
    // Each filter is optional; WHERE 1 = 1 lets every condition be appended with AND.
    if (grupo) {
        q.addLine("   AND CGC = :cgc AND INSCRICAO_ESTADUAL = :ie");
        q.setParam(QStringLiteral("cgc"), grupo->cgc);
        q.setParam(QStringLiteral("ie"), grupo->ie);
    }
    if (livro) {
        q.addLine("   AND TIPO_LIVRO = :tipo");
        q.setParam(QStringLiteral("tipo"), tipoLivro(*livro));
    }
    q.addLine(" ORDER BY ID_LIVRO_VOLUME");
    // EMITIDO_EM is given the date-time type before open, so volumeDaLinha reads it with
    // asDateTime.
    q.setFieldType(QStringLiteral("EMITIDO_EM"), QMetaType::QDateTime);
    q.open();
    QList<VolumeRegistrado> lista;
    for (; !q.eof(); q.next())
        lista << volumeDaLinha(q);
    // The volume list is read in full and closed; then one more query per volume fetches its issue
    // ids.
    q.close();
    for (VolumeRegistrado& v : lista)
        v.emissoes = emissoesDoVolume(v.id);
    return lista;
}

} // namespace livros

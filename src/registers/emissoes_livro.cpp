/*
 * Reads and writes the LIVRO_EMISSAO log of issued books. leEmissoes turns each row into an
 * EmissaoLivro through emissaoDaLinha. Folio ranges are compared as (book, folio) pairs by
 * folhaAntes. Before production, conflitoEmissao checks a planned issue against the log.
 * registraPendente then inserts it in state 'P' under a writers' transaction and a lock on the
 * book, after checking the folios again. concluiEmissao moves it to 'E' and descartaEmissao
 * deletes it, and both act only on a row that is still pending.
 */
#include "registers/emissoes_livro.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/resource_lock.h"
#include "platform/db/transaction.h"
#include "platform/error.h"
#include "registers/trava_livro.h"

#include <algorithm>

namespace livros {

using platform::db::Query;
using platform::db::SqlText;

namespace {

// The cast truncates toward zero, so 498.0 prints as "498".
QString numeroFolha(double folha) {
    return QString::number(qint64(folha));
}

// The folios of a range as a sentence names them after its article: "folhas 498 a 502 do livro
// 003", "folha 498 do livro 003", or across two books "folha 499 do livro 003 à folha 3 do
// livro 004".
QString faixaFolhas(const FaixaFolhas& faixa) {
    const FolhaLivro& de = faixa.primeira;
    const FolhaLivro& ate = faixa.ultima;
    if (de.livro != ate.livro)
        return QStringLiteral("folha %1 à folha %2")
            .arg(textoFaixa({de, de}), textoFaixa({ate, ate}));
    return (de.folha == ate.folha ? QStringLiteral("folha ") : QStringLiteral("folhas ")) +
           textoFaixa(faixa);
}

// "As folhas 498 a 502 do livro 003 já foram emitidas", "A folha 498 do livro 003 já foi
// emitida", "Da folha 499 do livro 003 à folha 3 do livro 004, as folhas já foram emitidas".
QString textoFolhas(const FaixaFolhas& faixa) {
    if (faixa.primeira.livro != faixa.ultima.livro)
        return QStringLiteral("Da %1, as folhas já foram emitidas").arg(faixaFolhas(faixa));
    if (faixa.primeira.folha == faixa.ultima.folha)
        return QStringLiteral("A %1 já foi emitida").arg(faixaFolhas(faixa));
    return QStringLiteral("As %1 já foram emitidas").arg(faixaFolhas(faixa));
}

// Takes the later of the two starts and the earlier of the two ends. The result is a real range
// only when the two overlap, which every caller checks with sobrepoe first. For example, 498–502
// and 500–510 in the same book give 500–502.
FaixaFolhas intersecao(const FaixaFolhas& a, const FaixaFolhas& b) {
    return {folhaAntes(a.primeira, b.primeira) ? b.primeira : a.primeira,
            folhaAntes(a.ultima, b.ultima) ? a.ultima : b.ultima};
}

// folhas is set only when LIVRO_INICIAL is not NULL, and emissoesComFolhas relies on that. Any
// SITUACAO other than 'P' reads as not pending. anulacao is set only when ANULADA_EM is not NULL.
// An unknown TIPO_LIVRO makes livroDoTipo throw, which fails the whole read.
EmissaoLivro emissaoDaLinha(const Query& q) {
    const auto campo = [&q](const char* nome) { return q.field(QString::fromLatin1(nome)); };
    EmissaoLivro e;
    e.id = campo("ID_LIVRO_EMISSAO").value().toLongLong();
    e.livro = livroDoTipo(campo("TIPO_LIVRO").asString().trimmed());
    e.cgc = campo("CGC").asString();
    e.ie = campo("INSCRICAO_ESTADUAL").asString();
    e.codigo_empresa = campo("CODIGO_EMPRESA").asInteger();
    e.inicial = campo("DATA_INICIAL").asDateTime().date();
    e.final = campo("DATA_FINAL").asDateTime().date();
    if (!campo("LIVRO_INICIAL").isNull())
        e.folhas = FaixaFolhas{{campo("LIVRO_INICIAL").asFloat(), campo("FOLHA_INICIAL").asFloat()},
                               {campo("LIVRO_FINAL").asFloat(), campo("FOLHA_FINAL").asFloat()}};
    e.paginas = campo("PAGINAS").asInteger();
    e.usuario = campo("USUARIO").asString();
    e.emitidoEm = campo("EMITIDO_EM").asDateTime();
    e.destino = campo("DESTINO").asString();
    e.sha256 = campo("SHA256").asString().trimmed();
    e.pendente = campo("SITUACAO").asString().trimmed() == u"P";
    e.dono.temporario = campo("DONO_TEMPORARIO").asString();
    e.dono.maquina = campo("DONO_MAQUINA").asString();
    e.dono.processo = campo("DONO_PROCESSO").value().toLongLong();
    e.dono.sessao = campo("DONO_SESSAO").value().toLongLong();
    if (!campo("ANULADA_EM").isNull())
        e.anulacao =
            AnulacaoEmissao{campo("ANULADA_EM").asDateTime(), campo("ANULADA_POR").asString(),
                            campo("MOTIVO_ANULACAO").asString()};
    return e;
}

// The group's issues that took folios, of one book.
QList<EmissaoLivro> emissoesComFolhas(Livro livro, const GrupoEmpresa& grupo) {
    QList<EmissaoLivro> lista = emissoesLivro(grupo, livro);
    lista.removeIf([](const EmissaoLivro& e) { return !e.folhas; });
    return lista;
}

// Changes a pending issue of the log; how many rows changed.
int alteraEmissao(const platform::db::SqlText& comando, qint64 id) {
    // The appended condition restricts the change to pending rows. A concluded,
    // voided-but-not-pending or missing issue changes 0 rows.
    Query q;
    q.setSql({comando, " WHERE ID_LIVRO_EMISSAO = :id AND SITUACAO = 'P'"});
    q.setParam(QStringLiteral("id"), id);
    q.execSql();
    return q.rowsAffected();
}

// The group's issue that already holds some of the folios an issue records, when the user did
// not agree to issue those again.
std::optional<EmissaoLivro> ocupante(const EmissaoLivro& emissao, const QList<qint64>& aceitas) {
    // The group is built from CGC and IE only, because those are the two fields leEmissoes filters
    // on. An overlapping issue blocks when it is pending or voided, or when its id is not in
    // aceitas. So only a concluded, accepted issue may be overlapped.
    GrupoEmpresa grupo;
    grupo.cgc = emissao.cgc;
    grupo.ie = emissao.ie;
    for (const EmissaoLivro& e : emissoesComFolhas(emissao.livro, grupo))
        if (sobrepoe(*e.folhas, *emissao.folhas) &&
            (e.pendente || e.anulacao || !aceitas.contains(e.id)))
            return e;
    return std::nullopt;
}

} // namespace

// Returns the folio numbers of a range with the book number from formataNumeroLivro. For example,
// book 3, folios 498 to 502, gives "498 a 502 do livro " followed by that book number. A single
// folio drops the "a" part, and a range across books names the book at each end.
QString textoFaixa(const FaixaFolhas& faixa) {
    const FolhaLivro& de = faixa.primeira;
    const FolhaLivro& ate = faixa.ultima;
    if (de.livro != ate.livro)
        return QStringLiteral("%1 do livro %2 a %3 do livro %4")
            .arg(numeroFolha(de.folha), formataNumeroLivro(de.livro), numeroFolha(ate.folha),
                 formataNumeroLivro(ate.livro));
    if (de.folha == ate.folha)
        return QStringLiteral("%1 do livro %2")
            .arg(numeroFolha(de.folha), formataNumeroLivro(de.livro));
    return QStringLiteral("%1 a %2 do livro %3")
        .arg(numeroFolha(de.folha), numeroFolha(ate.folha), formataNumeroLivro(de.livro));
}

// Ranges are closed, so two ranges that share a single folio overlap. For example, 498–502 and
// 502–510 overlap at 502.
bool sobrepoe(const FaixaFolhas& a, const FaixaFolhas& b) {
    return !folhaAntes(a.ultima, b.primeira) && !folhaAntes(b.ultima, a.primeira);
}

// Both ends count: a range from book 3 to book 4 touches 3 and 4.
bool tocaLivro(const FaixaFolhas& faixa, double numeroLivro) {
    return faixa.primeira.livro <= numeroLivro && numeroLivro <= faixa.ultima.livro;
}

// Compares the book first and the folio only within the same book, so book 3 folio 600 comes
// before book 4 folio 1.
bool folhaAntes(const FolhaLivro& a, const FolhaLivro& b) {
    return a.livro < b.livro || (a.livro == b.livro && a.folha < b.folha);
}

// A void issue reads as "anulada" even while it is still pending.
QString situacaoEmissao(const EmissaoLivro& emissao) {
    if (emissao.anulacao)
        return QStringLiteral("anulada");
    return emissao.pendente ? QStringLiteral("pendente") : QStringLiteral("emitida");
}

// Apuracao, and any value outside the three cases, falls through to "A".
QString tipoLivro(Livro livro) {
    switch (livro) {
    case Livro::Entrada:
        return QStringLiteral("E");
    case Livro::Saida:
        return QStringLiteral("S");
    case Livro::Apuracao:
        break;
    }
    return QStringLiteral("A");
}

// Expects the code already trimmed, as emissaoDaLinha passes it. Each book's code is tried in turn
// against tipoLivro.
Livro livroDoTipo(const QString& tipo) {
    for (const Livro livro : {Livro::Entrada, Livro::Saida, Livro::Apuracao})
        if (tipoLivro(livro) == tipo)
            return livro;
    throw platform::Error(
        QStringLiteral("O registro de emissões tem um livro de tipo desconhecido: '%1'.")
            .arg(tipo));
}

namespace {

// The log's issues of a group's book, of every book, of every group or of one row, in the order
// they were recorded.
QList<EmissaoLivro> leEmissoes(const std::optional<GrupoEmpresa>& grupo, std::optional<Livro> livro,
                               std::optional<qint64> id) {
    // "WHERE 1 = 1" lets each optional filter be appended as an AND line. The field types set
    // below make the date columns read as QDate and QDateTime.
    Query q;
    q.setSql({"SELECT ID_LIVRO_EMISSAO, TIPO_LIVRO, CGC, INSCRICAO_ESTADUAL, CODIGO_EMPRESA, "
              "DATA_INICIAL,",
              "       DATA_FINAL, LIVRO_INICIAL, FOLHA_INICIAL, LIVRO_FINAL, FOLHA_FINAL,",
              "       PAGINAS, USUARIO, EMITIDO_EM, DESTINO, SHA256, SITUACAO,",
              "       DONO_TEMPORARIO, DONO_MAQUINA, DONO_PROCESSO, DONO_SESSAO,",
              "       ANULADA_EM, ANULADA_POR, MOTIVO_ANULACAO", "  FROM LIVRO_EMISSAO",
              " WHERE 1 = 1"});
    if (grupo) {
        q.addLine("   AND CGC = :cgc AND INSCRICAO_ESTADUAL = :ie");
        q.setParam(QStringLiteral("cgc"), grupo->cgc);
        q.setParam(QStringLiteral("ie"), grupo->ie);
    }
    if (livro) {
        q.addLine("   AND TIPO_LIVRO = :tipo");
        q.setParam(QStringLiteral("tipo"), tipoLivro(*livro));
    }
    if (id) {
        q.addLine("   AND ID_LIVRO_EMISSAO = :id");
        q.setParam(QStringLiteral("id"), *id);
    }
    q.addLine(" ORDER BY ID_LIVRO_EMISSAO");
    q.setFieldType(QStringLiteral("DATA_INICIAL"), QMetaType::QDate);
    q.setFieldType(QStringLiteral("DATA_FINAL"), QMetaType::QDate);
    q.setFieldType(QStringLiteral("EMITIDO_EM"), QMetaType::QDateTime);
    q.setFieldType(QStringLiteral("ANULADA_EM"), QMetaType::QDateTime);
    q.open();
    QList<EmissaoLivro> lista;
    for (; !q.eof(); q.next())
        lista.append(emissaoDaLinha(q));
    return lista;
}

} // namespace

QList<EmissaoLivro> emissoesLivro(const std::optional<GrupoEmpresa>& grupo,
                                  std::optional<Livro> livro) {
    return leEmissoes(grupo, livro, std::nullopt);
}

std::optional<EmissaoLivro> emissaoRegistrada(qint64 id) {
    // Filters on the id alone and returns the first row read, if any.
    const QList<EmissaoLivro> lista = leEmissoes(std::nullopt, std::nullopt, id);
    if (lista.isEmpty())
        return std::nullopt;
    return lista.first();
}

std::optional<EmissaoLivro> ultimaEmissao(Livro livro, const GrupoEmpresa& grupo) {
    // The issue whose last folio comes furthest, pending and void ones included. max_element keeps
    // the first of equal maxima, which is the one recorded earliest.
    const QList<EmissaoLivro> lista = emissoesComFolhas(livro, grupo);
    const auto ultima = std::max_element(lista.begin(), lista.end(),
                                         [](const EmissaoLivro& a, const EmissaoLivro& b) {
                                             return folhaAntes(a.folhas->ultima, b.folhas->ultima);
                                         });
    if (ultima == lista.end())
        return std::nullopt;
    return *ultima;
}

// emissao.folhas must be set, because it is dereferenced without a check. The results of
// ultimaEmissao always have it.
FolhaLivro continuacao(const EmissaoLivro& emissao, const ConfiguracaoFolhas& config) {
    // The page after the last one, numbered as a production from the last folio would.
    NumeracaoFolhas folhas(emissao.folhas->ultima.livro, emissao.folhas->ultima.folha);
    folhas.inicia(config);
    folhas.pagina(1);
    return folhas.pagina(2);
}

QString textoContinuacao(const EmissaoLivro& emissao, const QString& modelo) {
    // modelo receives the last book as %1, the last folio as %2 and the issue date as %3. folhas
    // must be set.
    return QString(modelo).arg(numeroFolha(emissao.folhas->ultima.livro),
                               numeroFolha(emissao.folhas->ultima.folha),
                               dataTexto(emissao.emitidoEm.date()));
}

QString descricaoEmissao(const EmissaoLivro& e) {
    // The article is "das" only for several folios in one book. One folio, or a range across
    // books, takes "da". An issue without folios starts with just "do".
    QString folhas = QStringLiteral("do ");
    if (e.folhas)
        folhas = QStringLiteral("%1 %2 do ")
                     .arg(e.folhas->primeira.livro == e.folhas->ultima.livro &&
                                  e.folhas->primeira.folha != e.folhas->ultima.folha
                              ? QStringLiteral("das")
                              : QStringLiteral("da"),
                          faixaFolhas(*e.folhas));
    return QStringLiteral("%1%2 de %3 a %4, em %5 por %6")
        .arg(folhas, nomeLivro(e.livro), dataTexto(e.inicial), dataTexto(e.final),
             e.emitidoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm")), e.usuario);
}

// Runs three passes in this order. First, overlap with a void issue is a refusal, marked by true
// in the last field. Second, any folio overlap gives a question. Third, only when no folios
// overlap, an overlapping period gives a question. Dates compare as closed ranges, so two periods
// sharing one day conflict.
std::optional<ConflitoEmissao> conflitoEmissao(Livro livro, const GrupoEmpresa& grupo,
                                               QDate inicial, QDate final,
                                               const FaixaFolhas& folhas) {
    const QList<EmissaoLivro> lista = emissoesComFolhas(livro, grupo);
    std::optional<ConflitoEmissao> conflito;
    // A void issue's folios stay used: nothing may be issued over them.
    for (const EmissaoLivro& e : lista)
        if (e.anulacao && sobrepoe(*e.folhas, folhas))
            return ConflitoEmissao{
                QStringLiteral("%1 na emissão anulada em %2 (%3, %4 a %5; motivo: %6). Folhas de "
                               "uma emissão anulada não voltam a ser usadas: escolha outras "
                               "folhas.")
                    .arg(textoFolhas(intersecao(*e.folhas, folhas)),
                         dataTexto(e.anulacao->em.date()), nomeLivro(livro), dataTexto(e.inicial),
                         dataTexto(e.final), e.anulacao->motivo),
                {},
                true};
    // The message names the first overlapping issue, but every overlapping concluded issue's id is
    // collected. A pending one is left out, so ocupante still treats it as blocking.
    for (const EmissaoLivro& e : lista) {
        if (!sobrepoe(*e.folhas, folhas))
            continue;
        if (!conflito)
            conflito = ConflitoEmissao{QStringLiteral("%1 em %2 (%3, %4 a %5). Emitir novamente?")
                                           .arg(textoFolhas(intersecao(*e.folhas, folhas)),
                                                dataTexto(e.emitidoEm.date()), nomeLivro(livro),
                                                dataTexto(e.inicial), dataTexto(e.final)),
                                       {},
                                       false};
        if (!e.pendente)
            conflito->emitidas << e.id;
    }
    if (conflito)
        return conflito;
    // The message shows the folios and the first book of the earlier issue, even when that issue
    // spans two books.
    for (const EmissaoLivro& e : lista)
        if (e.inicial <= final && inicial <= e.final)
            return ConflitoEmissao{
                QStringLiteral("O período de %1 a %2 já foi emitido em %3 (%4, folhas %5 a %6 "
                               "do livro %7). Emitir novamente?")
                    .arg(dataTexto(e.inicial), dataTexto(e.final), dataTexto(e.emitidoEm.date()),
                         nomeLivro(livro), numeroFolha(e.folhas->primeira.folha),
                         numeroFolha(e.folhas->ultima.folha),
                         formataNumeroLivro(e.folhas->primeira.livro)),
                {},
                false};
    return std::nullopt;
}

// True when any issue ends at or after this folio, pending and void issues included.
bool emissaoDesde(Livro livro, const GrupoEmpresa& grupo, const FolhaLivro& folha) {
    const QList<EmissaoLivro> lista = emissoesComFolhas(livro, grupo);
    return std::any_of(lista.begin(), lista.end(), [&folha](const EmissaoLivro& e) {
        return !folhaAntes(e.folhas->ultima, folha);
    });
}

qint64 registraPendente(const EmissaoLivro& emissao, const QList<qint64>& aceitas) {
    Query q;
    // Writers are excluded and the book's resource is locked before ocupante reads. An issue
    // recorded between conflitoEmissao and this call is therefore seen here, and two issues of one
    // book cannot both pass this check.
    platform::db::Transaction transacao(q.database(),
                                        platform::db::Transaction::Exclusion::Writers);
    platform::db::lockForTransaction(q.database().connection(),
                                     recursoLivro(emissao.livro, emissao.cgc, emissao.ie));
    // The throw comes before the INSERT, so this call inserts nothing.
    if (emissao.folhas)
        if (const std::optional<EmissaoLivro> outra = ocupante(emissao, aceitas))
            throw FolhasOcupadas(
                QStringLiteral("Outra emissão tomou folhas deste livro enquanto esta era "
                               "produzida: a emissão %1, %2. Nada foi gravado em %3 nem "
                               "registrado; emita novamente.")
                    .arg(descricaoEmissao(*outra),
                         outra->pendente ? QStringLiteral("pendente") : QStringLiteral("emitida"),
                         emissao.destino));
    // USUARIO comes from usuario_sessao() and EMITIDO_EM from the engine's current timestamp, so
    // emissao.usuario and emissao.emitidoEm are not written. RETURNING hands back the new id,
    // which is read through open().
    q.setSql({"INSERT INTO LIVRO_EMISSAO (TIPO_LIVRO, CGC, INSCRICAO_ESTADUAL, CODIGO_EMPRESA,",
              "       DATA_INICIAL, DATA_FINAL, LIVRO_INICIAL, FOLHA_INICIAL, LIVRO_FINAL,",
              "       FOLHA_FINAL, PAGINAS, USUARIO, EMITIDO_EM, DESTINO, SHA256, SITUACAO,",
              "       DONO_TEMPORARIO, DONO_MAQUINA, DONO_PROCESSO, DONO_SESSAO)",
              "VALUES (:tipo, :cgc, :ie, :empresa, :inicial, :final, :livro_inicial,",
              "        :folha_inicial, :livro_final, :folha_final, :paginas, usuario_sessao(),",
              SqlText("        ") + q.database().profile().currentTimestamp() +
                  SqlText(", :destino, :sha256, 'P',"),
              "        :temporario, :maquina, :processo, :sessao)", "RETURNING ID_LIVRO_EMISSAO"});
    // Gives a NULL integer when there are no folios. Otherwise the double is truncated to qint32.
    const auto inteiro = [&emissao](double FolhaLivro::*campo, bool ultima) {
        if (!emissao.folhas)
            return QVariant(QMetaType(QMetaType::Int));
        return QVariant(
            qint32((ultima ? emissao.folhas->ultima : emissao.folhas->primeira).*campo));
    };
    q.setParam(QStringLiteral("tipo"), tipoLivro(emissao.livro));
    q.setParam(QStringLiteral("cgc"), emissao.cgc);
    q.setParam(QStringLiteral("ie"), emissao.ie);
    q.setParam(QStringLiteral("empresa"), emissao.codigo_empresa);
    q.setParam(QStringLiteral("inicial"), emissao.inicial);
    q.setParam(QStringLiteral("final"), emissao.final);
    q.setParam(QStringLiteral("livro_inicial"), inteiro(&FolhaLivro::livro, false));
    q.setParam(QStringLiteral("folha_inicial"), inteiro(&FolhaLivro::folha, false));
    q.setParam(QStringLiteral("livro_final"), inteiro(&FolhaLivro::livro, true));
    q.setParam(QStringLiteral("folha_final"), inteiro(&FolhaLivro::folha, true));
    q.setParam(QStringLiteral("paginas"), emissao.paginas);
    q.setParam(QStringLiteral("destino"), emissao.destino);
    q.setParam(QStringLiteral("sha256"), emissao.sha256.isEmpty()
                                             ? QVariant(QMetaType(QMetaType::QString))
                                             : QVariant(emissao.sha256));
    // Empty text and zero numbers are stored as NULL rather than as "" or 0.
    const auto texto = [](const QString& valor) {
        return valor.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(valor);
    };
    const auto numero = [](qint64 valor) {
        return valor ? QVariant(valor) : QVariant(QMetaType(QMetaType::LongLong));
    };
    q.setParam(QStringLiteral("temporario"), texto(emissao.dono.temporario));
    q.setParam(QStringLiteral("maquina"), texto(emissao.dono.maquina));
    q.setParam(QStringLiteral("processo"), numero(emissao.dono.processo));
    q.setParam(QStringLiteral("sessao"), numero(emissao.dono.sessao));
    q.open();
    const qint64 id = q.field(0).value().toLongLong();
    q.close();
    // Committed only after the id is read, so a failure before this point leaves the insert
    // uncommitted.
    transacao.commit();
    return id;
}

// When no pending row changed, the result says whether the row still exists. A second call after
// success returns true, while a row already discarded returns false.
bool concluiEmissao(qint64 id) {
    if (alteraEmissao("UPDATE LIVRO_EMISSAO SET SITUACAO = 'E'", id) == 1)
        return true;
    Query q;
    q.setSql({"SELECT COUNT(*) FROM LIVRO_EMISSAO WHERE ID_LIVRO_EMISSAO = :id"});
    q.setParam(QStringLiteral("id"), id);
    q.open();
    return q.field(0).asInteger() > 0;
}

// Deletes only a pending row. A concluded issue is never removed by this call.
void descartaEmissao(qint64 id) {
    alteraEmissao("DELETE FROM LIVRO_EMISSAO", id);
}

QString dataTexto(const QDate& dia) {
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace livros

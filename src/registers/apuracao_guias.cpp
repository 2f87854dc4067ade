/*
 * Validates, lists, inserts and deletes the payment guides of a company group's monthly ICMS
 * assessment in LIVRO_APURACAO_GUIA. Every statement filters on :cgc, :ie and :mes, which
 * grupoEMes fills from the group and month before the query runs. incluiGuia runs validaGuia first
 * and throws its failure as ParametrosRecusados, so a guide that fails the checks is never
 * written. Amounts pass through cents both when written and when read back.
 */
#include "registers/apuracao_guias.h"

#include "platform/db/query.h"
#include "registers/apuracao_ajustes.h"
#include "registers/apuracao_valores.h"

#include <cmath>

namespace livros {

using platform::db::Query;

namespace {

// Pairs a message with the name of the window control it concerns; the message is read as UTF-8
// for its accented letters, the control name as Latin-1.
FalhaValidacao falha(const char* mensagem, const char* controle) {
    return {QString::fromUtf8(mensagem), QString::fromLatin1(controle)};
}

} // namespace

std::optional<FalhaValidacao> validaGuia(const GuiaRecolhimento& g) {
    // Both limits are checked on the trimmed text, the same text incluiGuia stores, so surrounding
    // spaces neither fill the field nor push it past 60 characters.
    if (g.numero.trimmed().isEmpty())
        return falha("Número da guia deve ser informado.", "edtGuiaNumero");
    if (g.numero.trimmed().size() > 60)
        return falha("Número da guia deve ter no máximo 60 caracteres.", "edtGuiaNumero");
    if (!g.vencimento.isValid())
        return falha("Vencimento da guia deve ser informado.", "edtGuiaVencimento");
    // isfinite rejects NaN and infinities before rounding; an amount that rounds to zero cents,
    // such as 0.004, is refused like zero itself.
    if (!std::isfinite(g.valor) || centavos(g.valor) <= 0)
        return falha("Valor da guia deve ser maior que zero.", "NumGuiaValor");
    if (g.orgao.trimmed().isEmpty())
        return falha("Órgão arrecadador da guia deve ser informado.", "edtGuiaOrgao");
    if (g.orgao.trimmed().size() > 100)
        return falha("Órgão arrecadador da guia deve ter no máximo 100 caracteres.",
                     "edtGuiaOrgao");
    return std::nullopt;
}

QList<GuiaRecolhimento> guiasApuracao(const GrupoEmpresa& grupo, QDate mes) {
    Query q;
    q.setSql({"SELECT ID_LIVRO_APURACAO_GUIA, NUMERO, VENCIMENTO, VALOR, ORGAO",
              "  FROM LIVRO_APURACAO_GUIA",
              " WHERE CGC = :cgc AND INSCRICAO_ESTADUAL = :ie AND MES = :mes",
              " ORDER BY VENCIMENTO, ID_LIVRO_APURACAO_GUIA"});
    grupoEMes(q, grupo, mes);
    // Typing the column as a date makes value().toDate() below yield the due date.
    q.setFieldType(QStringLiteral("VENCIMENTO"), QMetaType::QDate);
    QList<GuiaRecolhimento> guias;
    // Fields are read by position, following the SELECT list; the amount goes to cents and back,
    // so it carries at most two decimals.
    for (q.open(); !q.eof(); q.next())
        guias.append({q.field(0).value().toLongLong(), q.field(1).asString(),
                      q.field(2).value().toDate(), reais(centavos(q.field(3).value())),
                      q.field(4).asString()});
    return guias;
}

qint64 incluiGuia(const GrupoEmpresa& grupo, QDate mes, const GuiaRecolhimento& guia) {
    if (std::optional<FalhaValidacao> f = validaGuia(guia))
        throw ParametrosRecusados(*f);
    Query q;
    // RETURNING makes the insert yield a row, which is why the query is opened rather than
    // executed and the new id read as its first field.
    q.setSql({"INSERT INTO LIVRO_APURACAO_GUIA (CGC, INSCRICAO_ESTADUAL, MES, NUMERO, VENCIMENTO,",
              "       VALOR, ORGAO)",
              "VALUES (:cgc, :ie, :mes, :numero, :vencimento, :valor, :orgao)",
              "RETURNING ID_LIVRO_APURACAO_GUIA"});
    grupoEMes(q, grupo, mes);
    q.setParam(QStringLiteral("numero"), guia.numero.trimmed());
    q.setParam(QStringLiteral("vencimento"), guia.vencimento);
    q.setParam(QStringLiteral("valor"), reais(centavos(guia.valor)));
    q.setParam(QStringLiteral("orgao"), guia.orgao.trimmed());
    q.open();
    return q.field(0).value().toLongLong();
}

void excluiGuia(const GrupoEmpresa& grupo, QDate mes, qint64 id) {
    Query q;
    q.setSql({"DELETE FROM LIVRO_APURACAO_GUIA", " WHERE ID_LIVRO_APURACAO_GUIA = :id",
              "   AND CGC = :cgc AND INSCRICAO_ESTADUAL = :ie AND MES = :mes"});
    grupoEMes(q, grupo, mes);
    q.setParam(QStringLiteral("id"), id);
    q.execSql();
    // No row affected means the id does not exist or belongs to another group or month; both cases
    // are refused alike, with no control to focus.
    if (q.rowsAffected() == 0)
        throw ParametrosRecusados(
            {QStringLiteral("A guia %1 não é deste grupo de empresas e mês.").arg(id), QString()});
}

} // namespace livros

/*
 * Reads, validates and writes a company group's monthly ICMS assessment adjustments in
 * LIVRO_APURACAO_AJUSTE. Every statement is scoped to the group's CGC and state registration and
 * to the month's first day, all bound through grupoEMes. Inclusion and change first pass through
 * validaAjuste, then store the amount rounded to cents, the description trimmed and an empty code
 * as null. Change and deletion check the affected row count, so an id outside the group and month
 * is refused instead of being silently ignored.
 */
#include "registers/apuracao_ajustes.h"

#include "platform/db/query.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace livros {

using platform::db::Query;

namespace {

// Rounds to two decimals half away from zero: 0.126 becomes 12.6, then 13, then 0.13. Validation
// and storage both use it, so the stored amount is the one that was checked.
double emCentavos(double valor) {
    return std::round(valor * 100.0) / 100.0;
}

// A count of zero means no row has this id together with this group and month. The second member
// is empty, so no field is named for focus.
void confereAlterado(const Query& q, qint64 id) {
    if (q.rowsAffected() == 0)
        throw ParametrosRecusados(
            {QStringLiteral("O ajuste %1 não é deste grupo de empresas e mês.").arg(id),
             QString()});
}

// Binds :codigo, null when none was given.
void codigoDe(Query& q, const AjusteApuracao& ajuste) {
    // Trimmed and upper-cased the same way validaAjuste checks it, so the code stored is the code
    // validated. An empty code binds a null variant of type QString.
    const QString codigo = ajuste.codigo.trimmed().toUpper();
    q.setParam(QStringLiteral("codigo"),
               codigo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(codigo));
}

} // namespace

// Any day maps to day 1 of its month, so the 17th and the 30th key the same month.
QDate primeiroDiaDoMes(QDate dia) {
    return QDate(dia.year(), dia.month(), 1);
}

// The month is normalised here, so callers may pass any day of it.
void grupoEMes(Query& q, const GrupoEmpresa& grupo, QDate mes) {
    q.setParam(QStringLiteral("cgc"), grupo.cgc);
    q.setParam(QStringLiteral("ie"), grupo.ie);
    q.setParam(QStringLiteral("mes"), primeiroDiaDoMes(mes));
}

// Built once on the first call. Its codes are the five that validaAjuste accepts.
const QList<ItemAjuste>& itensAjuste() {
    static const QList<ItemAjuste> itens = {
        {QStringLiteral("002"), QStringLiteral("Outros débitos")},
        {QStringLiteral("003"), QStringLiteral("Estornos de créditos")},
        {QStringLiteral("006"), QStringLiteral("Outros créditos")},
        {QStringLiteral("007"), QStringLiteral("Estornos de débitos")},
        {QStringLiteral("012"), QStringLiteral("Deduções")}};
    return itens;
}

QString descricaoComCodigo(const AjusteApuracao& a) {
    return a.codigo.isEmpty() ? a.descricao : a.codigo + QStringLiteral(" - ") + a.descricao;
}

// The list order here matches itensAjuste and gives the kind digit through the item's index.
QString formaCodigoAjuste(const QString& uf, const QString& item) {
    static const QStringList itens = {QStringLiteral("002"), QStringLiteral("003"),
                                      QStringLiteral("006"), QStringLiteral("007"),
                                      QStringLiteral("012")};
    // For uf "ms" and item "006" (index 2), the result is "MS" + "02" = "MS02", a four-character
    // prefix when the state has two letters.
    return uf.toUpper() + QStringLiteral("0%1").arg(itens.indexOf(item));
}

// Checks run in order and the first failure is returned, so only one message and one field come
// back at a time.
std::optional<FalhaValidacao> validaAjuste(const AjusteApuracao& a, const QString& uf) {
    const bool itemValido = std::any_of(itensAjuste().begin(), itensAjuste().end(),
                                        [&a](const ItemAjuste& i) { return i.codigo == a.item; });
    if (!itemValido)
        return FalhaValidacao{QStringLiteral("Item do ajuste deve ser 002, 003, 006, 007 ou 012."),
                              QStringLiteral("cbItem")};
    // Blank descriptions and the 200-character limit are both measured on the trimmed text, which
    // is what gets stored.
    if (a.descricao.trimmed().isEmpty())
        return FalhaValidacao{QStringLiteral("Descrição do ajuste deve ser informada."),
                              QStringLiteral("edtDescricao")};
    if (a.descricao.trimmed().size() > 200)
        return FalhaValidacao{
            QStringLiteral("Descrição do ajuste deve ter no máximo 200 caracteres."),
            QStringLiteral("edtDescricao")};
    // NaN and infinities are refused before rounding. The comparison uses the rounded value, so
    // 0.004 counts as zero and is refused.
    if (!std::isfinite(a.valor) || emCentavos(a.valor) <= 0)
        return FalhaValidacao{QStringLiteral("Valor do ajuste deve ser maior que zero: uma "
                                             "redução entra como ajuste do item oposto."),
                              QStringLiteral("NumValor")};
    const QString forma = formaCodigoAjuste(uf, a.item);
    static const QRegularExpression digitos(QStringLiteral("^\\d{4}$"));
    const QString codigo = a.codigo.trimmed().toUpper();
    // A non-empty code must be 8 characters, start with the prefix, and have four digits from
    // position 4. For state MS and item 006, "ms020001" passes after upper-casing, while
    // "MS030001" fails the prefix.
    if (!codigo.isEmpty() && (codigo.size() != 8 || !codigo.startsWith(forma) ||
                              !digitos.match(codigo.mid(4)).hasMatch()))
        return FalhaValidacao{QStringLiteral("Código do ajuste \"%1\" inválido: para o item %2 "
                                             "deste grupo ele tem 8 caracteres, %3 e quatro "
                                             "dígitos (como %3%4).")
                                  .arg(a.codigo.trimmed(), a.item, forma, QStringLiteral("0001")),
                              QStringLiteral("edtCodigo")};
    return std::nullopt;
}

// Fields are read by position in SELECT order. Item and code are trimmed on reading, and the
// amount is rounded to cents.
QList<AjusteApuracao> ajustesApuracao(const GrupoEmpresa& grupo, QDate mes) {
    Query q;
    q.setSql({"SELECT ID_LIVRO_APURACAO_AJUSTE, ITEM, DESCRICAO, VALOR, CODIGO",
              "  FROM LIVRO_APURACAO_AJUSTE",
              " WHERE CGC = :cgc AND INSCRICAO_ESTADUAL = :ie AND MES = :mes",
              " ORDER BY ITEM, ID_LIVRO_APURACAO_AJUSTE"});
    grupoEMes(q, grupo, mes);
    QList<AjusteApuracao> ajustes;
    for (q.open(); !q.eof(); q.next())
        ajustes.append({q.field(0).value().toLongLong(), q.field(1).asString().trimmed(),
                        q.field(2).asString(), emCentavos(q.field(3).asFloat()),
                        q.field(4).asString().trimmed()});
    return ajustes;
}

// Validation runs before any statement, so a refused adjustment never reaches the table. RETURNING
// hands back the new id as the first field of the opened query.
qint64 incluiAjuste(const GrupoEmpresa& grupo, QDate mes, const AjusteApuracao& ajuste) {
    if (std::optional<FalhaValidacao> falha = validaAjuste(ajuste, grupo.uf))
        throw ParametrosRecusados(*falha);
    Query q;
    q.setSql({"INSERT INTO LIVRO_APURACAO_AJUSTE (CGC, INSCRICAO_ESTADUAL, MES, ITEM, DESCRICAO,",
              "       VALOR, CODIGO)",
              "VALUES (:cgc, :ie, :mes, :item, :descricao, :valor, :codigo)",
              "RETURNING ID_LIVRO_APURACAO_AJUSTE"});
    grupoEMes(q, grupo, mes);
    q.setParam(QStringLiteral("item"), ajuste.item);
    q.setParam(QStringLiteral("descricao"), ajuste.descricao.trimmed());
    q.setParam(QStringLiteral("valor"), emCentavos(ajuste.valor));
    codigoDe(q, ajuste);
    q.open();
    return q.field(0).value().toLongLong();
}

// The WHERE clause requires the group and month along with the id. confereAlterado refuses the
// call when that combination matches no row.
void alteraAjuste(const GrupoEmpresa& grupo, QDate mes, const AjusteApuracao& ajuste) {
    if (std::optional<FalhaValidacao> falha = validaAjuste(ajuste, grupo.uf))
        throw ParametrosRecusados(*falha);
    Query q;
    q.setSql({"UPDATE LIVRO_APURACAO_AJUSTE",
              "   SET ITEM = :item, DESCRICAO = :descricao, VALOR = :valor, CODIGO = :codigo",
              " WHERE ID_LIVRO_APURACAO_AJUSTE = :id",
              "   AND CGC = :cgc AND INSCRICAO_ESTADUAL = :ie AND MES = :mes"});
    grupoEMes(q, grupo, mes);
    q.setParam(QStringLiteral("id"), ajuste.id);
    q.setParam(QStringLiteral("item"), ajuste.item);
    q.setParam(QStringLiteral("descricao"), ajuste.descricao.trimmed());
    q.setParam(QStringLiteral("valor"), emCentavos(ajuste.valor));
    codigoDe(q, ajuste);
    q.execSql();
    confereAlterado(q, ajuste.id);
}

// Deletion is scoped the same way as alteraAjuste. There is nothing to validate, since only the id
// is given.
void excluiAjuste(const GrupoEmpresa& grupo, QDate mes, qint64 id) {
    Query q;
    q.setSql({"DELETE FROM LIVRO_APURACAO_AJUSTE", " WHERE ID_LIVRO_APURACAO_AJUSTE = :id",
              "   AND CGC = :cgc AND INSCRICAO_ESTADUAL = :ie AND MES = :mes"});
    grupoEMes(q, grupo, mes);
    q.setParam(QStringLiteral("id"), id);
    q.execSql();
    confereAlterado(q, id);
}

} // namespace livros

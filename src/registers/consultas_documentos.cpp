/*
 * Builds the SQL text shared by every book's register: a CHAVES table numbering documents and
 * voided ranges in register order, the tax lines read through it, one document's lines, and the
 * totals. A book's Documentos supplies the view, order, filters, sums and range sources. Documents
 * carry their ID_NOTA_FISCAL with null range keys; ranges carry 0 there and their own source's
 * key, so one union holds both.
 */
#include "registers/consultas_documentos.h"

#include "platform/db/engine_profile.h"
#include "registers/consultas_registro.h"
#include "registers/filtro_documentos.h"

namespace livros {

using platform::db::EngineProfile;
using platform::db::SqlLines;
using platform::db::SqlText;

namespace {

// The pieces one after the other, `separador` between two: "a, b, c" by default.
SqlText lista(const QList<SqlText>& pecas, const SqlText& separador = ", ") {
    // Empty when there are no pieces; the separator goes only between two pieces.
    SqlText texto = "";
    for (qsizetype i = 0; i < pecas.size(); ++i)
        texto = i == 0 ? pecas[i] : texto + separador + pecas[i];
    return texto;
}

// The day a range was created, its date in the register.
SqlText diaFaixa(const EngineProfile& engine) {
    return engine.truncateDate("I.DATA_CRIACAO");
}

// CHAVES: the register's documents and ranges in its order, numbered one by one; what the
// tax lines are merged by.
SqlLines tabelaChaves(const Documentos& d, const EngineProfile& engine) {
    QList<SqlText> colunas{"R.ID_NOTA_FISCAL"};
    for (const FonteFaixas& fonte : d.faixas)
        colunas.append(SqlText("R.") + fonte.chave);
    // Document rows and range rows match column for column: ID, one key per source, date, number
    // and UF. A range puts its creation day and first number in the date and number columns, so
    // d.ordem sorts both together.
    SqlLines chaves{"WITH CHAVES AS (",
                    SqlText("SELECT ROW_NUMBER() OVER (") + d.ordem + SqlText(") AS SEQ,"),
                    SqlText("       ") + lista(colunas),
                    SqlText("  FROM (SELECT NFE.ID_NOTA_FISCAL, ") + semFaixa(d) + SqlText(","),
                    SqlText("               NFE.") + d.colunaData + SqlText(", ") + d.numero +
                        SqlText(" AS DOCUMENTO_NUMERO, NFE.UF")};
    chaves += d.linhas();
    chaves.append(SqlText(" GROUP BY NFE.ID_NOTA_FISCAL, NFE.") + d.colunaData + SqlText(", ") +
                  d.numero + SqlText(", NFE.UF"));
    chaves += faixasRegistro(d, engine, [&](const FonteFaixas&, qsizetype fonte) {
        return chavesFaixa(d, fonte) + SqlText(", ") + diaFaixa(engine) +
               SqlText(", I.NUMERO_INICIAL, E.UF");
    });
    // Closes the derived table R, then the WITH clause.
    chaves.append(") R)");
    return chaves;
}

} // namespace

QStringList chavesDocumento(const Documentos& d) {
    QStringList chaves{QStringLiteral("ID_NOTA_FISCAL")};
    for (const FonteFaixas& fonte : d.faixas)
        chaves.append(fonte.chave.toString());
    return chaves;
}

SqlText semFaixa(const Documentos& d) {
    QList<SqlText> nulos;
    for (const FonteFaixas& fonte : d.faixas)
        nulos.append(SqlText("CAST(NULL AS INTEGER) AS ") + fonte.chave);
    return lista(nulos);
}

SqlText chavesFaixa(const Documentos& d, qsizetype fonte) {
    QList<SqlText> chaves{"0"};
    for (qsizetype i = 0; i < d.faixas.size(); ++i)
        chaves.append(i == fonte ? SqlText("I.") + d.faixas[i].chave : SqlText("NULL"));
    return lista(chaves);
}

SqlText numerosFaixa() {
    // Example: 10 to 10 prints "10", and 10 to 15 prints "10 a 15".
    return "CASE WHEN I.NUMERO_INICIAL = I.NUMERO_FINAL"
           "     THEN CAST(I.NUMERO_INICIAL AS VARCHAR(20))"
           "     ELSE CAST(I.NUMERO_INICIAL AS VARCHAR(20)) || ' a ' ||"
           "          CAST(I.NUMERO_FINAL AS VARCHAR(20)) END";
}

SqlLines somasDocumento(const Documentos& d) {
    SqlLines linhas;
    // No comma after the last sum, since the book's FROM lines follow directly.
    for (qsizetype i = 0; i < d.somas.size(); ++i)
        linhas.append(SqlText("               ") + d.somas[i].soma + SqlText(" AS ") +
                      d.somas[i].coluna + (i + 1 < d.somas.size() ? SqlText(",") : SqlText("")));
    return linhas;
}

SqlText somasFaixa(const Documentos& d) {
    // One 0 per sum, so a range row adds nothing to any total.
    return lista(QList<SqlText>(d.somas.size(), SqlText("0")));
}

SqlLines faixasRegistro(const Documentos& d, const EngineProfile& engine,
                        const std::function<SqlText(const FonteFaixas&, qsizetype)>& colunas) {
    SqlLines linhas;
    for (qsizetype i = 0; i < d.faixas.size(); ++i)
        linhas += SqlLines{" UNION ALL", SqlText("SELECT ") + colunas(d.faixas[i], i)} +
                  d.faixas[i].faixas(engine);
    return linhas;
}

SqlLines linhasRegistro(const Documentos& d, const EngineProfile& engine) {
    // Each document's lines grouped under its place, read through CHAVES in register order.
    QList<SqlText> faixas;
    for (const FonteFaixas& fonte : d.faixas)
        faixas.append(SqlText("C.") + fonte.chave + SqlText(" IS NOT NULL"));
    return tabelaChaves(d, engine) +
           linhasImposto("C.SEQ",
                         SqlText("CHAVES C JOIN ") + d.visao +
                             SqlText(" V ON V.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL"),
                         SqlText("C.ID_NOTA_FISCAL > 0") + d.linhasPeriodo + d.filtroImposto +
                             SqlText(" AND ") + regraListas("V")) +
           SqlLines{" UNION ALL", "SELECT C.SEQ, NULL, '', NULL, NULL, NULL, NULL, NULL, NULL",
                    "  FROM CHAVES C", SqlText(" WHERE ") + lista(faixas, " OR "),
                    " ORDER BY 1, 2, 3, 9, 5"};
}

SqlLines linhasDeUmDocumento(const Documentos& d) {
    SqlLines linhas =
        SqlLines{"SELECT L.CFOP, L.TIPO, L.BASE_CALCULO, L.ALIQUOTA, L.VALOR_IMPOSTO,",
                 "       L.VALOR_ISENTAS, L.VALOR_OUTRAS, L.ORDEM_CFOP", "  FROM ("} +
        linhasImposto("V.ID_NOTA_FISCAL", d.visao + SqlText(" V"),
                      SqlText("V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL") + d.filtroImposto +
                          SqlText(" AND ") + regraListas("V")) +
        SqlLines{"       ) L"};
    // Each source adds a blank row when a range matches its bound key, so the statement takes
    // :ID_NOTA_FISCAL and one parameter per source key.
    for (const FonteFaixas& fonte : d.faixas)
        linhas += SqlLines{" UNION ALL", "SELECT NULL, '', NULL, NULL, NULL, NULL, NULL, NULL",
                           SqlText("  FROM ") + fonte.tabela + SqlText(" I"),
                           SqlText(" WHERE I.") + fonte.chave + SqlText(" = :") + fonte.chave};
    linhas.append(" ORDER BY 1, 2, 8, 4");
    return linhas;
}

SqlLines totaisRegistro(const Documentos& d, const EngineProfile& engine) {
    // TOTAL_NOTAS counts every row of R, ranges included, while the ranges' sums are all 0.
    SqlLines totais{"SELECT COUNT(*) AS TOTAL_NOTAS,"};
    for (qsizetype i = 0; i < d.somas.size(); ++i)
        totais.append(SqlText("       SUM(R.") + d.somas[i].coluna + SqlText(") AS ") +
                      d.somas[i].total + (i + 1 < d.somas.size() ? SqlText(",") : SqlText("")));
    totais.append("  FROM (SELECT");
    totais +=
        somasDocumento(d) + d.linhas() + d.grupo +
        faixasRegistro(d, engine, [&](const FonteFaixas&, qsizetype) { return somasFaixa(d); });
    totais.append(") R");
    return totais;
}

} // namespace livros

#include "registers/apuracao_saldos.h"

#include "platform/db/query.h"

namespace livros {

using platform::db::Query;

namespace {

QString letra(QuadroApuracao quadro) {
    return quadro == QuadroApuracao::Icms ? QStringLiteral("I") : QStringLiteral("S");
}

// The items of the rows of an issue's box, by state (:ufgrupo for a box without its state).
QMap<QString, ItensApuracao> itensPorUf(qint64 id, QuadroApuracao quadro, const QString& ufGrupo) {
    // COALESCE files rows with a null UF under :ufgrupo, which is how registraItens stores the
    // group's own box.
    Query q;
    q.setSql({"SELECT COALESCE(UF, :ufgrupo), ITEM, VALOR FROM LIVRO_APURACAO_VALOR",
              " WHERE ID_LIVRO_EMISSAO = :id AND QUADRO = :quadro"});
    q.setParam(QStringLiteral("id"), id);
    q.setParam(QStringLiteral("quadro"), letra(quadro));
    q.setParam(QStringLiteral("ufgrupo"), ufGrupo);
    QMap<QString, ItensApuracao> itens;
    for (q.open(); !q.eof(); q.next()) {
        // A non-numeric ITEM gives 0 and, like any number outside 1 to 14, is skipped; a repeated
        // item keeps the last row read.
        const int numero = q.field(1).asString().toInt();
        if (numero >= 1 && numero <= 14)
            itens[q.field(0).asString().trimmed()].item.at(size_t(numero)) =
                centavos(q.field(2).value());
    }
    return itens;
}

} // namespace

std::optional<SaldoTransportado> saldoTransportado(const GrupoEmpresa& grupo, QDate mes) {
    Query q;
    // Only issued ('E') logs starting before the month and holding an item 014 row in either box;
    // the latest month comes first and, within it, the latest issue.
    q.setSql({"SELECT E.ID_LIVRO_EMISSAO", "  FROM LIVRO_EMISSAO E",
              " WHERE E.TIPO_LIVRO = :tipo AND E.SITUACAO = 'E'",
              "   AND E.CGC = :cgc AND E.INSCRICAO_ESTADUAL = :ie AND E.DATA_INICIAL < :mes",
              "   AND EXISTS (SELECT 1 FROM LIVRO_APURACAO_VALOR V",
              "                WHERE V.ID_LIVRO_EMISSAO = E.ID_LIVRO_EMISSAO AND V.ITEM = '014')",
              " ORDER BY E.DATA_INICIAL DESC, E.ID_LIVRO_EMISSAO DESC"});
    q.setParam(QStringLiteral("tipo"), tipoLivro(Livro::Apuracao));
    grupoEMes(q, grupo, mes);
    q.open();
    if (q.eof())
        return std::nullopt;
    const qint64 id = q.field(0).value().toLongLong();
    SaldoTransportado saldo;
    // When the id is not in the group's list of issues, emissao stays default-built.
    for (const EmissaoLivro& e : emissoesLivro(grupo, Livro::Apuracao))
        if (e.id == id)
            saldo.emissao = e;
    // The EXISTS also accepts an 014 of the substitution box alone; then the ICMS box is missing
    // and a default ItensApuracao is read instead.
    saldo.icms = itensEmitidos(id).value_or(ItensApuracao())[14];
    const QMap<QString, ItensApuracao> substituicao = substituicaoEmitida(id, grupo.uf);
    for (auto i = substituicao.begin(); i != substituicao.end(); ++i)
        saldo.substituicao.insert(i.key(), i.value()[14]);
    return saldo;
}

std::optional<Centavos> saldoInformado(const GrupoEmpresa& grupo, QDate mes) {
    Query q;
    q.setSql({"SELECT VALOR FROM LIVRO_APURACAO_VALOR",
              " WHERE CGC = :cgc AND INSCRICAO_ESTADUAL = :ie AND MES = :mes",
              "   AND ID_LIVRO_EMISSAO IS NULL AND QUADRO = 'I' AND ITEM = '009'"});
    grupoEMes(q, grupo, mes);
    q.open();
    if (q.eof())
        return std::nullopt;
    return centavos(q.field(0).asFloat());
}

void guardaSaldoInformado(const GrupoEmpresa& grupo, QDate mes, Centavos saldo) {
    Query apaga;
    apaga.setSql({"DELETE FROM LIVRO_APURACAO_VALOR",
                  " WHERE CGC = :cgc AND INSCRICAO_ESTADUAL = :ie AND MES = :mes",
                  "   AND ID_LIVRO_EMISSAO IS NULL AND QUADRO = 'I' AND ITEM = '009'"});
    grupoEMes(apaga, grupo, mes);
    apaga.execSql();
    Query q;
    q.setSql({"INSERT INTO LIVRO_APURACAO_VALOR (CGC, INSCRICAO_ESTADUAL, MES, QUADRO, ITEM,",
              "       VALOR)", "VALUES (:cgc, :ie, :mes, 'I', '009', :valor)"});
    grupoEMes(q, grupo, mes);
    q.setParam(QStringLiteral("valor"), reais(saldo));
    q.execSql();
}

void registraItens(const GrupoEmpresa& grupo, QDate mes, qint64 id, QuadroApuracao quadro,
                   const ItensApuracao& itens, const QString& uf) {
    Query apaga;
    // COALESCE(UF, '') lets an empty `uf` match the rows stored with a null UF, so the group's own
    // box is replaced like any state's.
    apaga.setSql({"DELETE FROM LIVRO_APURACAO_VALOR",
                  " WHERE ID_LIVRO_EMISSAO = :id AND QUADRO = :quadro AND COALESCE(UF, '') = :uf"});
    apaga.setParam(QStringLiteral("id"), id);
    apaga.setParam(QStringLiteral("quadro"), letra(quadro));
    apaga.setParam(QStringLiteral("uf"), uf);
    apaga.execSql();
    Query q;
    q.setSql({"INSERT INTO LIVRO_APURACAO_VALOR (CGC, INSCRICAO_ESTADUAL, MES, ID_LIVRO_EMISSAO,",
              "       QUADRO, ITEM, VALOR, UF)",
              "VALUES (:cgc, :ie, :mes, :id, :quadro, :item, :valor, :uf)"});
    grupoEMes(q, grupo, mes);
    q.setParam(QStringLiteral("id"), id);
    q.setParam(QStringLiteral("quadro"), letra(quadro));
    // A typed null rather than an empty string, so itensPorUf's COALESCE files it under the
    // group's state.
    q.setParam(QStringLiteral("uf"),
               uf.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(uf));
    // All fourteen items get a row, zeros included, reusing one statement.
    for (int numero = 1; numero <= 14; ++numero) {
        q.setParam(QStringLiteral("item"), QStringLiteral("%1").arg(numero, 3, 10, QChar(u'0')));
        q.setParam(QStringLiteral("valor"), reais(itens[numero]));
        q.execSql();
    }
}

std::optional<ItensApuracao> itensEmitidos(qint64 id) {
    // With no :ufgrupo, rows without UF key under an empty string; first() takes the smallest key,
    // and no row in range means no result.
    const QMap<QString, ItensApuracao> itens = itensPorUf(id, QuadroApuracao::Icms, QString());
    if (itens.isEmpty())
        return std::nullopt;
    return itens.first();
}

QMap<QString, ItensApuracao> substituicaoEmitida(qint64 id, const QString& ufGrupo) {
    return itensPorUf(id, QuadroApuracao::Substituicao, ufGrupo);
}

} // namespace livros

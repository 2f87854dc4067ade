/*
 * Reads the companies the user is permitted to see and merges those sharing CGC, state
 * registration, person type and state into one GrupoEmpresa each. Each group is keyed by its
 * lowest company code and carries its members' codes as comma-separated text. codigosDoGrupo
 * parses that text, and grupoDaEmpresa finds a code's group in a list returned by gruposEmpresa.
 * estabelecimentoIncompleto and incideIpiEmpresa run their own one-company queries, independent of
 * that list.
 */
#include "registers/grupos_empresa.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace livros {

using platform::db::Query;
using platform::db::SqlText;

QList<GrupoEmpresa> gruposEmpresa() {
    Query QryEmpresa;
    // The profile is needed before the SQL is built, because the member list uses the engine's own
    // list aggregation.
    const auto& engine = QryEmpresa.database().profile();
    // The label reads "(CNPJ: ..., IE: ...) name" or CPF for person type F, cut to 150 characters.
    // INCIDE_IPI is the highest value among the members, and QTDE_CGC counts the members whose CGC
    // is not null.
    QryEmpresa.setSql({
        "SELECT E.CODIGO_EMPRESA,",
        "       substr('(' || CASE WHEN E.TIPO_PESSOA = 'F' THEN 'CPF' ELSE 'CNPJ' END || ': ' ||",
        "              G.CGC || ', IE: ' || G.IE || ') ' || E.RAZAO_SOCIAL, 1, 150) AS "
        "RAZAO_SOCIAL,",
        "       E.UF, E.TIPO_PESSOA, G.INCIDE_IPI, G.CGC, G.IE, G.QTDE_CGC,",
        "       G.LISTA_EMPRESA AS EMPRESAS_AGRUPADAS",
        "  FROM (SELECT MIN(CODIGO_EMPRESA) AS CODIGO_EMPRESA,",
        "               substr(formata_cnpj(trim(CGC)), 1, 22) AS CGC,",
        "               COUNT(CGC) AS QTDE_CGC,",
        SqlText("               ") +
            engine.listAggregate("CAST(CODIGO_EMPRESA AS VARCHAR(12))", "','") +
            SqlText(" AS LISTA_EMPRESA,"),
        "               formata_rg_inscricao(trim(INSCRICAO_ESTADUAL), TIPO_PESSOA, UF) AS IE,",
        "               MAX(INCIDE_IPI) AS INCIDE_IPI",
        "          FROM (SELECT * FROM EMPRESA WHERE permissao_empresa(CODIGO_EMPRESA) = 1",
        "                 ORDER BY CODIGO_EMPRESA) EMPRESA",
        "         GROUP BY trim(CGC), trim(INSCRICAO_ESTADUAL), TIPO_PESSOA, UF) G",
        "  JOIN EMPRESA E ON E.CODIGO_EMPRESA = G.CODIGO_EMPRESA",
        " ORDER BY E.CODIGO_EMPRESA",
    });
    QryEmpresa.open();
    QList<GrupoEmpresa> grupos;
    // One group per row, in company-code order, with the fields in the order of GrupoEmpresa's
    // initializer.
    for (; !QryEmpresa.eof(); QryEmpresa.next()) {
        const auto campo = [&](const char* nome) {
            return QryEmpresa.field(QString::fromLatin1(nome));
        };
        grupos.append({campo("CODIGO_EMPRESA").asInteger(), campo("RAZAO_SOCIAL").asString(),
                       campo("UF").asString(), campo("TIPO_PESSOA").asString(),
                       campo("INCIDE_IPI").asInteger(), campo("CGC").asString(),
                       campo("IE").asString(), campo("EMPRESAS_AGRUPADAS").asString()});
    }
    return grupos;
}

QList<int> codigosDoGrupo(const GrupoEmpresa& grupo) {
    QList<int> codigos;
    // Parts are trimmed and empty ones skipped, so "1, 4,,7" gives 1, 4 and 7; a part that is not
    // a number becomes 0.
    for (const QString& parte : grupo.empresas_agrupadas.split(u',', Qt::SkipEmptyParts))
        codigos.append(parte.trimmed().toInt());
    return codigos;
}

std::optional<GrupoEmpresa> grupoDaEmpresa(const QList<GrupoEmpresa>& grupos, int codigo) {
    // Returns the first group whose member list holds the code, re-parsing each group's list on
    // every call.
    for (const GrupoEmpresa& grupo : grupos)
        if (codigosDoGrupo(grupo).contains(codigo))
            return grupo;
    return std::nullopt;
}

bool estabelecimentoIncompleto(const GrupoEmpresa& grupo) {
    Query Q_Ocultas;
    // Counts the companies that share the given company's trimmed CGC and state registration, with
    // nulls compared as '', and that permissao_empresa does not grant. Any such company makes the
    // establishment incomplete.
    Q_Ocultas.setSql({
        "SELECT COUNT(*) AS OCULTAS FROM EMPRESA O",
        "  JOIN EMPRESA G ON COALESCE(trim(O.CGC), '') = COALESCE(trim(G.CGC), '')",
        "   AND COALESCE(trim(O.INSCRICAO_ESTADUAL), '') = COALESCE(trim(G.INSCRICAO_ESTADUAL), "
        "'')",
        " WHERE G.CODIGO_EMPRESA = :codigo_empresa",
        "   AND permissao_empresa(O.CODIGO_EMPRESA) <> 1",
    });
    Q_Ocultas.setParam(QStringLiteral("codigo_empresa"), grupo.codigo_empresa);
    Q_Ocultas.open();
    return Q_Ocultas.field(QStringLiteral("OCULTAS")).asInteger() > 0;
}

std::optional<int> incideIpiEmpresa(int codigo_empresa) {
    Query Q_Empresa;
    Q_Empresa.setSql({"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, UF, INCIDE_IPI FROM EMPRESA",
                      " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM EMPRESAS_PERMITIDAS)",
                      "   AND CODIGO_EMPRESA = :codigo_empresa", " ORDER BY RAZAO_SOCIAL"});
    Q_Empresa.setParam(QStringLiteral("codigo_empresa"), codigo_empresa);
    Q_Empresa.open();
    // No row means the company does not exist or is not in EMPRESAS_PERMITIDAS; both give nullopt.
    if (Q_Empresa.eof())
        return std::nullopt;
    return Q_Empresa.field(QStringLiteral("INCIDE_IPI")).asInteger();
}

} // namespace livros

/*
 * Reads the library's settings for a group from LIVRO_CONFIGURACAO into a key-to-value map, where
 * rows of the group's companies override those of company 0.
 */
#include "registers/configuracao_livro.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "registers/grupos_empresa.h"

#include <QSet>
#include <QSqlRecord>

namespace livros {

using platform::db::Query;

QHash<QString, QString> configuracaoLivro(const GrupoEmpresa& grupo) {
    Query Q_Configuracao;
    // An empty record for the table means the connection has no such table, so nothing is read.
    if (Q_Configuracao.database()
            .connection()
            .record(QStringLiteral("livro_configuracao"))
            .isEmpty())
        return {};
    Q_Configuracao.setSql({"SELECT CODIGO_EMPRESA, CHAVE, VALOR FROM LIVRO_CONFIGURACAO",
                           " ORDER BY CODIGO_EMPRESA"});
    Q_Configuracao.open();
    const QList<int> codigos = codigosDoGrupo(grupo);
    QHash<QString, QString> valores;
    QSet<QString> doGrupo;
    for (; !Q_Configuracao.eof(); Q_Configuracao.next()) {
        const int codigo = Q_Configuracao.field(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        const QString chave = Q_Configuracao.field(QStringLiteral("CHAVE")).asString().trimmed();
        const QString valor = Q_Configuracao.field(QStringLiteral("VALOR")).asString().trimmed();
        // Rows arrive ordered by company code, so company 0's rows come first and a group row
        // overwrites them. The first group row of a key marks it, so rows of higher codes are
        // skipped.
        if (codigo == 0 && !doGrupo.contains(chave)) {
            valores.insert(chave, valor);
        } else if (codigos.contains(codigo) && !doGrupo.contains(chave)) {
            valores.insert(chave, valor);
            doGrupo.insert(chave);
        }
    }
    return valores;
}

} // namespace livros

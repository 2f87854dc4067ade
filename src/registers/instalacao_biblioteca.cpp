#include "registers/instalacao_biblioteca.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSqlRecord>
#include <algorithm>

namespace livros {

using platform::db::Query;
using platform::db::SqlLines;
using platform::db::SqlText;

namespace {

const QString bancoBiblioteca = QStringLiteral("Data_Base");

// The log's columns that the library reads and writes.
const char* const colunasEmissao[] = {
    "id_livro_emissao", "tipo_livro", "cgc",           "inscricao_estadual", "codigo_empresa",
    "data_inicial",     "data_final", "livro_inicial", "folha_inicial",      "livro_final",
    "folha_final",      "paginas",    "usuario",       "emitido_em",         "destino",
    "sha256",           "situacao"};

// The type of the log's SITUACAO: P, an issue recorded as pending while its file is written or
// its job sent; E, issued.
SqlText tipoSituacao() {
    return "CHAR(1) NOT NULL DEFAULT 'E' CHECK (situacao IN ('P', 'E'))";
}

// The library's own settings (the signatures of the book terms, ...): a row of company 0 holds
// for every company; a company's own row takes its place.
SqlLines tabelaConfiguracao() {
    return {"CREATE TABLE livro_configuracao (",
            "    codigo_empresa INTEGER NOT NULL DEFAULT 0,",
            "    chave          VARCHAR(40) NOT NULL,",
            "    valor          VARCHAR(200),",
            "    PRIMARY KEY (codigo_empresa, chave)",
            ")"};
}

// The log of issued registers: one row for each register printed or written whole, by book
// type ('E' entry, 'S' exit) and company group (tax number and state registration). A text
// file takes no folios: its book and folio columns are empty and its page count 0.
SqlLines tabelaEmissao(const platform::db::EngineProfile& perfil) {
    return {"CREATE TABLE livro_emissao (",
            SqlText("    id_livro_emissao   ") + perfil.generatedKey() + SqlText(","),
            "    tipo_livro         CHAR(1) NOT NULL CHECK (tipo_livro IN ('E', 'S')),",
            "    cgc                VARCHAR(22) NOT NULL,",
            "    inscricao_estadual VARCHAR(30) NOT NULL,",
            "    codigo_empresa     INTEGER NOT NULL,",
            "    data_inicial       DATE NOT NULL,",
            "    data_final         DATE NOT NULL,",
            "    livro_inicial      INTEGER,",
            "    folha_inicial      INTEGER,",
            "    livro_final        INTEGER,",
            "    folha_final        INTEGER,",
            "    paginas            INTEGER NOT NULL,",
            "    usuario            VARCHAR(60) NOT NULL,",
            "    emitido_em         TIMESTAMP(0) NOT NULL,",
            "    destino            VARCHAR(500),",
            "    sha256             CHAR(64),",
            SqlText("    situacao           ") + tipoSituacao(),
            ")"};
}

// The user the host's session works for (set by the host's PKG_VORDA_SET_USUARIO), else the
// database user.
SqlLines funcaoUsuarioSessao() {
    return {"CREATE FUNCTION usuario_sessao() RETURNS TEXT LANGUAGE sql STABLE AS $$",
            "    SELECT COALESCE(NULLIF(current_setting('vorda.usuario', true), ''),",
            "                    CAST(session_user AS TEXT))", "$$"};
}

void executa(const QString& banco, const SqlLines& comando) {
    Query q(banco);
    q.setSql(comando);
    q.execDirect();
}

// The first row of a catalogue statement that takes the bound name :name.
QList<int> contagens(const QString& banco, const SqlText& consulta, const QString& nome) {
    Query q(banco);
    q.setSql({consulta});
    q.setParam(QStringLiteral("name"), nome);
    q.open();
    QList<int> valores;
    for (int coluna = 0; coluna < q.fieldCount(); ++coluna)
        valores << q.field(coluna).asInteger();
    return valores;
}

struct FuncaoSessao {
    bool encontrada;
    bool executavel;
};

FuncaoSessao usuarioSessao(const QString& banco) {
    const QList<int> c =
        contagens(banco, platform::db::registry::find(banco).profile().findFunction(),
                  QStringLiteral("usuario_sessao"));
    return {c.value(0) > 0, c.value(1) > 0};
}

QSqlRecord colunas(const QString& banco, const QString& tabela) {
    return platform::db::registry::find(banco).connection().record(tabela);
}

QStringList instala(const QString& banco) {
    const platform::db::EngineProfile& perfil = platform::db::registry::find(banco).profile();
    const bool papel =
        contagens(banco, perfil.findRole(), QStringLiteral("vorda_user")).value(0) > 0;
    const auto concede = [&](const SqlText& concessao) {
        if (papel)
            executa(banco, {concessao});
    };
    QStringList feito;
    if (colunas(banco, QStringLiteral("livro_configuracao")).isEmpty()) {
        executa(banco, tabelaConfiguracao());
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_configuracao TO vorda_user");
        feito << QStringLiteral("tabela livro_configuracao");
    }
    const QSqlRecord emissao = colunas(banco, QStringLiteral("livro_emissao"));
    if (emissao.isEmpty()) {
        executa(banco, tabelaEmissao(perfil));
        executa(banco, {"CREATE INDEX livro_emissao_livro ON livro_emissao (tipo_livro, cgc, "
                        "inscricao_estadual)"});
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_emissao TO vorda_user");
        feito << QStringLiteral("tabela livro_emissao");
    } else if (!emissao.contains(QStringLiteral("situacao"))) {
        executa(banco,
                {SqlText("ALTER TABLE livro_emissao ADD COLUMN situacao ") + tipoSituacao()});
        feito << QStringLiteral("coluna livro_emissao.situacao");
    }
    if (perfil.keepsFunctions() && !usuarioSessao(banco).encontrada) {
        executa(banco, funcaoUsuarioSessao());
        concede("GRANT EXECUTE ON FUNCTION usuario_sessao() TO vorda_user");
        feito << QStringLiteral("função usuario_sessao()");
    }
    return feito;
}

} // namespace

bool registroEmissoesInstalado() {
    const QSqlRecord emissao = colunas(bancoBiblioteca, QStringLiteral("livro_emissao"));
    return std::all_of(std::begin(colunasEmissao), std::end(colunasEmissao),
                       [&emissao](const char* coluna) {
                           return emissao.contains(QString::fromLatin1(coluna));
                       }) &&
           usuarioSessao(bancoBiblioteca).executavel;
}

QStringList instalaObjetosBiblioteca() {
    platform::db::Transaction transacao(platform::db::registry::find(bancoBiblioteca));
    const QStringList feito = instala(bancoBiblioteca);
    transacao.commit();
    return feito;
}

QStringList instalaObjetosBiblioteca(const platform::db::HostConnection& conexao) {
    platform::db::Database banco(QStringLiteral("Instalacao_Biblioteca"));
    banco.attach(conexao);
    return instala(banco.databaseName());
}

} // namespace livros

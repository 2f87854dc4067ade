#include "registers/instalacao_biblioteca.h"

#include "platform/db/database.h"
#include "platform/db/engine_profile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/error.h"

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
    "id_livro_emissao", "tipo_livro",      "cgc",          "inscricao_estadual",
    "codigo_empresa",   "data_inicial",    "data_final",   "livro_inicial",
    "folha_inicial",    "livro_final",     "folha_final",  "paginas",
    "usuario",          "emitido_em",      "destino",      "sha256",
    "situacao",         "dono_temporario", "dono_maquina", "dono_processo",
    "dono_sessao",      "anulada_em",      "anulada_por",  "motivo_anulacao"};

// The columns added to the log after its first form, with their types, empty on the rows
// recorded before them: those that name a pending issue's owner (its temporary file, machine,
// process and server session; empty on an issued row), and those of an issue the user marked
// void (when, by whom and why; empty on an issue that stands).
const struct {
    const char* nome;
    SqlText tipo;
} colunasAcrescentadas[] = {{"dono_temporario", "VARCHAR(520)"}, {"dono_maquina", "VARCHAR(255)"},
                            {"dono_processo", "BIGINT"},         {"dono_sessao", "BIGINT"},
                            {"anulada_em", "TIMESTAMP(0)"},      {"anulada_por", "VARCHAR(60)"},
                            {"motivo_anulacao", "VARCHAR(200)"}};

SqlText colunaAcrescentada(const char* nome, const SqlText& tipo) {
    return SqlText::identifier(QString::fromLatin1(nome)) + SqlText(" ") + tipo;
}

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

// The book types of the log: 'E' entry register, 'S' exit register, 'A' ICMS assessment.
SqlText tiposLivro() {
    return "CHECK (tipo_livro IN ('E', 'S', 'A'))";
}

// The log of issued registers: one row for each book printed or written whole, by book type
// and company group (tax number and state registration). A text file takes no folios: its
// book and folio columns are empty and its page count 0.
SqlLines tabelaEmissao(const platform::db::EngineProfile& perfil, const SqlText& nome) {
    SqlLines acrescentadas;
    for (const auto& [coluna, tipo] : colunasAcrescentadas)
        acrescentadas << SqlText(",    ") + colunaAcrescentada(coluna, tipo);
    return SqlLines{SqlText("CREATE TABLE ") + nome + SqlText(" ("),
                    SqlText("    id_livro_emissao   ") + perfil.generatedKey() + SqlText(","),
                    SqlText("    tipo_livro         CHAR(1) NOT NULL ") + tiposLivro() +
                        SqlText(","),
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
                    SqlText("    situacao           ") + tipoSituacao()} +
           acrescentadas + SqlLines{")"};
}

// The bound volumes of the books: one row for each volume file made of a group's book number,
// with the log's issues whose copies it holds (livro_volume_emissao).
SqlLines tabelaVolume(const platform::db::EngineProfile& perfil) {
    return {"CREATE TABLE livro_volume (",
            SqlText("    id_livro_volume    ") + perfil.generatedKey() + SqlText(","),
            SqlText("    tipo_livro         CHAR(1) NOT NULL ") + tiposLivro() + SqlText(","),
            "    cgc                VARCHAR(22) NOT NULL,",
            "    inscricao_estadual VARCHAR(30) NOT NULL,",
            "    numero_livro       INTEGER NOT NULL,",
            "    paginas            INTEGER NOT NULL,",
            "    usuario            VARCHAR(60) NOT NULL,",
            "    emitido_em         TIMESTAMP(0) NOT NULL,",
            "    destino            VARCHAR(500) NOT NULL,",
            "    sha256             CHAR(64) NOT NULL",
            ")"};
}

SqlLines tabelaVolumeEmissao() {
    return {"CREATE TABLE livro_volume_emissao (", "    id_livro_volume    INTEGER NOT NULL,",
            "    id_livro_emissao   INTEGER NOT NULL,",
            "    PRIMARY KEY (id_livro_volume, id_livro_emissao)", ")"};
}

void executa(const QString& banco, const SqlLines& comando) {
    Query q(banco);
    q.setSql(comando);
    q.execDirect();
}

SqlLines indiceEmissao() {
    return {"CREATE INDEX livro_emissao_livro ON livro_emissao (tipo_livro, cgc, "
            "inscricao_estadual)"};
}

// The adjustments of the ICMS assessment: each a description, an amount above zero and
// optionally the code of the state's adjustment table, under one of the items it adds up (002
// other debits, 003 credit reversals, 006 other credits, 007 debit reversals, 012
// deductions), per company group and month (its first day).
SqlLines tabelaAjustes(const platform::db::EngineProfile& perfil) {
    return {"CREATE TABLE livro_apuracao_ajuste (",
            SqlText("    id_livro_apuracao_ajuste ") + perfil.generatedKey() + SqlText(","),
            "    cgc                VARCHAR(22) NOT NULL,",
            "    inscricao_estadual VARCHAR(30) NOT NULL,",
            "    mes                DATE NOT NULL,",
            "    item               CHAR(3) NOT NULL",
            "                       CHECK (item IN ('002', '003', '006', '007', '012')),",
            "    descricao          VARCHAR(200) NOT NULL CHECK (descricao <> ''),",
            "    valor              NUMERIC(15, 2) NOT NULL CHECK (valor > 0),",
            "    codigo             VARCHAR(8)",
            ")"};
}

// The payment guides of a company group's month: number, due date, amount and collecting body.
SqlLines tabelaGuias(const platform::db::EngineProfile& perfil) {
    return {"CREATE TABLE livro_apuracao_guia (",
            SqlText("    id_livro_apuracao_guia ") + perfil.generatedKey() + SqlText(","),
            "    cgc                VARCHAR(22) NOT NULL,",
            "    inscricao_estadual VARCHAR(30) NOT NULL,",
            "    mes                DATE NOT NULL,",
            "    numero             VARCHAR(60) NOT NULL CHECK (numero <> ''),",
            "    vencimento         DATE NOT NULL,",
            "    valor              NUMERIC(15, 2) NOT NULL CHECK (valor > 0),",
            "    orgao              VARCHAR(100) NOT NULL CHECK (orgao <> '')",
            ")"};
}

// The amounts of the ICMS assessment's items (001 to 014) that each issue printed, by box ('I'
// the ICMS, 'S' the substitution of the state UF; empty, of the group's own state), under the
// issue's log row; and, without a log row, the balance carried from the period before the
// group's first assessment (item 009), as the user gave it.
SqlLines tabelaValoresApuracao() {
    return {"CREATE TABLE livro_apuracao_valor (",
            "    cgc                VARCHAR(22) NOT NULL,",
            "    inscricao_estadual VARCHAR(30) NOT NULL,",
            "    mes                DATE NOT NULL,",
            "    id_livro_emissao   INTEGER,",
            "    quadro             CHAR(1) NOT NULL CHECK (quadro IN ('I', 'S')),",
            "    item               CHAR(3) NOT NULL,",
            "    valor              NUMERIC(15, 2) NOT NULL,",
            "    uf                 CHAR(2)",
            ")"};
}

// Whether the log takes a row of the book type: one is tried and undone.
bool aceitaLivro(const QString& banco, const SqlText& tipo) {
    executa(banco, {"SAVEPOINT tipo_livro"});
    bool aceita = true;
    try {
        executa(banco, {"INSERT INTO livro_emissao (tipo_livro, cgc, inscricao_estadual,",
                        SqlText("       codigo_empresa, data_inicial, data_final, paginas, "
                                "usuario, emitido_em) VALUES (") +
                            tipo + SqlText(", '', '', 0, '2000-01-01', '2000-01-01', 0, '',"),
                        "        '2000-01-01 00:00:00')"});
    } catch (const platform::Error&) {
        aceita = false;
    }
    executa(banco, {"ROLLBACK TO SAVEPOINT tipo_livro"});
    return aceita;
}

// Lets a log made for the two registers take every book type. SQLite cannot change a
// column's check: the log is made anew with its rows.
void aceitaTiposLivro(const QString& banco, const platform::db::EngineProfile& perfil) {
    if (perfil.engine() != platform::db::Engine::Sqlite) {
        executa(banco,
                {"ALTER TABLE livro_emissao DROP CONSTRAINT livro_emissao_tipo_livro_check"});
        executa(banco, {SqlText("ALTER TABLE livro_emissao ADD CONSTRAINT "
                                "livro_emissao_tipo_livro_check ") +
                        tiposLivro()});
        return;
    }
    SqlText colunas = SqlText::identifier(QString::fromLatin1(colunasEmissao[0]));
    for (size_t i = 1; i < std::size(colunasEmissao); ++i)
        colunas =
            colunas + SqlText(", ") + SqlText::identifier(QString::fromLatin1(colunasEmissao[i]));
    executa(banco, tabelaEmissao(perfil, "livro_emissao_tipos"));
    executa(banco, {SqlText("INSERT INTO livro_emissao_tipos (") + colunas + SqlText(") SELECT ") +
                    colunas + SqlText(" FROM livro_emissao")});
    executa(banco, {"DROP TABLE livro_emissao"});
    executa(banco, {"ALTER TABLE livro_emissao_tipos RENAME TO livro_emissao"});
    executa(banco, indiceEmissao());
}

// The user the host's session works for (set by the host's PKG_VORDA_SET_USUARIO), else the
// database user.
SqlLines funcaoUsuarioSessao() {
    return {"CREATE FUNCTION usuario_sessao() RETURNS TEXT LANGUAGE sql STABLE AS $$",
            "    SELECT COALESCE(NULLIF(current_setting('vorda.usuario', true), ''),",
            "                    CAST(session_user AS TEXT))", "$$"};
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
        executa(banco, tabelaEmissao(perfil, "livro_emissao"));
        executa(banco, indiceEmissao());
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_emissao TO vorda_user");
        feito << QStringLiteral("tabela livro_emissao");
    } else {
        if (!emissao.contains(QStringLiteral("situacao"))) {
            executa(banco,
                    {SqlText("ALTER TABLE livro_emissao ADD COLUMN situacao ") + tipoSituacao()});
            feito << QStringLiteral("coluna livro_emissao.situacao");
        }
        for (const auto& [coluna, tipo] : colunasAcrescentadas)
            if (!emissao.contains(QString::fromLatin1(coluna))) {
                executa(banco, {SqlText("ALTER TABLE livro_emissao ADD COLUMN ") +
                                colunaAcrescentada(coluna, tipo)});
                feito << QStringLiteral("coluna livro_emissao.%1").arg(QLatin1String(coluna));
            }
        // A log made for the two registers refuses the assessment's rows (and takes the
        // registers'): its check is widened.
        if (!aceitaLivro(banco, "'A'") && aceitaLivro(banco, "'E'")) {
            aceitaTiposLivro(banco, perfil);
            feito << QStringLiteral("tipos de livro de livro_emissao");
        }
    }
    // A column that a table made before it lacks.
    const auto coluna = [&](const char* tabela, const char* nome, const SqlText& tipo) {
        if (colunas(banco, QString::fromLatin1(tabela)).contains(QString::fromLatin1(nome)))
            return;
        executa(banco, {SqlText("ALTER TABLE ") + SqlText::identifier(QString::fromLatin1(tabela)) +
                        SqlText(" ADD COLUMN ") + colunaAcrescentada(nome, tipo)});
        feito << QStringLiteral("coluna %1.%2").arg(QLatin1String(tabela), QLatin1String(nome));
    };
    if (colunas(banco, QStringLiteral("livro_apuracao_ajuste")).isEmpty()) {
        executa(banco, tabelaAjustes(perfil));
        executa(banco, {"CREATE INDEX livro_apuracao_ajuste_mes ON livro_apuracao_ajuste (cgc, "
                        "inscricao_estadual, mes)"});
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_apuracao_ajuste TO vorda_user");
        feito << QStringLiteral("tabela livro_apuracao_ajuste");
    } else {
        coluna("livro_apuracao_ajuste", "codigo", "VARCHAR(8)");
    }
    if (colunas(banco, QStringLiteral("livro_apuracao_valor")).isEmpty()) {
        executa(banco, tabelaValoresApuracao());
        executa(banco, {"CREATE INDEX livro_apuracao_valor_mes ON livro_apuracao_valor (cgc, "
                        "inscricao_estadual, mes)"});
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_apuracao_valor TO vorda_user");
        feito << QStringLiteral("tabela livro_apuracao_valor");
    } else {
        coluna("livro_apuracao_valor", "uf", "CHAR(2)");
    }
    if (colunas(banco, QStringLiteral("livro_apuracao_guia")).isEmpty()) {
        executa(banco, tabelaGuias(perfil));
        executa(banco, {"CREATE INDEX livro_apuracao_guia_mes ON livro_apuracao_guia (cgc, "
                        "inscricao_estadual, mes)"});
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_apuracao_guia TO vorda_user");
        feito << QStringLiteral("tabela livro_apuracao_guia");
    }
    if (colunas(banco, QStringLiteral("livro_volume")).isEmpty()) {
        executa(banco, tabelaVolume(perfil));
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_volume TO vorda_user");
        feito << QStringLiteral("tabela livro_volume");
    }
    if (colunas(banco, QStringLiteral("livro_volume_emissao")).isEmpty()) {
        executa(banco, tabelaVolumeEmissao());
        concede("GRANT SELECT, INSERT, UPDATE, DELETE ON livro_volume_emissao TO vorda_user");
        feito << QStringLiteral("tabela livro_volume_emissao");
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

bool volumesInstalados() {
    return registroEmissoesInstalado() &&
           !colunas(bancoBiblioteca, QStringLiteral("livro_volume")).isEmpty() &&
           !colunas(bancoBiblioteca, QStringLiteral("livro_volume_emissao")).isEmpty();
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

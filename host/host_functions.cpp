/*
 * Turns each SQLite connection into a host session by registering scalar functions through
 * SQLite's auto-extension hook and then running the session script. One Session object per
 * connection is passed as user data to every function. It holds the user and current company that
 * the pkg_vorda_set_usuario and pkg_vorda_set_empresa entries write and the other functions read.
 * Functions that need table data query the same connection through lookUp or run, and their
 * failures become SQL errors of the calling statement. Text crosses the boundary as UTF-8, and SQL
 * NULL maps to a null QString and back.
 */
#include "host_functions.h"

#include "host_database.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <sqlite3.h>

namespace host {
namespace {

// What the host keeps per session (per connection).
struct Session {
    // The user is a null QString until pkg_vorda_set_usuario runs, so usuario_sessao returns SQL
    // NULL before then.
    QString usuario;
    // The company is nullopt until it is set, and pkg_vorda_get_empresa returns NULL in that case.
    std::optional<qint64> empresa;
};

QString text(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // A NULL argument gives a null QString, which stays distinct from an empty one.
    return bytes ? QString::fromUtf8(bytes) : QString();
}

void resultText(sqlite3_context* context, const QString& value) {
    if (value.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because utf8 is destroyed
    // when this returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* context, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(context, utf8.constData(), int(utf8.size()));
}

Session& session(sqlite3_context* context) {
    // The cast is valid because openHostSession registers every function with the same Session
    // pointer as user data.
    return *static_cast<Session*>(sqlite3_user_data(context));
}

// Runs a statement of the host on the calling connection; the first column of the first row.
std::optional<QString> lookUp(sqlite3_context* context, const char* statement,
                              std::initializer_list<QString> arguments) {
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* prepared = nullptr;
    // A failed prepare and an empty result both give nullopt, so callers read either one as "not
    // found".
    if (sqlite3_prepare_v2(db, statement, -1, &prepared, nullptr) != SQLITE_OK)
        return std::nullopt;
    int position = 0;
    for (const QString& argument : arguments) {
        const QByteArray utf8 = argument.toUtf8();
        // SQLite parameters are numbered from 1, hence the pre-increment. Every argument is bound
        // as text.
        sqlite3_bind_text(prepared, ++position, utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    std::optional<QString> result;
    if (sqlite3_step(prepared) == SQLITE_ROW) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
        result = bytes ? QString::fromUtf8(bytes) : QString();
    }
    sqlite3_finalize(prepared);
    return result;
}

bool run(sqlite3_context* context, const char* statement) {
    char* message = nullptr;
    if (sqlite3_exec(sqlite3_context_db_handle(context), statement, nullptr, nullptr, &message) ==
        SQLITE_OK)
        return true;
    // The engine's message becomes this function's result error, so the calling statement fails
    // with that text.
    resultError(context, QString::fromUtf8(message));
    sqlite3_free(message);
    return false;
}

QString digits(const QString& value) {
    QString result;
    // Keeps only digit characters, so "12.345-6" becomes "123456".
    for (QChar c : value)
        if (c.isDigit())
            result += c;
    return result;
}

QString hashSenha(const QString& senha) {
    // The hash is SHA-256 of the UTF-8 bytes, written as lowercase hex (64 characters).
    return QString::fromLatin1(
        QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString formataCnpj(const QString& value) {
    const QString d = digits(value);
    // 14 digits are masked as dd.ddd.ddd/dddd-dd and 11 digits as ddd.ddd.ddd-dd. Any other length
    // returns the original text, punctuation included.
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return value;
}

QString formataInscricao(const QString& inscricao, const QString& tipoPessoa, const QString& uf) {
    const QString d = digits(inscricao);
    // Each state below is masked only at its listed digit count. Any other state or length, and a
    // tipoPessoa of "F", returns the text as given.
    if (inscricao.isNull() || d.isEmpty() || tipoPessoa == u"F")
        return inscricao;
    if (uf == u"SP" && d.size() == 12)
        return QStringLiteral("%1.%2.%3.%4")
            .arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 3));
    if (uf == u"MS" && d.size() == 9)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 1));
    if (uf == u"PR" && d.size() == 10)
        return QStringLiteral("%1-%2").arg(d.mid(0, 8), d.mid(8, 2));
    if (uf == u"MG" && d.size() == 13)
        return QStringLiteral("%1.%2.%3/%4")
            .arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 4));
    return inscricao;
}

// The functions, each as (name, argument count, body).
struct HostFunction {
    const char* name;
    int arguments;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

// SQL calls these by name and argument count, and SQLite matches both, so calling one with a
// different count fails as an unknown function.
const HostFunction functions[] = {
    {"usuario_sessao", 0,
     [](sqlite3_context* c, int, sqlite3_value**) { resultText(c, session(c).usuario); }},
    {"pkg_vorda_set_usuario", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         session(c).usuario = text(v[0]);
         sqlite3_result_null(c);
     }},
    {"pkg_vorda_get_empresa", 0,
     [](sqlite3_context* c, int, sqlite3_value**) {
         if (session(c).empresa)
             sqlite3_result_int64(c, *session(c).empresa);
         else
             sqlite3_result_null(c);
     }},
    {"pkg_vorda_set_empresa", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         // The argument is read as a double and truncated, so 2.9 stores 2.
         session(c).empresa = qint64(sqlite3_value_double(v[0]));
         sqlite3_result_null(c);
     }},
    {"set_nls_parameters", 0,
     [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }},
    {"hash_senha", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) { resultText(c, hashSenha(text(v[0]))); }},
    {"habilita_papel", 2,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         // The role name is uppercased before the lookup. A NULL or empty stored hash (COALESCE
         // turns NULL into '') means no password is checked. Otherwise the SHA-256 of the given
         // password must match.
         const QString papel = text(v[0]).toUpper();
         const auto hash =
             lookUp(c, "SELECT COALESCE(senha_hash, '') FROM papel WHERE nome = ?", {papel});
         if (!hash)
             return resultError(c, QStringLiteral("Papel %1 não existe").arg(papel));
         if (!hash->isEmpty() && *hash != hashSenha(text(v[1])))
             return resultError(c, QStringLiteral("Senha inválida para o papel %1").arg(papel));
         sqlite3_result_null(c);
     }},
    {"permissao_empresa", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         const auto found =
             lookUp(c, "SELECT 1 FROM usuario_empresa WHERE usuario = ? AND codigo_empresa = ?",
                    {session(c).usuario, QString::number(sqlite3_value_int64(v[0]))});
         // The result is 1 when a usuario_empresa row matches the session user and the company,
         // and 0 otherwise, including when the lookup fails.
         sqlite3_result_int(c, found ? 1 : 0);
     }},
    {"so_numero", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         const QString d = digits(text(v[0]));
         // A value with no digits yields NULL rather than an empty string.
         resultText(c, d.isEmpty() ? QString() : d);
     }},
    {"formata_cnpj", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         if (sqlite3_value_type(v[0]) == SQLITE_NULL)
             return sqlite3_result_null(c);
         resultText(c, formataCnpj(text(v[0])));
     }},
    {"formata_rg_inscricao", 3,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         if (sqlite3_value_type(v[0]) == SQLITE_NULL)
             return sqlite3_result_null(c);
         resultText(c, formataInscricao(text(v[0]), text(v[1]), text(v[2])));
     }},
    // SQLite's own upper and lower change only the letters a to z; the host's database changes
    // every letter ("são" -> "SÃO"), and so do these.
    {"upper", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         if (sqlite3_value_type(v[0]) == SQLITE_NULL)
             return sqlite3_result_null(c);
         resultText(c, text(v[0]).toUpper());
     }},
    {"lower", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         if (sqlite3_value_type(v[0]) == SQLITE_NULL)
             return sqlite3_result_null(c);
         resultText(c, text(v[0]).toLower());
     }},
    {"pkg_erro_mensagem_erro", 1,
     [](sqlite3_context* c, int, sqlite3_value** v) {
         if (sqlite3_value_type(v[0]) == SQLITE_NULL)
             return sqlite3_result_null(c);
         const QString technical = text(v[0]);
         // Picks the lowest-sequencia message whose padrao occurs anywhere in the technical text,
         // ignoring case. If none matches, the technical text itself is returned.
         const auto message = lookUp(c,
                                     "SELECT mensagem FROM mensagem_erro WHERE instr(upper(?1), "
                                     "upper(padrao)) > 0 ORDER BY sequencia LIMIT 1",
                                     {technical});
         resultText(c, message ? *message : technical);
     }},
    {"pkg_inconsistencia_contabil_grava_inconsistencia", 0,
     [](sqlite3_context* c, int, sqlite3_value**) {
         // The result is set only on success; when run fails it has already set the error result.
         if (run(c, "INSERT INTO inconsistencia_contabilizacao (codigo_empresa, data, chave, "
                    "especie, documento, descricao_erro) SELECT codigo_empresa, data, chave, "
                    "especie, documento, descricao_erro FROM inconsistencia_contabil_pendente"))
             sqlite3_result_null(c);
     }},
    {"pkg_inconsistencia_contabil_zera_inconsistencia", 0,
     [](sqlite3_context* c, int, sqlite3_value**) {
         if (run(c, "DELETE FROM inconsistencia_contabil_pendente"))
             sqlite3_result_null(c);
     }},
};

void freeSession(void* state) {
    // Only the first registration carries this destructor, so the shared Session is freed exactly
    // once, when SQLite drops that function or closes the connection.
    delete static_cast<Session*>(state);
}

int openHostSession(sqlite3* db, char** errorMessage, const sqlite3_api_routines*) {
    auto* state = new Session;
    bool first = true;
    for (const HostFunction& function : functions) {
        sqlite3_create_function_v2(db, function.name, function.arguments, SQLITE_UTF8, state,
                                   function.body, nullptr, nullptr, first ? freeSession : nullptr);
        first = false;
    }
    const QByteArray objects = schemaScript(QStringLiteral("sqlite_session.sql")).toUtf8();
    // A non-OK code from the session script makes SQLite fail the connection's open with
    // errorMessage.
    return sqlite3_exec(db, objects.constData(), nullptr, nullptr, errorMessage);
}

} // namespace

void registerHostFunctions() {
    // SQLite takes entry points as void (*)(). Registering the same entry point again has no
    // further effect.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(openHostSession));
}

} // namespace host

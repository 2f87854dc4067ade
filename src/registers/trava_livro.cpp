/*
 * Names a group's book as a lock resource and holds a database resource lock on it over the
 * registry's "Data_Base" connection. The constructor either keeps the lock in m_trava or throws
 * LivroOcupado, which names the holder when the database reports one. confirma checks the held
 * lock again. A lost lock, or a platform::Error raised by that check, becomes a platform::Error
 * saying the book was neither written nor registered.
 */
#include "registers/trava_livro.h"

#include "platform/db/database.h"
#include "platform/db/resource_lock.h"
#include "registers/emissoes_livro.h"

namespace livros {

QString recursoLivro(Livro livro, const QString& cgc, const QString& ie) {
    return QStringLiteral("livro_emissao %1 %2 %3").arg(tipoLivro(livro), cgc, ie);
}

TravaLivro::TravaLivro(Livro livro, const GrupoEmpresa& grupo, std::chrono::milliseconds espera)
    : m_livro(livro) {
    const QString recurso = recursoLivro(livro, grupo.cgc, grupo.ie);
    const QSqlDatabase conexao =
        platform::db::registry::find(QStringLiteral("Data_Base")).connection();
    m_trava = platform::db::takeLock(conexao, recurso, espera);
    // A null lock means the lock was not taken within espera.
    if (m_trava)
        return;
    // When the holder is unknown the text is empty, and the message leaves out the parenthesised
    // name.
    const QString quem = platform::db::lockHolder(conexao, recurso);
    throw LivroOcupado(
        QStringLiteral("O %1 deste grupo de empresas está sendo emitido por outro "
                       "usuário neste momento%2. Tente novamente em instantes.")
            .arg(nomeLivro(livro), quem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quem)));
}

TravaLivro::~TravaLivro() = default;

void TravaLivro::confirma() const {
    QString motivo;
    // The check itself may fail, for example when the session has ended, and that error's message
    // becomes the reason.
    try {
        if (m_trava->held())
            return;
        motivo = QStringLiteral("a trava do livro foi perdida");
    } catch (const platform::Error& erro) {
        motivo = erro.message();
    }
    throw platform::Error(QStringLiteral("A sessão com o banco de dados não guarda mais o %1 "
                                         "deste grupo de empresas (%2): o livro não foi gravado "
                                         "nem registrado.")
                              .arg(nomeLivro(m_livro), motivo));
}

} // namespace livros

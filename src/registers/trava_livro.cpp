#include "registers/trava_livro.h"

#include "platform/db/database.h"
#include "platform/db/resource_lock.h"
#include "registers/emissoes_livro.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>

namespace livros {

namespace {

// Who takes the book, for a session that finds it held: the workstation's user, the machine,
// the process and the time.
QString quemTrava() {
    const QString usuario = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    return QStringLiteral("%1 na máquina %2, processo %3, desde %4")
        .arg(usuario.isEmpty() ? QStringLiteral("usuário") : usuario, QSysInfo::machineHostName(),
             QString::number(QCoreApplication::applicationPid()),
             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

} // namespace

TravaLivro::TravaLivro(Livro livro, const GrupoEmpresa& grupo, std::chrono::milliseconds espera) {
    const QString recurso =
        QStringLiteral("livro_emissao %1 %2 %3").arg(tipoLivro(livro), grupo.cgc, grupo.ie);
    const QSqlDatabase conexao =
        platform::db::registry::find(QStringLiteral("Data_Base")).connection();
    m_trava = platform::db::takeLock(conexao, recurso, quemTrava(), espera);
    if (m_trava)
        return;
    const QString quem = platform::db::lockHolder(conexao, recurso);
    throw LivroOcupado(
        QStringLiteral("O %1 deste grupo de empresas está sendo emitido por outro "
                       "usuário neste momento%2. Tente novamente em instantes.")
            .arg(nomeLivro(livro), quem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quem)));
}

TravaLivro::~TravaLivro() = default;

} // namespace livros

/*
 * Decides what the next issue of a book does with a pending issue record, by whether the run that
 * owns it still lives and whether its file reached the destination. An owner is found alive
 * through pg_stat_activity when it was a server session, through kill(pid, 0) when it was a local
 * process, and through a process-wide set of ids when it is this very process. EmissaoEmCurso
 * holds its id in that set for its lifetime, so it must outlive the settling of its record.
 * textoPendente words the same decision acertoPendente makes.
 */
#include "registers/pendencias_emissao.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/temporary_owner.h"
#include "registers/emissor_registro.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace livros {

using platform::db::Query;

namespace {

QMutex emCursoTrava;
QSet<qint64> emCurso;

bool noServidor() {
    Query q;
    return q.database().profile().engine() == platform::db::Engine::Postgresql;
}

// The backend pid on PostgreSQL, 0 otherwise; donoVivo reads a recorded 0 as no server session.
qint64 sessaoAtual() {
    if (!noServidor())
        return 0;
    Query q;
    q.setSql({"SELECT pg_backend_pid()"});
    q.open();
    return q.field(0).value().toLongLong();
}

bool emCursoAqui(qint64 id) {
    const QMutexLocker guarda(&emCursoTrava);
    return emCurso.contains(id);
}

// The server's session that recorded the issue still lives: the process of that number
// started before the record was made (a session of another user, whose start the server does
// not show, is taken as that one).
bool sessaoViva(const EmissaoLivro& e) {
    // Example: a row recorded at 10:00:00 by pid 4321 counts as alive only if pid 4321 exists and
    // started by 10:00:01; a pid that started later belongs to a newer session that reused the
    // number.
    Query q;
    q.setSql({"SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :pid",
              "   AND (backend_start IS NULL",
              "        OR backend_start <= CAST(:emitido AS TIMESTAMP) + INTERVAL '1 second')"});
    q.setParam(QStringLiteral("pid"), e.dono.sessao);
    q.setParam(QStringLiteral("emitido"), e.emitidoEm);
    q.open();
    return q.field(0).asInteger() > 0;
}

bool donoVivo(const EmissaoLivro& e) {
    // Our own session is alive only for the issues this process has in course; another session is
    // asked of the server.
    if (e.dono.sessao && noServidor())
        return e.dono.sessao == sessaoAtual() ? emCursoAqui(e.id) : sessaoViva(e);
    // Otherwise the owner is a local process: one on another machine, or with no machine recorded,
    // cannot be probed and counts as gone.
    if (e.dono.maquina.isEmpty() || e.dono.maquina != QSysInfo::machineHostName())
        return false;
    if (e.dono.processo == QCoreApplication::applicationPid())
        return emCursoAqui(e.id);
    // Signal 0 only probes the pid; EPERM means the process exists under another user, so it still
    // counts as alive.
    return e.dono.processo > 0 && (::kill(pid_t(e.dono.processo), 0) == 0 || errno == EPERM);
}

// The owner's temporary file, when the row names one the issuing would make for its
// destination (hidden beside it, named after it) and it is a regular file there.
std::optional<QByteArray> temporarioDoDono(const EmissaoLivro& e) {
    if (e.dono.temporario.isEmpty() || e.destino.isEmpty())
        return std::nullopt;
    const QFileInfo temporario(e.dono.temporario);
    const QFileInfo destino(e.destino);
    if (temporario.absolutePath() != destino.absolutePath() ||
        !platform::report::isTemporaryName(QFile::encodeName(temporario.fileName()),
                                           QFile::encodeName(destino.fileName())))
        return std::nullopt;
    const QByteArray caminho = QFile::encodeName(temporario.absoluteFilePath());
    // lstat does not follow a symbolic link, so a link at that name is not regular and is
    // rejected.
    struct stat dados {};
    if (::lstat(caminho.constData(), &dados) != 0 || !S_ISREG(dados.st_mode))
        return std::nullopt;
    return caminho;
}

} // namespace

DonoEmissao donoDestaExecucao(const QString& temporario) {
    return {temporario, QSysInfo::machineHostName(), QCoreApplication::applicationPid(),
            sessaoAtual()};
}

EmissaoEmCurso::EmissaoEmCurso(qint64 id) : m_id(id) {
    const QMutexLocker guarda(&emCursoTrava);
    emCurso.insert(id);
}

EmissaoEmCurso::~EmissaoEmCurso() {
    const QMutexLocker guarda(&emCursoTrava);
    emCurso.remove(m_id);
}

AcertoPendente acertoPendente(const EmissaoLivro& e) {
    // An empty hash marks an issue with no file, such as a print job, which skips every file test.
    const bool arquivo = !e.sha256.isEmpty();
    // A run whose temporary file is gone has placed its file or given up: only the
    // destination tells which.
    if ((!arquivo || temporarioDoDono(e)) && donoVivo(e))
        return AcertoPendente::EmCurso;
    // Example: a gone owner and a destination whose hash equals the recorded one give Registra; a
    // different or missing file gives Descarta.
    if (!arquivo || sha256Arquivo(e.destino) == e.sha256)
        return AcertoPendente::Registra;
    return AcertoPendente::Descarta;
}

void tiraTemporario(const EmissaoLivro& e) {
    // Only the regular file that temporarioDoDono checked is unlinked; a failing unlink is
    // ignored.
    if (const std::optional<QByteArray> caminho = temporarioDoDono(e))
        ::unlink(caminho->constData());
}

QString textoPendente(const EmissaoLivro& e) {
    switch (acertoPendente(e)) {
    case AcertoPendente::EmCurso: {
        QString dono = QStringLiteral("processo %1 na máquina %2")
                           .arg(QString::number(e.dono.processo), e.dono.maquina);
        if (e.dono.sessao)
            dono += QStringLiteral(", processo %1 do servidor").arg(e.dono.sessao);
        return QStringLiteral("pendente: em curso (%1); o livro fica ocupado até que ela "
                              "termine")
            .arg(dono);
    }
    case AcertoPendente::Registra:
        if (e.sha256.isEmpty())
            return QStringLiteral("pendente: a impressão não foi confirmada; a próxima emissão "
                                  "deste livro a registrará como emitida");
        return QStringLiteral("pendente: o arquivo está completo no destino; a próxima emissão "
                              "deste livro a registrará como emitida");
    case AcertoPendente::Descarta:
        break;
    }
    // Descarta: the message tells a foreign file at the destination apart from no file at all.
    return QStringLiteral("pendente: %1; a próxima emissão deste livro descartará o registro e "
                          "as folhas voltarão a ficar livres")
        .arg(QFileInfo::exists(e.destino)
                 ? QStringLiteral("o arquivo no destino não é o desta emissão")
                 : QStringLiteral("o arquivo não está no destino"));
}

} // namespace livros

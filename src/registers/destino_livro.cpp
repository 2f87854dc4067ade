/*
 * Checks the path a book will be written to before any page is produced, and throws
 * EmissaoRecusada at the first refusal. Paths are compared after caminhoResolvido, so a relative
 * path or a link that leads to the same file still matches. verificaDestinoLivro tries its
 * refusals in a fixed order: the host's SQLite file and its companion files, then a copy recorded
 * in the log, then a path that is not a regular file, then an existing file without substituir.
 */
#include "registers/destino_livro.h"

#include "platform/db/database.h"
#include "platform/db/engine_profile.h"
#include "platform/report/live_temporaries.h"
#include "registers/emissor_registro.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace livros {

namespace {

// The path as the file system resolves it, for a file that may not exist yet.
QString caminhoResolvido(const QString& caminho) {
    // An existing path resolves with links followed. For a new file only its folder can be
    // resolved. When the folder is missing too, canonicalFilePath is empty and the plain absolute
    // path is returned.
    const QFileInfo info(caminho);
    if (info.exists())
        return info.canonicalFilePath();
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return pasta.isEmpty() ? info.absoluteFilePath() : pasta + u'/' + info.fileName();
}

// The host's database file and the files the engine keeps beside it.
bool eBancoDoHost(const QString& resolvido) {
    // Only a SQLite connection with a file name can collide with a book file. Any other engine
    // returns false without comparing paths.
    const QSqlDatabase conexao =
        platform::db::registry::find(QStringLiteral("Data_Base")).connection();
    if (platform::db::EngineProfile::of(conexao).engine() != platform::db::Engine::Sqlite ||
        conexao.databaseName().isEmpty())
        return false;
    const QString banco = caminhoResolvido(conexao.databaseName());
    if (resolvido == banco)
        return true;
    for (const char* sufixo : platform::report::companionSuffixes)
        if (resolvido == banco + QLatin1String(sufixo))
            return true;
    return false;
}

// An issue recorded with this file as its copy (a printer's issue has no file's hash).
std::optional<EmissaoLivro> emissaoDoArquivo(const QString& caminho, const QString& resolvido) {
    // Reads the log of every group. A match is either the destination as recorded or its resolved
    // form, and the first match in log order is returned.
    for (const EmissaoLivro& e : emissoesLivro(std::nullopt))
        if (!e.sha256.isEmpty() &&
            (e.destino == caminho || caminhoResolvido(e.destino) == resolvido))
            return e;
    return std::nullopt;
}

} // namespace

QString naoEArquivoComum(const QString& caminho) {
    struct stat achado;
    // lstat does not follow a link, so a link is reported as a link even when it points to a
    // regular file. A failed lstat, as for a free path, returns empty, the same as a regular file.
    if (::lstat(QFile::encodeName(caminho).constData(), &achado) != 0 || S_ISREG(achado.st_mode))
        return {};
    if (S_ISDIR(achado.st_mode))
        return QStringLiteral("é uma pasta");
    if (S_ISLNK(achado.st_mode))
        return QStringLiteral("é um link simbólico");
    if (S_ISFIFO(achado.st_mode))
        return QStringLiteral("é uma fila (FIFO)");
    if (S_ISCHR(achado.st_mode) || S_ISBLK(achado.st_mode))
        return QStringLiteral("é um dispositivo");
    return QStringLiteral("é um soquete");
}

void verificaDestinoLivro(const QString& arquivo, bool substituir, bool registrado) {
    if (arquivo.isEmpty())
        return;
    const QString absoluto = QFileInfo(arquivo).absoluteFilePath();
    const QString resolvido = caminhoResolvido(arquivo);
    using Motivo = EmissaoRecusada::Motivo;
    // This is checked first, so substituir never lets a book overwrite the database.
    if (eBancoDoHost(resolvido))
        throw EmissaoRecusada(Motivo::DestinoProibido,
                              QStringLiteral("O arquivo %1 é o banco de dados do sistema: escolha "
                                             "outro nome para o livro.")
                                  .arg(absoluto));
    if (registrado)
        if (const std::optional<EmissaoLivro> emitida = emissaoDoArquivo(absoluto, resolvido))
            throw EmissaoRecusada(Motivo::DestinoProibido,
                                  QStringLiteral("O arquivo %1 é a cópia da emissão %2: escolha "
                                                 "outro nome.")
                                      .arg(absoluto, descricaoEmissao(*emitida)));
    // Uses the unresolved path, so a link at the path is refused rather than followed.
    if (const QString tipo = naoEArquivoComum(absoluto); !tipo.isEmpty())
        throw EmissaoRecusada(Motivo::DestinoProibido,
                              QStringLiteral("%1 não é um arquivo comum, %2: escolha outro nome.")
                                  .arg(absoluto, tipo));
    if (!QFileInfo::exists(absoluto))
        return;
    if (!substituir)
        throw EmissaoRecusada(Motivo::ArquivoExiste,
                              QStringLiteral("O arquivo %1 já existe.").arg(absoluto));
}

} // namespace livros

/*
 * Marks a recorded book issue void inside one transaction that excludes other writers. It checks
 * the reason, reads the issue and locks the book's resource, then refuses void or pending issues.
 * It then updates the row under conditions that repeat those checks, commits, and returns the
 * issue as read again.
 */
#include "registers/anulacao_emissao.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/resource_lock.h"
#include "platform/db/transaction.h"
#include "registers/trava_livro.h"

namespace livros {

using platform::db::Query;
using platform::db::SqlText;

EmissaoLivro anulaEmissao(qint64 id, const QString& motivo) {
    // Trimming comes first, so a reason made only of spaces counts as empty and the length limit
    // applies to the text actually stored.
    const QString texto = motivo.trimmed();
    if (texto.isEmpty())
        throw AnulacaoRecusada(
            QStringLiteral("Informe o motivo da anulação da emissão %1.").arg(id));
    if (texto.size() > maximoMotivoAnulacao)
        throw AnulacaoRecusada(
            QStringLiteral("O motivo da anulação tem %1 caracteres; o máximo é %2.")
                .arg(texto.size())
                .arg(maximoMotivoAnulacao));
    Query q;
    // Reading the issue and updating it inside the same transaction keeps the checks below valid
    // up to the commit. Any refusal thrown before the commit leaves commit uncalled.
    platform::db::Transaction transacao(q.database(),
                                        platform::db::Transaction::Exclusion::Writers);
    const std::optional<EmissaoLivro> emissao = emissaoRegistrada(id);
    if (!emissao)
        throw AnulacaoRecusada(
            QStringLiteral("A emissão %1 não consta do registro de emissões.").arg(id));
    // The book's other writers wait: an issue being recorded sees the void issue whole.
    platform::db::lockForTransaction(q.database().connection(),
                                     recursoLivro(emissao->livro, emissao->cgc, emissao->ie));
    // These checks come after the lock, so they see the issue as no other writer of the book can
    // change it until the commit.
    if (emissao->anulacao)
        throw AnulacaoRecusada(
            QStringLiteral("A emissão %1 já foi anulada em %2 por %3: %4")
                .arg(QString::number(id),
                     emissao->anulacao->em.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                     emissao->anulacao->usuario, emissao->anulacao->motivo));
    if (emissao->pendente)
        throw AnulacaoRecusada(
            QStringLiteral("A emissão %1 está pendente: a próxima emissão do livro dirá se ela "
                           "se concluiu. Só uma emissão concluída pode ser anulada.")
                .arg(id));
    // The WHERE clause repeats the conditions (issued state 'E', not yet void), so the update
    // touches only a row that still meets them. The time comes from the database profile's
    // current-timestamp expression, and the user from usuario_sessao().
    q.setSql({SqlText("UPDATE LIVRO_EMISSAO SET ANULADA_EM = ") +
                  q.database().profile().currentTimestamp() + SqlText(","),
              "       ANULADA_POR = usuario_sessao(), MOTIVO_ANULACAO = :motivo",
              " WHERE ID_LIVRO_EMISSAO = :id AND SITUACAO = 'E' AND ANULADA_EM IS NULL"});
    q.setParam(QStringLiteral("motivo"), texto);
    q.setParam(QStringLiteral("id"), id);
    q.execSql();
    transacao.commit();
    // The issue is read after the commit, so the returned value carries the server's time and user
    // as stored. The row was found earlier in the same transaction.
    return *emissaoRegistrada(id);
}

} // namespace livros

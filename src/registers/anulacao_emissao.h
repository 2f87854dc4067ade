#pragma once

#include "platform/error.h"
#include "registers/emissoes_livro.h"

namespace livros {

// The longest reason the log keeps for a void issue.
inline constexpr int maximoMotivoAnulacao = 200;

// An issue that may not be marked void as asked: the message says why; nothing changed.
class AnulacaoRecusada : public platform::Error {
public:
    using Error::Error;
};

// Marks an issued issue void, with the reason (trimmed, 1 to maximoMotivoAnulacao characters),
// the session's user and the server's time, and returns it as now recorded. The issue stays in
// the log and its folios stay used: they are never issued again. Refuses (AnulacaoRecusada) an
// empty or too long reason, an unknown row, a pending issue and one already void.
EmissaoLivro anulaEmissao(qint64 id, const QString& motivo);

} // namespace livros

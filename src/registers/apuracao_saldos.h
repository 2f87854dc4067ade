#pragma once

#include "registers/apuracao_valores.h"
#include "registers/emissoes_livro.h"

#include <QMap>
#include <optional>

namespace livros {

// What the ICMS assessment keeps of its issues in LIVRO_APURACAO_VALOR: the items each issue
// printed, under its log row, and the balance the user gave for a group's first month. The
// month is any day of it.

// The boxes of the assessment: the ICMS and the substitution (one a state).
enum class QuadroApuracao { Icms, Substituicao };

// Item 014 of the group's latest issued assessment of a month before `mes` (the latest issue
// of that month), of the ICMS and of each state's substitution, with that issue; nothing when
// none was issued with its items.
struct SaldoTransportado {
    Centavos icms = 0;
    QMap<QString, Centavos> substituicao;
    EmissaoLivro emissao;
};
std::optional<SaldoTransportado> saldoTransportado(const GrupoEmpresa& grupo, QDate mes);

// The balance from the period before the month that the user gave, when no issue carries it.
std::optional<Centavos> saldoInformado(const GrupoEmpresa& grupo, QDate mes);
void guardaSaldoInformado(const GrupoEmpresa& grupo, QDate mes, Centavos saldo);

// Records the items that issue `id` printed in one box, the substitution's of state `uf` (a
// recorded issue's earlier rows of that box, left by an issue that was discarded, go first).
void registraItens(const GrupoEmpresa& grupo, QDate mes, qint64 id, QuadroApuracao quadro,
                   const ItensApuracao& itens, const QString& uf = QString());
// The items an issue recorded of its ICMS box; empty when it recorded none.
std::optional<ItensApuracao> itensEmitidos(qint64 id);
// The items an issue of a group of state `ufGrupo` recorded of its substitution boxes, by state
// (a box recorded without its state is the group's own).
QMap<QString, ItensApuracao> substituicaoEmitida(qint64 id, const QString& ufGrupo);

} // namespace livros

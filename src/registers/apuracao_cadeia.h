#pragma once

#include "registers/apuracao_saldos.h"
#include "registers/validacao_registro.h"

#include <QList>
#include <optional>

namespace livros {

// The chain of a company group's ICMS assessments: each month takes as its balance from the
// period before (item 009, of the ICMS and of each state's substitution) item 014 of the
// month before it, so a month is issued only after the one before it, and a month issued
// again with another 014 leaves every later issued month to be issued again.

// The latest issue of one issued month, with the items it recorded.
struct MesEmitido {
    // The month's first day.
    QDate mes;
    EmissaoLivro emissao;
    ItensApuracao icms;
    QMap<QString, ItensApuracao> substituicao;
    // Its balance from before is not 014 of the month before as issued now (or that month is
    // missing, or to be issued again itself): it must be issued again.
    bool reemitir = false;
};

// The group's issued months in order, each by its latest issue recorded with its items.
QList<MesEmitido> cadeiaApuracao(const GrupoEmpresa& grupo);

// The issued months after `mes` (every one when invalid) that must be issued again, in order.
QList<QDate> mesesAReemitir(const GrupoEmpresa& grupo, QDate mes = QDate());

// Refuses (edtMes) a month whose month before is not issued, or must be issued again, when
// the group has an issued month before it; the group's first month takes the balance the user
// gives.
std::optional<FalhaValidacao> validaCadeia(const GrupoEmpresa& grupo, QDate mes);

// Months as the messages write them: "11/2026", "11/2026 e 12/2026", "11/2026, 12/2026 e
// 01/2027".
QString textoMeses(const QList<QDate>& meses);

} // namespace livros

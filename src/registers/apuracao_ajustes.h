#pragma once

#include "registers/parametros_registro.h"
#include "registers/validacao_registro.h"

#include <QList>
#include <optional>

namespace platform::db {
class Query;
}

namespace livros {

// The adjustments of a company group's ICMS assessment for a month: each a description and an
// amount under one of the items it adds up, kept in the library's table
// LIVRO_APURACAO_AJUSTE. The month is any day of it.

// The month's first day, as the assessment's tables keep the month.
QDate primeiroDiaDoMes(QDate dia);

// Binds the group (:cgc, :ie) and the month (:mes, its first day) of the assessment's tables.
void grupoEMes(platform::db::Query& consulta, const GrupoEmpresa& grupo, QDate mes);

// An item that takes adjustments: its code and its caption on the book.
struct ItemAjuste {
    QString codigo;
    QString descricao;
};
// 002 other debits, 003 credit reversals, 006 other credits, 007 debit reversals, 012
// deductions.
const QList<ItemAjuste>& itensAjuste();

struct AjusteApuracao {
    // The table's row; 0 until included.
    qint64 id = 0;
    QString item;
    QString descricao;
    double valor = 0;
    // The code of the state's adjustment table; empty when none was given.
    QString codigo = {};
};

// The description as the book and the lists show it: the code, when given, before it
// ("MS020001 - Crédito presumido").
QString descricaoComCodigo(const AjusteApuracao& ajuste);

// The shape of an adjustment code of a group of state `uf` for an item: the state's two
// letters, 0 (ICMS of own operations), the item's kind (0 other debits, 1 credit reversals, 2
// other credits, 3 debit reversals, 4 deductions) and four digits: "MS020001" for 006.
QString formaCodigoAjuste(const QString& uf, const QString& item);

// The checks of an adjustment of a group of state `uf` in the order the window shows its
// fields: an item among the five (cbItem), a description (edtDescricao, 200 characters at
// most), an amount above zero (NumValor), a code of the item's shape or none (edtCodigo).
std::optional<FalhaValidacao> validaAjuste(const AjusteApuracao& ajuste, const QString& uf);

// The month's adjustments, by item and then in the order they were included.
QList<AjusteApuracao> ajustesApuracao(const GrupoEmpresa& grupo, QDate mes);
// Includes a valid adjustment (ParametrosRecusados otherwise), its amount in cents; returns
// its id.
qint64 incluiAjuste(const GrupoEmpresa& grupo, QDate mes, const AjusteApuracao& ajuste);
// Changes an adjustment of the group's month, or removes one; an id that is not one of them
// is refused (ParametrosRecusados), so no other group's or month's adjustment is touched.
void alteraAjuste(const GrupoEmpresa& grupo, QDate mes, const AjusteApuracao& ajuste);
void excluiAjuste(const GrupoEmpresa& grupo, QDate mes, qint64 id);

} // namespace livros

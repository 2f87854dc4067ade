#pragma once

#include "registers/parametros_registro.h"
#include "registers/validacao_registro.h"

#include <QDate>
#include <QList>
#include <optional>

namespace livros {

// The payment guides of a company group's ICMS assessment for a month, kept in the library's
// table LIVRO_APURACAO_GUIA and printed under the book's complementary information. The month
// is any day of it.
struct GuiaRecolhimento {
    // The table's row; 0 until included.
    qint64 id = 0;
    QString numero;
    QDate vencimento;
    double valor = 0;
    // The collecting body (the state's finance office, a bank).
    QString orgao;
};

// The checks of a guide in the order the window shows its fields: its number (edtGuiaNumero,
// 60 characters at most), due date (edtGuiaVencimento), amount above zero (NumGuiaValor) and
// collecting body (edtGuiaOrgao, 100 characters at most).
std::optional<FalhaValidacao> validaGuia(const GuiaRecolhimento& guia);

// The month's guides by due date, then in the order they were included.
QList<GuiaRecolhimento> guiasApuracao(const GrupoEmpresa& grupo, QDate mes);
// Includes a valid guide (ParametrosRecusados otherwise), its amount in cents; returns its id.
qint64 incluiGuia(const GrupoEmpresa& grupo, QDate mes, const GuiaRecolhimento& guia);
// Removes a guide of the group's month; an id that is not one of them is refused
// (ParametrosRecusados).
void excluiGuia(const GrupoEmpresa& grupo, QDate mes, qint64 id);

} // namespace livros

#pragma once

#include "fiscal_data.h"

#include <QDate>
#include <iosfwd>
#include <rapidcheck.h>
#include <vector>

namespace host {
class HostDatabase;
}

namespace propriedades {

// The month every generated month is: November 2026, with documents dated on the days just
// outside it too.
inline const QDate inicioMes{2026, 11, 1};
inline const QDate fimMes{2026, 11, 30};

// The company group the books are asked for (companies 1, 2 and 3: one establishment), the
// other establishment of the host (4) and a company the user may not see (5).
inline const QList<int> empresasGrupo{1, 2, 3};

// One document as generated: its numbers and ids are given when the month is written, so that
// a shrunk month keeps them apart.
struct NotaGerada {
    bool saida = false;
    int empresa = 1;
    int participante = 10;
    QDate dia; // of entry for an entry, of issue for an exit
    QString situacao = QStringLiteral("A");
    bool cupom = false;               // a consumer receipt (model 65)
    bool isentaValorContabil = false; // an exit exempt from accounting value
    bool referencia = false;          // an exit that names a previous document
    std::vector<host::ItemNota> itens;
};

// An adjustment of the assessment: its item (2, 3, 6, 7 or 12) and amount in cents.
struct AjusteGerado {
    int item = 2;
    qint64 valor = 0;
};

struct MesGerado {
    std::vector<NotaGerada> notas;
    std::vector<AjusteGerado> ajustes;
    qint64 saldoAnterior = 0; // the balance the user gives for the month before, in cents
};

// Which shapes the generator makes besides the plain entries and exits. These are the ones
// whose figures the assessment takes from rules of the law of their own: transfers of a balance
// owed (CFOP 1605 and 5605), consumer receipts (model 65), exits exempt from accounting value
// and deductions (item 012); a month made without one has none of it.
struct FormasMes {
    bool transferenciasSaldo = true;
    bool cupons = true;
    bool isentasValorContabil = true;
    bool deducoes = true;

    static FormasMes nenhuma() { return {false, false, false, false}; }
    // From a list of names separated by commas ("transferencias,cupons,isentas,deducoes", or
    // "todas"); an empty list is none of them.
    static FormasMes daLista(const QString& lista);
};

// Months shaped like the host's real ones: documents of the group's three companies and of the
// other establishment, with participants in several states and abroad, lines of every CFOP
// origin (returns 1.4xx/2.4xx, refunds 1603/2603), cancelled, denied and zero-value documents,
// references, documents taller than a page, amounts whose tax falls on half a cent and the
// largest amount a line holds, and empty months.
rc::Gen<MesGerado> mesGerado(FormasMes formas);

// An authorized document of company 1 in the first half of the month, of 40 to 80 lines (about
// half a page), which a failing month drops or keeps whole as it shrinks.
rc::Gen<NotaGerada> documentoAlto(bool saida);

// The host's rows of the month: the demo's companies and participants, the documents with ids
// and numbers of their own.
host::FiscalData dadosHost(const MesGerado& mes);
// Writes the reference data and the month into an empty host database.
void gravaMes(host::HostDatabase& banco, const MesGerado& mes);

// The shapes the month has, by name ("mês vazio", "documento alto", ...): what a run tells it
// generated.
QStringList formasDoMes(const MesGerado& mes);

// A failing month as rows, for RapidCheck's report.
void showValue(const MesGerado& mes, std::ostream& os);

} // namespace propriedades

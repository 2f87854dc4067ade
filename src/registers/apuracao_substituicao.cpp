/*
 * Works out tax substitution state by state. substituicaoPorUf sums the period's substitution tax
 * by state and CFOP, from entry documents into credit fields chosen by creditoSubstituicao and
 * from exit documents into the retained amount, then adds carried balances; SubstituicaoUf::itens
 * turns one state's fields into items 1 to 14.
 */
#include "registers/apuracao_substituicao.h"

#include "platform/db/query.h"
#include "registers/entrada_consultas.h"
#include "registers/producao_livro.h"
#include "registers/saida_consultas.h"

#include <algorithm>

namespace livros {

using platform::db::SqlLines;

namespace {

// The substitution tax by state and CFOP of the view rows `origem` (FROM ... WHERE ..., view
// alias NFE): UF, CFOP, VALOR_ICMS_ST.
SqlLines substituicaoPorUfECfop(const SqlLines& origem) {
    // `origem` must end inside a WHERE clause, since the lines after it start with AND.
    return SqlLines{"SELECT NFE.UF, NFE.CFOP, SUM(NFE.VALOR_ICMS_ST) AS VALOR_ICMS_ST"} + origem +
           SqlLines{"   AND NFE.VALOR_ICMS_ST <> 0", " GROUP BY NFE.UF, NFE.CFOP"};
}

// Adds the rows of a statement to the states' boxes, each amount where `parcela` puts it.
template <typename Parcela>
void soma(QMap<QString, SubstituicaoUf>& ufs, const SqlLines& sql, const ParametrosRegistro& p,
          Parcela parcela) {
    const std::unique_ptr<platform::db::Query> q = consultaDoPeriodo(sql, p);
    for (q->open(); !q->eof(); q->next()) {
        // QMap's operator[] creates a state's entry on its first row; the statement skips zero
        // amounts.
        const QString uf = q->field(QStringLiteral("UF")).asString().trimmed();
        SubstituicaoUf& s = ufs[uf];
        s.uf = uf;
        parcela(s, q->field(QStringLiteral("CFOP")).asInteger()) +=
            centavos(q->field(QStringLiteral("VALOR_ICMS_ST")).value());
    }
}

} // namespace

CreditoSubstituicao creditoSubstituicao(int cfop) {
    // Only the last three digits pick the case; a first digit of at most 2 then gives a credit
    // kind, otherwise Outro: 1411 is Devolucao, 2603 Ressarcimento, 5411 Outro.
    switch (cfop % 1000) {
    case 410:
    case 411:
    case 414:
    case 415:
    case 660:
    case 661:
    case 662:
        return cfop / 1000 <= 2 ? CreditoSubstituicao::Devolucao : CreditoSubstituicao::Outro;
    case 603:
        return cfop / 1000 <= 2 ? CreditoSubstituicao::Ressarcimento : CreditoSubstituicao::Outro;
    default:
        return CreditoSubstituicao::Outro;
    }
}

ItensApuracao SubstituicaoUf::itens() const {
    ItensApuracao a;
    // Items 2, 3, 7 and 12 stay as built. Example: retido 1000, devoluções 300, outros 200, saldo
    // 100 give 10 = 600, 11 = 13 = 400, 14 = 0.
    a.item[1] = retido;
    a.item[4] = a[1];
    a.item[5] = devolucoes + ressarcimentos;
    a.item[6] = outrosCreditos;
    a.item[8] = a[5] + a[6];
    a.item[9] = saldoAnterior;
    a.item[10] = a[8] + a[9];
    a.item[11] = std::max<Centavos>(a[4] - a[10], 0);
    a.item[13] = a[11];
    a.item[14] = std::max<Centavos>(a[10] - a[4], 0);
    return a;
}

QList<SubstituicaoUf> substituicaoPorUf(const ParametrosRegistro& p,
                                        const QMap<QString, Centavos>& saldos) {
    QMap<QString, SubstituicaoUf> ufs;
    soma(ufs,
         substituicaoPorUfECfop(entrada::documentos().linhasResumo() +
                                SqlLines{"   AND NFE.SITUACAO_NFE NOT IN ('C', 'G')"}),
         p, [](SubstituicaoUf& s, int cfop) -> Centavos& {
             switch (creditoSubstituicao(cfop)) {
             case CreditoSubstituicao::Devolucao:
                 return s.devolucoes;
             case CreditoSubstituicao::Ressarcimento:
                 return s.ressarcimentos;
             case CreditoSubstituicao::Outro:
                 break;
             }
             return s.outrosCreditos;
         });
    soma(ufs, substituicaoPorUfECfop(saida::documentos().linhasResumo()), p,
         [](SubstituicaoUf& s, int) -> Centavos& { return s.retido; });
    for (auto i = saldos.begin(); i != saldos.end(); ++i) {
        // A zero balance of a state without amounts is skipped, so it gets no page; a nonzero one
        // creates the state.
        if (i.value() == 0 && !ufs.contains(i.key()))
            continue;
        SubstituicaoUf& s = ufs[i.key()];
        s.uf = i.key();
        s.saldoAnterior = i.value();
    }
    // QMap::values comes sorted by state; the stable partition moves the group's own state first
    // and keeps the rest in that order.
    QList<SubstituicaoUf> lista = ufs.values();
    const QString proprio = p.grupo ? p.grupo->uf : QString();
    std::stable_partition(lista.begin(), lista.end(),
                          [&proprio](const SubstituicaoUf& s) { return s.uf == proprio; });
    return lista;
}

} // namespace livros

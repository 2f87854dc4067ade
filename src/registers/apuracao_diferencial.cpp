/*
 * Checks whether a month's differential-rate ICMS is carried by any assessment adjustment, words
 * the observation when it is not, and proposes a debit adjustment for it. lancaDiferencial tests
 * one adjustment and diferencialSemAjuste applies that test to the whole list.
 * observacaoDiferencial and propostaDiferencial both go through diferencialSemAjuste, so they
 * agree on when the amount counts as not launched.
 */
#include "registers/apuracao_diferencial.h"

#include "platform/db/query.h"
#include "registers/apuracao_consultas.h"
#include "registers/apuracao_quadros.h"
#include "registers/listas_registro.h"
#include "registers/producao_livro.h"

#include <algorithm>

namespace livros {

bool lancaDiferencial(const AjusteApuracao& a, Centavos diferencial) {
    // A 002 or 006 matches only when its amount in cents equals the differential exactly: a
    // differential of 1234 cents is matched by 12.34 but not by 12.35. The description test
    // matches whatever the item or amount.
    return ((a.item == u"002" || a.item == u"006") && centavos(a.valor) == diferencial) ||
           a.descricao.contains(QStringLiteral("diferencial de alíquota"), Qt::CaseInsensitive);
}

bool diferencialSemAjuste(Centavos diferencial, const QList<AjusteApuracao>& ajustes) {
    // A zero or negative differential never counts as missing, so it yields neither an observation
    // nor a proposal.
    return diferencial > 0 &&
           std::none_of(ajustes.begin(), ajustes.end(), [diferencial](const AjusteApuracao& a) {
               return lancaDiferencial(a, diferencial);
           });
}

QString observacaoDiferencial(Centavos diferencial, const QList<AjusteApuracao>& ajustes) {
    if (!diferencialSemAjuste(diferencial, ajustes))
        return QString();
    return QStringLiteral("O diferencial de alíquota das entradas do mês (ICMS de %1) não foi "
                          "lançado em nenhum item desta apuração: lance-o como ajuste de débito "
                          "(item 002) ou de crédito (item 006), como a legislação do estado "
                          "mandar.")
        .arg(formataValor(diferencial));
}

std::optional<AjusteApuracao> propostaDiferencial(const ParametrosRegistro& mes,
                                                  const QList<AjusteApuracao>& ajustes) {
    // Clears the CFOP, category and state filters before rewriting the IN-lists, as the
    // assessment's constructor does, so this query sums the same differential the book shows.
    ParametrosRegistro p = mes;
    p.linhasCfop.clear();
    p.linhasCategorias.clear();
    p.uf.clear();
    gravaListasRegistro(p);
    const std::unique_ptr<platform::db::Query> q =
        consultaDoPeriodo(apuracao::sqlDiferencialAliquota(), p);
    q->open();
    const Centavos diferencial = centavos(q->field(QStringLiteral("DIFERENCIAL")).value());
    if (!diferencialSemAjuste(diferencial, ajustes))
        return std::nullopt;
    return AjusteApuracao{0, QStringLiteral("002"),
                          QStringLiteral("ICMS do diferencial de alíquota das entradas"),
                          reais(diferencial)};
}

} // namespace livros

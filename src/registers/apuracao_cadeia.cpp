/*
 * Builds the chain of a group's issued monthly assessments and derives from it which months must
 * be issued again and whether a month may be issued now. cadeiaApuracao keeps each month's latest
 * non-pending issue in ascending month order. It marks a month for re-issue when the month before
 * is marked, is not the calendar month before, or holds an entry 14 that differs from this month's
 * entry 9. Both mesesAReemitir and validaCadeia rebuild that chain on each call and read it.
 */
#include "registers/apuracao_cadeia.h"

#include <QSet>

namespace livros {

namespace {

QString mesTexto(QDate mes) {
    return mes.toString(QStringLiteral("MM/yyyy"));
}

// Whether `seguinte` took as its balance from before what `anterior` carries.
bool saldoConfere(const MesEmitido& anterior, const MesEmitido& seguinte) {
    // The ICMS balance is compared first. The substitution balances are then compared state by
    // state.
    if (seguinte.icms[9] != anterior.icms[14])
        return false;
    // The states of both months are combined. QMap::value gives a default-constructed
    // ItensApuracao for a state missing on one side, so a state present in only one month is
    // compared against default items.
    QSet<QString> ufs;
    for (const QString& uf : anterior.substituicao.keys())
        ufs.insert(uf);
    for (const QString& uf : seguinte.substituicao.keys())
        ufs.insert(uf);
    for (const QString& uf : ufs)
        if (seguinte.substituicao.value(uf)[9] != anterior.substituicao.value(uf)[14])
            return false;
    return true;
}

} // namespace

QList<MesEmitido> cadeiaApuracao(const GrupoEmpresa& grupo) {
    QMap<QDate, EmissaoLivro> ultimas;
    for (const EmissaoLivro& e : emissoesLivro(grupo, Livro::Apuracao))
        if (!e.pendente)
            ultimas[primeiroDiaDoMes(e.inicial)] = e;
    QList<MesEmitido> cadeia;
    for (auto i = ultimas.begin(); i != ultimas.end(); ++i) {
        const std::optional<ItensApuracao> icms = itensEmitidos(i.value().id);
        // A month whose recorded items cannot be read is left out, so the next month sees a gap
        // and is marked.
        if (!icms)
            continue;
        MesEmitido m{i.key(), i.value(), *icms, substituicaoEmitida(i.value().id, grupo.uf)};
        if (!cadeia.isEmpty()) {
            const MesEmitido& anterior = cadeia.back();
            // Marking propagates: once one month is marked, every later month in the chain is
            // marked too.
            m.reemitir = anterior.reemitir || anterior.mes.addMonths(1) != m.mes ||
                         !saldoConfere(anterior, m);
        }
        cadeia.append(m);
    }
    return cadeia;
}

QList<QDate> mesesAReemitir(const GrupoEmpresa& grupo, QDate mes) {
    QList<QDate> meses;
    for (const MesEmitido& m : cadeiaApuracao(grupo))
        if (m.reemitir && (!mes.isValid() || m.mes > mes))
            meses.append(m.mes);
    return meses;
}

std::optional<FalhaValidacao> validaCadeia(const GrupoEmpresa& grupo, QDate dia) {
    const QDate mes = primeiroDiaDoMes(dia);
    std::optional<MesEmitido> anterior;
    // Because the chain is ascending, this keeps the last issued month before mes.
    for (const MesEmitido& m : cadeiaApuracao(grupo))
        if (m.mes < mes)
            anterior = m;
    if (!anterior)
        return std::nullopt;
    const QDate esperado = mes.addMonths(-1);
    // For mes March whose latest earlier issue is January, the message names February as missing
    // and January as the last one issued.
    if (anterior->mes != esperado)
        return FalhaValidacao{
            QStringLiteral("A apuração de %1 deste grupo não foi emitida: emita-a antes da de "
                           "%2, que toma dela o saldo credor do período anterior (a última "
                           "emitida antes é a de %3).")
                .arg(mesTexto(anterior->mes.addMonths(1)), mesTexto(mes), mesTexto(anterior->mes)),
            QStringLiteral("edtMes")};
    if (anterior->reemitir)
        return FalhaValidacao{
            QStringLiteral("A apuração de %1 deste grupo deve ser emitida de novo antes da de "
                           "%2: o saldo que ela transporta mudou com a emissão de um mês "
                           "anterior.")
                .arg(mesTexto(esperado), mesTexto(mes)),
            QStringLiteral("edtMes")};
    return std::nullopt;
}

QString textoMeses(const QList<QDate>& meses) {
    QStringList textos;
    for (const QDate& m : meses)
        textos << mesTexto(m);
    // No months give an empty text and one month gives itself. Two or more are joined with ", "
    // and with " e " before the last.
    if (textos.size() <= 1)
        return textos.join(QString());
    const QString ultimo = textos.takeLast();
    return textos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

} // namespace livros

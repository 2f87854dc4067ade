/*
 * Builds the proposed file name of a book by joining the book's name, the group's company code
 * padded to three digits and, when both dates are valid, a period label with " - ", then passing
 * the result through validFileName with the suffix.
 */
#include "register_windows/nome_arquivo_livro.h"

#include "platform/format/file_name.h"

namespace livros {

namespace {

QString periodo(QDate inicial, QDate final) {
    // If either date is invalid, the period is left out of the name altogether.
    if (!inicial.isValid() || !final.isValid())
        return {};
    // The period counts as whole months only when it starts on day 1 and ends on the last day of
    // the final date's month. A period ending on the 15th falls back to the day format.
    const bool mesesInteiros = inicial.day() == 1 && final.day() == final.daysInMonth();
    const QString formato =
        mesesInteiros ? QStringLiteral("MM-yyyy") : QStringLiteral("dd-MM-yyyy");
    const QString de = inicial.toString(formato);
    const QString ate = final.toString(formato);
    // A single month or a single day yields one label rather than "x a x".
    return de == ate ? de : de + QStringLiteral(" a ") + ate;
}

} // namespace

QString nomeArquivoLivro(Livro livro, const GrupoEmpresa& grupo, QDate inicial, QDate final,
                         const QString& sufixo) {
    QStringList partes{nomeLivro(livro),
                       QStringLiteral("%1").arg(grupo.codigo_empresa, 3, 10, QLatin1Char('0'))};
    const QString meses = periodo(inicial, final);
    if (!meses.isEmpty())
        partes << meses;
    return platform::format::validFileName(partes.join(QStringLiteral(" - ")), sufixo);
}

} // namespace livros

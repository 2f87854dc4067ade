/*
 * Builds the assessment parameters of one 2027 month for company 1's group, writes entry and exit
 * documents straight into the database, issues a month through the book emitter and reads values
 * back off a PDF page. A test first adds documents with `entrada` and `saida`, then passes
 * `mes(...)` to `paginas` (build only) or `emite` (issued, continuing the book). `m_documento` is
 * the one counter behind both document ids and issued file names. Starting at 9000, the first
 * document or file takes 9001, and no two in a test collide.
 */
#include "registers/apuracao_meses_fixture.h"

#include "registers/apuracao_fixture.h"
#include "registers/grupos_empresa.h"

namespace support {

livros::ParametrosApuracao ApuracaoMesesTest::mes(int mes, std::optional<double> saldo) const {
    // The month is identified by its first day; `saldo` stays empty unless the caller gives the
    // prior balance for the group's first month.
    livros::ParametrosApuracao a{livros::mesApuracao(QDate(2027, mes, 1)), saldo};
    a.registro.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), 1);
    a.registro.numeroLivro = 1;
    a.registro.numeroFolha = 2;
    a.registro.resumoSubstituicao = true;
    return a;
}

std::vector<PdfPage> ApuracaoMesesTest::paginas(const livros::ParametrosApuracao& a) {
    // Only builds and renders the assessment into pages, without going through the emitter, so it
    // records no issue and marks no later month.
    livros::ApuracaoIcms apuracao(a);
    return pdf(apuracao);
}

std::vector<PdfPage> ApuracaoMesesTest::emite(const livros::ParametrosApuracao& a,
                                              QStringList* avisos) {
    apuracao::Interlocutor interlocutor;
    livros::PedidoEmissao pedido;
    // Shares the counter with the document ids, so every issue in a test writes a new file and
    // never overwrites an earlier one read by the same test.
    pedido.arquivo = caminho(QStringLiteral("apuracao-%1.pdf").arg(++m_documento));
    pedido.continuar = true;
    const std::optional<livros::ResultadoEmissao> r =
        livros::EmissorRegistro(interlocutor)
            .emite(a.registro, pedido, [&a](const livros::ParametrosRegistro& seguida) {
                livros::ParametrosApuracao p = a;
                p.registro = seguida;
                return std::make_unique<livros::ApuracaoIcms>(p);
            });
    // EXPECT rather than ASSERT because the helper returns a value; a failed issue yields no
    // pages, and the caller's own checks then fail.
    EXPECT_TRUE(r);
    if (avisos)
        *avisos = interlocutor.avisos;
    return r ? readPdf(pedido.arquivo) : std::vector<PdfPage>();
}

void ApuracaoMesesTest::entrada(int mes, int dia, int participante, int cfop, double valor,
                                double st) {
    // The same id serves as the invoice key and its document number, and it ties the header to its
    // single item row.
    const int id = ++m_documento;
    const QDate data(2027, mes, dia);
    // The total and the item's accounting value both include the substitution tax, while
    // `valor_icms_outras` holds only `valor`; for 1000.00 with 200.00 of tax, the total is
    // 1200.00.
    database->host().exec(
        QStringLiteral("INSERT INTO nota_entrada (id_nota_fiscal, codigo_empresa, "
                       "codigo_participante, data_emissao, data_saida_entrada, especie, modelo, "
                       "serie, documento, categoria, valor_total) VALUES (?, 1, ?, ?, ?, 'NFe', "
                       "'55', '1', ?, 1, ?)"),
        {id, participante, data, data, id, valor + st});
    database->host().exec(QStringLiteral("INSERT INTO nota_entrada_item (id_nota_fiscal, "
                                         "sequencia, cfop, valor_contabil, valor_icms_outras, "
                                         "valor_icms_st) VALUES (?, 1, ?, ?, ?, ?)"),
                          {id, cfop, valor + st, valor, st});
}

void ApuracaoMesesTest::saida(int mes, int dia, int participante, int cfop, double valor,
                              double st) {
    const int id = ++m_documento;
    // Exits carry only the issue date; there is no entry/exit date column to fill here.
    database->host().exec(
        QStringLiteral("INSERT INTO nota_saida (id_nota_fiscal, codigo_empresa, "
                       "codigo_participante, data_emissao, especie, modelo, serie, documento, "
                       "categoria, valor_total) VALUES (?, 1, ?, ?, 'NFe', '55', '1', ?, 1, ?)"),
        {id, participante, QDate(2027, mes, dia), id, valor + st});
    database->host().exec(QStringLiteral("INSERT INTO nota_saida_item (id_nota_fiscal, "
                                         "sequencia, cfop, valor_contabil, valor_icms_outras, "
                                         "valor_icms_st) VALUES (?, 1, ?, ?, ?, ?)"),
                          {id, cfop, valor + st, valor, st});
}

livros::Centavos ApuracaoMesesTest::item(const PdfPage& pagina, const QString& codigo) {
    // The single page is wrapped in a list so the list-based lookup searches only that page.
    return apuracao::item({pagina}, codigo);
}

livros::Centavos ApuracaoMesesTest::auxiliar(const PdfPage& pagina, const QString& texto) {
    return apuracao::naLinhaDe({pagina}, texto, true);
}

livros::Centavos ApuracaoMesesTest::soma(const PdfPage& pagina, const QString& texto) {
    return apuracao::naLinhaDe({pagina}, texto);
}

} // namespace support

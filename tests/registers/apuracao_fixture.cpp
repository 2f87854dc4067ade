/*
 * Helpers that read the assessment book's PDF pages by word position, and a fixture that builds
 * its parameters, issues it and shapes the host database. Each reader first finds a label word
 * left of a cut in mm, which gives a page and a line height. It then takes the words on that line
 * between two column edges and turns them into cents through `emCentavos`. `ApuracaoTest` builds
 * parameters for the demo group, renders or issues the book, and writes documents, settings and
 * view changes straight into host tables with SQL.
 */
#include "registers/apuracao_fixture.h"

#include "registers/grupos_empresa.h"

namespace support::apuracao {

// `n` is decremented only by matching words left of the cut, so it counts across pages. With n =
// 1, the first match leaves n at 0 and fails, and the second match succeeds.
Lugar procura(const std::vector<PdfPage>& paginas, const QString& texto, double ateMm, int n) {
    for (const PdfPage& p : paginas)
        for (const PdfWord& w : p.words)
            if (w.text == texto && w.box.left() < pontos(ateMm) && n-- == 0)
                return {&p, w.box.center().y()};
    return {};
}

Centavos emCentavos(const QStringList& textos) {
    // -999999 marks a blank cell or a cell read as two words; it differs from the -1 that `item`
    // and `naLinhaDe` return when no line is found.
    return textos.size() == 1 ? livros::centavos(valor(textos.first())) : -999999;
}

Valores operacoes(const std::vector<PdfPage>& paginas, const QString& codigo, int n) {
    // The 10 mm cut keeps the search in the code column, so an amount that reads like a code is
    // not taken.
    const Lugar l = procura(paginas, codigo, 10.0, n);
    EXPECT_TRUE(l.pagina) << codigo.toStdString();
    Valores v{};
    if (!l.pagina)
        return v;
    // Five columns of equal width start at the code column's end. `passoValor` is (197 - 46) / 5 =
    // 30.2, so column 0 reads 46 to 76.7 mm and column 4 reads 166.8 to 197.5. The extra 0.5 mm
    // takes in amounts that end on the edge.
    for (size_t c = 0; c < 5; ++c)
        v[c] = emCentavos(palavrasEntre(*l.pagina, l.y, fimCodigo + c * passoValor,
                                        fimCodigo + (c + 1) * passoValor + 0.5));
    return v;
}

Centavos item(const std::vector<PdfPage>& paginas, const QString& codigo, int n) {
    // Item codes such as "001" sit in a wider left band, hence the 12 mm cut.
    const Lugar l = procura(paginas, codigo, 12.0, n);
    EXPECT_TRUE(l.pagina) << codigo.toStdString();
    return l.pagina ? emCentavos(palavrasEntre(*l.pagina, l.y, colunaSoma.de, colunaSoma.ate)) : -1;
}

Centavos naLinhaDe(const std::vector<PdfPage>& paginas, const QString& texto, bool auxiliar) {
    // Only the first page that contains `texto` is read; later occurrences are ignored.
    for (const PdfPage& p : paginas)
        if (p.contains(texto)) {
            const ColunaMm c = auxiliar ? colunaAuxiliar : colunaSoma;
            return emCentavos(palavrasEntre(p, p.find(texto).center().y(), c.de, c.ate));
        }
    ADD_FAILURE() << texto.toStdString();
    return -1;
}

QString textoDe(const std::vector<PdfPage>& paginas) {
    QStringList palavras;
    for (const PdfPage& p : paginas)
        for (const PdfWord& w : p.words)
            palavras << w.text;
    return palavras.join(u' ');
}

livros::ParametrosApuracao ApuracaoTest::mes(int mes, std::optional<double> saldo) const {
    livros::ParametrosApuracao a{livros::mesApuracao(QDate(2026, mes, 1)), saldo};
    // The group is looked up through company 1, so the book covers every company of that group.
    a.registro.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), 1);
    a.registro.numeroLivro = 1;
    a.registro.numeroFolha = 2;
    return a;
}

std::vector<PdfPage> ApuracaoTest::paginas(const livros::ParametrosApuracao& a) {
    // This renders the pages through `pdf` without an issue request, unlike `emite`.
    livros::ApuracaoIcms apuracao(a);
    return pdf(apuracao);
}

livros::EmissaoLivro ApuracaoTest::emite(const livros::ParametrosApuracao& a, const QString& nome) {
    Interlocutor interlocutor;
    // The interlocutor answers yes to a re-issue and to skipped folios, so a repeated issue in one
    // test goes on instead of stopping.
    livros::ApuracaoIcms apuracao(a);
    livros::PedidoEmissao pedido;
    pedido.arquivo = caminho(nome);
    const std::optional<livros::ResultadoEmissao> r =
        livros::EmissorRegistro(interlocutor).emite(apuracao, pedido);
    EXPECT_TRUE(r);
    // On failure, the EXPECT has already recorded it, and an empty issue is returned so the test
    // can go on.
    return r ? r->emissao : livros::EmissaoLivro();
}

void ApuracaoTest::ajuste(int mes, const char* item, double valor, const char* descricao) {
    // The adjustment goes to the same group and month that `mes` builds, with id 0 and the item
    // code as text.
    livros::incluiAjuste(*this->mes(mes).registro.grupo, QDate(2026, mes, 1),
                         {0, QString::fromLatin1(item), QString::fromUtf8(descricao), valor});
}

void ApuracaoTest::configura(const QString& chave, const QVariant& valor) {
    host::HostDatabase& banco = database->host();
    // Deleting first keeps a single row per key for company 0, and a null value leaves the key
    // absent.
    banco.exec(QStringLiteral("DELETE FROM livro_configuracao WHERE codigo_empresa = 0 AND "
                              "chave = ?"),
               {chave});
    if (!valor.isNull())
        banco.exec(QStringLiteral("INSERT INTO livro_configuracao (codigo_empresa, chave, "
                                  "valor) VALUES (0, ?, ?)"),
                   {chave, valor});
}

void ApuracaoTest::ocultaEmpresa3() {
    // This removes only the ADMIN user's link to company 3; the company's documents stay.
    database->host().exec(QStringLiteral(
        "DELETE FROM usuario_empresa WHERE usuario = 'ADMIN' AND codigo_empresa = 3"));
}

namespace {

// A document with one line of `cfop`: its accounting value, base, tax, exempt and other in
// reais, as SQL literals.
struct Documento {
    int id;
    int empresa;
    int participante;
    QDate dia;
    int cfop;
    // `id` is also written as the document number.
    QString valores; // "contabil, base, icms, isentas, outras"
};

void entrada(host::HostDatabase& banco, const Documento& d) {
    banco.exec(QStringLiteral("INSERT INTO nota_entrada (id_nota_fiscal, codigo_empresa, "
                              "codigo_participante, data_emissao, data_saida_entrada, especie, "
                              "modelo, serie, documento, categoria, valor_total) VALUES "
                              "(?, ?, ?, ?, ?, 'NFe', '55', '1', ?, 1, 0)"),
               {d.id, d.empresa, d.participante, d.dia, d.dia, d.id});
    // `valores` is spliced into the SQL text and must hold exactly five literals for the five
    // amount columns listed.
    banco.exec(QStringLiteral("INSERT INTO nota_entrada_item (id_nota_fiscal, sequencia, cfop, "
                              "valor_contabil, base_calculo_icms, valor_icms, "
                              "valor_icms_isentas, valor_icms_outras) VALUES (%1, 1, %2, %3)")
                   .arg(d.id)
                   .arg(d.cfop)
                   .arg(d.valores));
}

void saida(host::HostDatabase& banco, const Documento& d, bool cupom = false) {
    // `cupom` switches species, model and the receipt flag together: NFC, 65 and 1, or NFe, 55 and
    // 0.
    banco.exec(QStringLiteral("INSERT INTO nota_saida (id_nota_fiscal, codigo_empresa, "
                              "codigo_participante, data_emissao, especie, modelo, serie, "
                              "documento, categoria, cupom_fiscal, valor_total) VALUES "
                              "(?, ?, ?, ?, ?, ?, '1', ?, 1, ?, 0)"),
               {d.id, d.empresa, d.participante, d.dia,
                cupom ? QStringLiteral("NFC") : QStringLiteral("NFe"),
                cupom ? QStringLiteral("65") : QStringLiteral("55"), d.id, cupom ? 1 : 0});
    banco.exec(QStringLiteral("INSERT INTO nota_saida_item (id_nota_fiscal, sequencia, cfop, "
                              "valor_contabil, base_calculo_icms, valor_icms, "
                              "valor_icms_isentas, valor_icms_outras) VALUES (%1, 1, %2, %3)")
                   .arg(d.id)
                   .arg(d.cfop)
                   .arg(d.valores));
}

} // namespace

void ApuracaoTest::moldaNovembro() {
    host::HostDatabase& banco = database->host();
    const QDate dia(2026, 11, 20);
    // The amounts are in reais: 1000 here is `novembro::icms1605`, 100000 cents.
    entrada(banco, {9101, 2, 11, dia, 1605, QStringLiteral("1000, 0, 1000, 0, 0")});
    saida(banco, {9201, 3, 10, dia, 5605, QStringLiteral("2000, 0, 2000, 0, 0")});
    saida(banco, {9202, 3, 16, dia, 5102, QStringLiteral("500, 500, 90, 0, 0")}, true);
    // This writes 1 in accounting value and 1 in other; the view below adds 0.005 to both for CFOP
    // 5911.
    saida(banco, {9203, 1, 14, dia, novembro::cfopMeioCentavo, QStringLiteral("1, 0, 0, 0, 1")});
    // The half cent no table of the demo keeps (two decimals): the view gives it.
    mudaVisao(QStringLiteral("v_nota_saida_icms"),
              QStringLiteral("i.valor_contabil, i.base_calculo_icms, i.aliquota_icms,\n"
                             "       i.valor_icms, i.valor_icms_isentas, i.valor_icms_outras,"),
              QStringLiteral("CASE WHEN i.cfop = 5911 THEN i.valor_contabil + 0.005 ELSE "
                             "i.valor_contabil END AS valor_contabil, i.base_calculo_icms, "
                             "i.aliquota_icms, i.valor_icms, i.valor_icms_isentas, CASE WHEN "
                             "i.cfop = 5911 THEN i.valor_icms_outras + 0.005 ELSE "
                             "i.valor_icms_outras END AS valor_icms_outras,"));
}

void ApuracaoTest::valoresMaximos() {
    const QString maior = QStringLiteral("9999999999999.99");
    // Five copies of the largest amount fill accounting value, base, tax, exempt and other; dated
    // 10 December, the document stays out of November.
    saida(database->host(), {9301, 1, 15, QDate(2026, 12, 10), 5102,
                             QStringList(5, maior).join(QStringLiteral(", "))});
}

} // namespace support::apuracao

// The ICMS assessment and its adjustments from the command line, as a user runs them.
#include "registers/registro_fixture.h"
#include "support/pdf_words.h"

#include <QDir>
#include <QSqlQuery>

namespace {

using support::Execucao;

// Runs the `apuracao`, `ajustes` and `termos` commands against the fixture's database and writes
// files into `pasta`.
class ApuracaoLinhaComando : public support::LinhaComandoTest {
protected:
    // The group of company 1 (any code of it), book 1 from folio 2, with the changes: a pair
    // (option, value) replaces the option's value or adds both; a value "" removes the option.
    QStringList apuracao(const QString& mes, const QString& arquivo,
                         const QStringList& mudancas = {}) const {
        // Company 2 is passed to select the group that the comment above calls company 1's.
        QStringList a = {
            QStringLiteral("apuracao"), banco->target(),         QStringLiteral("--empresa"),
            QStringLiteral("2"),        QStringLiteral("--mes"), mes,
            QStringLiteral("--livro"),  QStringLiteral("1"),     QStringLiteral("--folha"),
            QStringLiteral("2"),        QStringLiteral("--pdf"), pasta.filePath(arquivo)};
        // Changes are read in pairs, and a trailing odd element is ignored. Example: {"--folha",
        // "1"} replaces "2", {"--pdf", ""} drops `--pdf` and its path, and {"--saldo-anterior",
        // "0"} appends both.
        for (qsizetype i = 0; i + 1 < mudancas.size(); i += 2) {
            // `indexOf` matches only the first occurrence of an option name.
            const qsizetype onde = a.indexOf(mudancas[i]);
            if (onde >= 0 && mudancas[i + 1].isEmpty())
                a.remove(onde, 2);
            else if (onde >= 0)
                a[onde + 1] = mudancas[i + 1];
            else
                a << mudancas[i] << mudancas[i + 1];
        }
        return a;
    }
    // Adjustments always address company 1 in November 2026, followed by the given action and its
    // arguments.
    QStringList ajustes(const QStringList& mais) const {
        return QStringList{QStringLiteral("ajustes"),   banco->target(),
                           QStringLiteral("--empresa"), QStringLiteral("1"),
                           QStringLiteral("--mes"),     QStringLiteral("11/2026")} +
               mais;
    }
    int linhas(const char* tabela) const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))));
        // -1 means the count query returned no row.
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_P(ApuracaoLinhaComando, RefusalsExitWithTwoAndWriteNothing) {
    const QString saldo = QStringLiteral("--saldo-anterior");
    struct Caso {
        QStringList argumentos;
        const char* mensagem;
    };
    // Each case must end with code 2 and a message that begins as given. The list covers the
    // month's range and age, balance limits and signs, a missing balance with no earlier issue,
    // the folio, `--pdf` with `--txt`, adjustment items and values, and an unknown adjustment id.
    const Caso casos[] = {
        {apuracao(QStringLiteral("13/2026"), QStringLiteral("a.pdf"), {saldo, "0"}),
         "--mes: Mês da apuração inválido: 13/2026 (MM/AAAA)"},
        {apuracao(QStringLiteral("12/1999"), QStringLiteral("a.pdf"), {saldo, "0"}),
         "--mes: Mês da apuração deve ser de 01/01/2000 em diante: 01/12/1999."},
        {apuracao(QStringLiteral("11/2026"), QStringLiteral("a.pdf"),
                  {saldo, "10.000.000.000.000,00"}),
         "valor grande demais para --saldo-anterior: \"10.000.000.000.000,00\" (até "
         "9.999.999.999.999,99)"},
        {apuracao(QStringLiteral("11/2026"), QStringLiteral("a.pdf"),
                  {saldo, "99999999999999999999,00"}),
         "valor grande demais para --saldo-anterior"},
        {apuracao(QStringLiteral("11/2026"), QStringLiteral("a.pdf")),
         "--saldo-anterior: Informe o saldo credor do período anterior: não há apuração emitida "
         "deste grupo antes "
         "de 11/2026."},
        {apuracao(QStringLiteral("11/2026"), QStringLiteral("a.pdf"), {saldo, "-1,00"}),
         "valor negativo para --saldo-anterior: \"-1,00\" (os valores não levam sinal)"},
        {apuracao(QStringLiteral("11/2026"), QStringLiteral("a.pdf"),
                  {saldo, "0", QStringLiteral("--folha"), "1"}),
         "--folha: Número da folha deve ser maior que 1."},
        {apuracao(QStringLiteral("11/2026"), QStringLiteral("a.pdf"),
                  {saldo, "0", QStringLiteral("--txt"), QStringLiteral("a.txt")}),
         "--pdf e --txt não vão juntos: o livro é gravado num só arquivo, informe um deles"},
        {apuracao(QStringLiteral("11/2026"), QStringLiteral("a.pdf"),
                  {saldo, "0", QStringLiteral("--pdf"), QString(), QStringLiteral("--txt"),
                   QStringLiteral("a.txt")}),
         "o Registro de Apuração do ICMS não tem arquivo texto: use --pdf ARQUIVO"},
        {ajustes({QStringLiteral("--incluir"), QStringLiteral("004"), QStringLiteral("10,00"),
                  QStringLiteral("Subtotal")}),
         "Item do ajuste deve ser 002, 003, 006, 007 ou 012."},
        {ajustes({QStringLiteral("--incluir"), QStringLiteral("002"), QStringLiteral("0,00"),
                  QStringLiteral("Nada")}),
         "Valor do ajuste deve ser maior que zero: uma redução entra como ajuste do item oposto."},
        {ajustes({QStringLiteral("--incluir"), QStringLiteral("002"), QStringLiteral("1,2,3"),
                  QStringLiteral("Nada")}),
         "valor inválido para --incluir: \"1,2,3\" (um valor como 1.234,56)"},
        {ajustes({QStringLiteral("--incluir"), QStringLiteral("006"),
                  QStringLiteral("99999999999999999,99"), QStringLiteral("Grande")}),
         "valor grande demais para --incluir: \"99999999999999999,99\""},
        {ajustes({QStringLiteral("--incluir"), QStringLiteral("002"), QStringLiteral("-5,00"),
                  QStringLiteral("Negativo")}),
         "valor negativo para --incluir: \"-5,00\" (os valores não levam sinal)"},
        {ajustes({QStringLiteral("--excluir"), QStringLiteral("99")}),
         "O ajuste 99 não é deste grupo de empresas e mês."},
    };
    // Every case runs on the same database and folder, so the checks after the loop show that none
    // of them wrote a file or a row.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(u' ').toStdString());
        const Execucao e = executa(caso.argumentos);
        EXPECT_EQ(e.codigo, 2);
        // Matching the start only lets the program add detail after the expected text, as the
        // cases with a shortened message rely on.
        EXPECT_TRUE(e.erros.startsWith(QStringLiteral("livros-fiscais: ") +
                                       QString::fromUtf8(caso.mensagem)))
            << e.erros.toStdString();
    }
    // Hidden files are counted too, so a leftover temporary file also fails the test.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(linhas("livro_emissao"), 0);
    EXPECT_EQ(linhas("livro_apuracao_ajuste"), 0);
    EXPECT_EQ(linhas("livro_apuracao_valor"), 0);
}

// Adjustments included from the command line print under their items; the month goes on from
// the last issued folio and takes the carried balance; the same month again asks first.
TEST_P(ApuracaoLinhaComando, AdjustsIssuesAndContinuesTheBookFromMonthToMonth) {
    // The adjustment is included before November is issued, so the book prints it under item 006.
    Execucao e = executa(
        ajustes({QStringLiteral("--incluir"), QStringLiteral("006"), QStringLiteral("1.500,25"),
                 QStringLiteral("Crédito de ativo imobilizado")}));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("006")));
    EXPECT_TRUE(e.saida.contains(QStringLiteral("1.500,25  Crédito de ativo imobilizado")))
        << e.saida.toStdString();
    EXPECT_TRUE(e.saida.endsWith(QStringLiteral("1 ajuste\n")));

    e = executa(apuracao(QStringLiteral("11/2026"), QStringLiteral("novembro.pdf"),
                         {QStringLiteral("--saldo-anterior"), QStringLiteral("100,00")}));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    // `folhasGravadas` reads the first and last folio the run reports; the last one is checked
    // against December's start below.
    const auto [primeira, ultima] = support::folhasGravadas(e.saida);
    EXPECT_EQ(primeira, 2);
    const auto novembro = readPdf(pasta.filePath(QStringLiteral("novembro.pdf")));
    // Each on its line, with its amount at the end.
    const auto linha = [&novembro](const QString& texto) {
        for (const PdfPage& p : novembro)
            if (p.contains(texto))
                return p.lineAt(p.find(texto).center().y());
        return QString();
    };
    EXPECT_EQ(linha(QStringLiteral("Crédito de ativo imobilizado")),
              "Crédito de ativo imobilizado 1.500,25");
    EXPECT_EQ(linha(QStringLiteral("Saldo credor do período anterior")),
              "009 Saldo credor do período anterior 100,00");

    // Dropping `--livro` and `--folha` and adding `--continuar` makes December start from the
    // folio after November's. No `--saldo-anterior` is needed because November was issued.
    e = executa(
        apuracao(QStringLiteral("12/2026"), QStringLiteral("dezembro.pdf"),
                 {QStringLiteral("--livro"), QString(), QStringLiteral("--folha"), QString()}) +
        QStringList{QStringLiteral("--continuar")});
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_EQ(support::folhasGravadas(e.saida).first, ultima + 1);

    // November again, without a balance, must stop with code 2 before writing its file.
    e = executa(apuracao(QStringLiteral("11/2026"), QStringLiteral("outra.pdf")));
    EXPECT_EQ(e.codigo, 2);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("já fo"))) << e.erros.toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("outra.pdf"))));

    // The `termos` command prints the book's terms for book 1 of company 1's group.
    e = executa({QStringLiteral("termos"), QStringLiteral("apuracao"), banco->target(),
                 QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--livro"),
                 QStringLiteral("1"), QStringLiteral("--pdf"),
                 pasta.filePath(QStringLiteral("termos.pdf"))});
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    const auto termos = readPdf(pasta.filePath(QStringLiteral("termos.pdf")));
    EXPECT_TRUE(termos[0].contains(
        QStringLiteral("Registro de Apuração do ICMS - Modelo 9 - Livro nº 001")));
}

// A balance near the largest amount prints and is kept on both engines; one whose sum with the
// month's credits (item 010) would pass it stops before any page, and nothing is kept.
TEST_P(ApuracaoLinhaComando, AmountsUpToTheLargestPrintedOneAndNoSumPastIt) {
    const QString saldo = QStringLiteral("--saldo-anterior");
    Execucao e = executa(apuracao(QStringLiteral("11/2026"), QStringLiteral("alem.pdf"),
                                  {saldo, QStringLiteral("9.999.999.999.999,99")}));
    // Code 1, not the refusal code 2: the balance is accepted as an argument and only the sum with
    // the month's credits exceeds the limit.
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(QStringLiteral("passa de 9.999.999.999.999,99")))
        << e.erros.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(linhas("livro_emissao"), 0);
    EXPECT_EQ(linhas("livro_apuracao_valor"), 0);

    // A balance below the limit, whose sum with the month's credits still fits, prints and stores
    // assessment values.
    e = executa(apuracao(QStringLiteral("11/2026"), QStringLiteral("perto.pdf"),
                         {saldo, QStringLiteral("9.999.999.000.000,00")}));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    const auto paginas = readPdf(pasta.filePath(QStringLiteral("perto.pdf")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("9.999.999.000.000,00")));
    EXPECT_GT(linhas("livro_apuracao_valor"), 0);
}

// Each test above runs once per database engine.
LIVROS_ON_BOTH_ENGINES(ApuracaoLinhaComando);

} // namespace

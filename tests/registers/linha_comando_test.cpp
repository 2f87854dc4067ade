/*
 * Runs the command-line program as a separate process with argument lists built by the fixture,
 * then checks its exit code, its standard output and error, and the files it leaves in the test
 * folder. A successful run writes a PDF/A file and names it on standard output. Refused input
 * exits with code 2 and neither creates the target nor changes an existing one, even with
 * --substituir. Folios already issued are refused unless --reemitir is given. Continuing a book
 * takes the folio after the last one issued, and two concurrent runs get disjoint ranges that
 * follow one another.
 */
#include "registers/registro_fixture.h"
#include "support/pdf_words.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using support::Execucao;
using support::folhasGravadas;

using LinhaComando = support::LinhaComandoTest;

TEST_P(LinhaComando, WritesTheRegisterAsAPdfA) {
    const QString arquivo = pasta.filePath(QStringLiteral("entradas.pdf"));
    // The extra options ask for the summaries; the last page is expected to be the summary by
    // CFOP.
    const Execucao e =
        executa(argumentos(arquivo, {QStringLiteral("--resumos"), QStringLiteral("uf,cfop,st")}));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(arquivo)) << e.saida.toStdString();
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // pdfaid:part is the XMP metadata key that declares PDF/A conformance.
    EXPECT_TRUE(pdf.readAll().contains("pdfaid:part"));
    const auto paginas = readPdf(arquivo);
    ASSERT_GE(paginas.size(), 3u);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Registro de Entradas")));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("Demonstrativo de Entradas por CFOP")));
}

TEST_P(LinhaComando, WritesTheExitRegisterAsAPdfAAndRefusesATextFile) {
    const QString arquivo = pasta.filePath(QStringLiteral("saidas.pdf"));
    QStringList saida = argumentos(arquivo, {QStringLiteral("--resumos"), QStringLiteral("uf")});
    // The first argument selects the register; replacing it switches to the exit register and
    // keeps every other option.
    saida[0] = QStringLiteral("saida");
    const Execucao e = executa(saida);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("pdfaid:part"));
    const auto paginas = readPdf(arquivo);
    ASSERT_GE(paginas.size(), 2u);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Registro de Saídas")));
    EXPECT_TRUE(paginas.back().contains(
        QStringLiteral("Demonstrativo de Saídas por Unidade de Federação")));

    const QString texto = pasta.filePath(QStringLiteral("saidas.txt"));
    QStringList comTexto = argumentos(arquivo);
    comTexto[0] = QStringLiteral("saida");
    // The --pdf flag becomes --txt and the path becomes the .txt one, so only the output format
    // differs from a successful run. The exit register has no text file, so this run must exit 2
    // and create nothing.
    comTexto[comTexto.indexOf(QStringLiteral("--pdf"))] = QStringLiteral("--txt");
    comTexto[comTexto.indexOf(arquivo)] = texto;
    const Execucao recusa = executa(comTexto);
    EXPECT_EQ(recusa.codigo, 2);
    EXPECT_TRUE(recusa.erros.contains(QStringLiteral("não tem arquivo texto")))
        << recusa.erros.toStdString();
    EXPECT_FALSE(QFile::exists(texto));
}

TEST_P(LinhaComando, RefusesBadInputWithCode2AndTouchesNoFile) {
    // Each case pairs the options that override the fixture's defaults with text expected in
    // standard error. For example, --inicio 30/11/2025 against the default end of 30/11/2026 gives
    // a period longer than one year.
    const struct {
        QStringList mudancas;
        const char* mensagem;
    } casos[] = {
        {{"--fim", "01/10/2026"}, "Data inicial deve ser menor ou igual à data final."},
        {{"--folha", "1"}, "Número da folha deve ser maior que 1."},
        {{"--livro", "0"}, "Número do Livro deve ser maior que 0."},
        {{"--uf", "XX"}, "--uf: UF inválida ou não cadastrada: 'XX'."},
        {{"--uf", "MS' OR '1'='1"}, "UF inválida ou não cadastrada: 'MS' OR '1'='1'."},
        {{"--inicio", "31/02/2026"}, "--inicio: Data inicial inválida: 31/02/2026 (DD/MM/AAAA)"},
        {{"--fim", "1/12/2026"}, "--fim: Data final inválida: 1/12/2026"},
        {{"--inicio", "31/12/1999"},
         "--inicio: Data inicial deve ser de 01/01/2000 em diante: 31/12/1999."},
        {{"--inicio", "01/01/0001", "--fim", "31/12/9999"},
         "--inicio: Data inicial deve ser de 01/01/2000 em diante: 01/01/0001."},
        {{"--inicio", "30/11/2025"},
         "--fim: O período deve ter no máximo um ano: 30/11/2025 a 30/11/2026."},
        {{"--cfop", "1102,abc"}, "--cfop: CFOP inválido: 'abc' (um código de quatro dígitos)."},
        {{"--cfop", "99999"}, "--cfop: CFOP inválido: '99999' (um código de quatro dígitos)."},
        {{"--cfop", "-1102"}, "--cfop: CFOP inválido: '-1102' (um código de quatro dígitos)."},
        {{"--cfop", "5102"},
         "--cfop: CFOP 5102 não é do Registro de Entradas (começa por 1, 2 ou 3)."},
        {{"--cfop", "0,1102"}, "--cfop: CFOP 0 (todos) vale só sozinho na lista."},
        {{"--categoria", "-1"}, "--categoria: Categoria inválida ou não cadastrada: '-1'."},
        {{"--categoria", "1,6"}, "--categoria: Categoria inválida ou não cadastrada: '6'."},
        {{"--pdf", "  "}, "valor inválido para --pdf: \"  \" (um nome de arquivo)"},
        {{"--txt", "b.txt"}, "--pdf e --txt não vão juntos"},
        {{"--empresa", "999"}, "Empresa não cadastrada."},
        {{"--empresa", "5"}, "Empresa não cadastrada."},
        {{"--livro", "x"}, "valor inválido para --livro: \"x\""},
    };
    // The existing file is given known content so that the test can prove no refused run touched
    // it.
    const QString existente = pasta.filePath(QStringLiteral("existente.pdf"));
    const QString novo = pasta.filePath(QStringLiteral("novo.pdf"));
    QFile arquivo(existente);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("conteúdo anterior");
    arquivo.close();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        // Each case runs once against an existing file and once against a path that does not exist
        // yet.
        for (const QString& saida : {existente, novo}) {
            // Even where replacing is allowed, refused input leaves the file as it was.
            QStringList a = argumentos(saida, caso.mudancas);
            a << QStringLiteral("--substituir");
            const Execucao e = executa(a);
            EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.contains(QString::fromUtf8(caso.mensagem)))
                << e.erros.toStdString();
        }
        EXPECT_FALSE(QFile::exists(novo));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), QByteArray("conteúdo anterior"));
        arquivo.close();
    }
    // Afterwards the folder holds only existente.pdf, so no refused run left any file behind,
    // hidden ones included.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"existente.pdf"});
}

TEST_P(LinhaComando, IssuedFoliosAreRefusedUnlessReemitirAndContinuarGoesOnFromTheLast) {
    // A book never issued goes on from book 1, folio 2.
    QStringList nunca = continuacao(pasta.filePath(QStringLiteral("saidas.pdf")));
    nunca[0] = QStringLiteral("saida");
    const Execucao saida = executa(nunca);
    ASSERT_EQ(saida.codigo, 0) << saida.erros.toStdString();
    // A never-issued exit book reports its range starting at book 001, folio 2.
    EXPECT_TRUE(saida.saida.contains(QStringLiteral("livro 001 folha 2 a livro 001")))
        << saida.saida.toStdString();

    const Execucao primeira = executa(argumentos(pasta.filePath(QStringLiteral("a.pdf"))));
    ASSERT_EQ(primeira.codigo, 0) << primeira.erros.toStdString();
    // folhasGravadas reads the first and last folio written from the program's standard output.
    const auto [de, ate] = folhasGravadas(primeira.saida);
    EXPECT_EQ(de, 2);

    const QString repetido = pasta.filePath(QStringLiteral("b.pdf"));
    // The same period and folios written to another file are refused. The message names the folio
    // range, today's date as the issue date and the book's period, and the new file is not
    // created.
    const Execucao recusa = executa(argumentos(repetido));
    EXPECT_EQ(recusa.codigo, 2);
    EXPECT_TRUE(recusa.erros.contains(
        QStringLiteral("As folhas 2 a %1 do livro 001 já foram emitidas em %2 (Registro de "
                       "Entradas, 01/11/2026 a 30/11/2026). Emitir novamente?")
            .arg(ate)
            .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))))
        << recusa.erros.toStdString();
    EXPECT_FALSE(QFile::exists(repetido));

    QStringList reemite = argumentos(repetido);
    reemite << QStringLiteral("--reemitir");
    // With --reemitir the same folios are written again, and this time the file appears.
    EXPECT_EQ(executa(reemite).codigo, 0);
    EXPECT_TRUE(QFile::exists(repetido));

    // December, on the folio after November's.
    const QStringList continua =
        continuacao(pasta.filePath(QStringLiteral("c.pdf")),
                    {QStringLiteral("--inicio"), QStringLiteral("01/12/2026"),
                     QStringLiteral("--fim"), QStringLiteral("31/12/2026")});
    const Execucao seguinte = executa(continua);
    ASSERT_EQ(seguinte.codigo, 0) << seguinte.erros.toStdString();
    // December starts on the folio after November's last. A single folio gives the range (ate+1,
    // ate+1).
    EXPECT_EQ(folhasGravadas(seguinte.saida), std::make_pair(ate + 1, ate + 1));

    // A text file is logged but takes no folios.
    QStringList texto = continua;
    // First swap the flag, then replace the path that follows it with a .txt name.
    texto.replace(texto.indexOf(QStringLiteral("--pdf")), QStringLiteral("--txt"));
    texto.replace(texto.indexOf(QStringLiteral("--txt")) + 1,
                  pasta.filePath(QStringLiteral("d.txt")));
    EXPECT_EQ(executa(texto).codigo, 0);

    // The issues subcommand lists the issues logged in the database for company 2.
    const Execucao lista = executa({QStringLiteral("emissoes"), banco->target(),
                                    QStringLiteral("--empresa"), QStringLiteral("2")});
    ASSERT_EQ(lista.codigo, 0) << lista.erros.toStdString();
    // The book's cell of each row, apart from the book named in what the list says beneath.
    EXPECT_EQ(lista.saida.count(QStringLiteral("  Registro de Entradas  ")), 4)
        << lista.saida.toStdString();
    EXPECT_TRUE(lista.saida.contains(QStringLiteral("001/%1 a 001/%1").arg(ate + 1)))
        << lista.saida.toStdString();
    EXPECT_TRUE(lista.saida.contains(QStringLiteral("(arquivo texto)")));
    // The exit book's issue as well.
    EXPECT_TRUE(lista.saida.endsWith(QStringLiteral("5 emissões\n")));

    // Continuing from the last folio while also giving an explicit --folha is refused.
    QStringList ambos = continua;
    ambos << QStringLiteral("--folha") << QStringLiteral("9");
    EXPECT_EQ(executa(ambos).codigo, 2);
}

TEST_P(LinhaComando, TwoProcessesContinuingTheSameBookAtOnceTakeDisjointConsecutiveFolios) {
    QProcess processos[2];
    // Both processes start before either is waited on, so they run at the same time.
    for (int i = 0; i < 2; ++i) {
        // November and December, each from the folio after the other's.
        const QString mes = i == 0 ? QStringLiteral("11") : QStringLiteral("12");
        processos[i].start(
            QStringLiteral(LIVROS_CLI),
            continuacao(pasta.filePath(QStringLiteral("%1.pdf").arg(i)),
                        {QStringLiteral("--inicio"), QStringLiteral("01/%1/2026").arg(mes),
                         QStringLiteral("--fim"),
                         QStringLiteral("%1/%2/2026")
                             .arg(i == 0 ? QStringLiteral("30") : QStringLiteral("31"), mes)}));
    }
    std::pair<int, int> faixas[2];
    for (int i = 0; i < 2; ++i) {
        // Each process gets up to 120 seconds to finish.
        ASSERT_TRUE(processos[i].waitForFinished(120000));
        ASSERT_EQ(processos[i].exitCode(), 0) << processos[i].readAllStandardError().toStdString();
        faixas[i] = folhasGravadas(QString::fromUtf8(processos[i].readAllStandardOutput()));
    }
    // Which process took the earlier folios is not known in advance, so the ranges are sorted by
    // their first folio. The first range must start at 2, and the second must start right after
    // the first one ends.
    std::sort(std::begin(faixas), std::end(faixas));
    EXPECT_EQ(faixas[0].first, 2);
    EXPECT_EQ(faixas[1].first, faixas[0].second + 1);
}

// Instantiates the parameterized suite so that its TEST_P bodies run.
LIVROS_ON_BOTH_ENGINES(LinhaComando);

} // namespace

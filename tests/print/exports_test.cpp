/*
 * Tests the file exports of TF_Print_Form5, two spreadsheet writers and a PDF writer, against a
 * small table. The table holds integers, reals, texts that read as a number or a date in the
 * Brazilian format, plain text and a NULL. The fixture fills that database, sets the query and
 * installs an exception handler on the LibraryApplication, which TearDown removes. Exportacao
 * lists the three exports with whether each asks before replacing a file and whether it reports
 * its own failure. That lets the replace and full-disk cases run the same steps on all of them.
 * Other cases cover cell types, column count and width, date columns on both engines, and the text
 * readers numeroLocal and dataLocal.
 */
#include "forms/exportacao_texto_local.h"
#include "forms/tf_print_form5.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_recorder.h"
#include "print/relatorio_teste.h"
#include "support/file_size_limit.h"
#include "support/files.h"
#include "support/pdf_words.h"
#include "support/test_database.h"
#include "support/xlsx_reader.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

using livros::TF_Print_Form5;
using platform::ui::MessageAnswer;
using platform::ui::MessageKind;
using platform::ui::MessageRecorder;

namespace {

// Success message of exportar_excel and exportar_pdf; the full-disk case checks it never appears
// after a failed write.
const QString exportado = QStringLiteral("Relatório exportado com sucesso");
// The question asked before replacing a file; when it is asked it is the first recorded message.
const QString sobrescrever =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");

// Rows of every kind a report query brings, in a database named as the library's.
struct Exports : ::testing::Test {
    QTemporaryDir pasta;
    platform::db::Database database{QStringLiteral("Data_Base")};
    platform::db::Query consulta;
    MessageRecorder mensagens;
    TF_Print_Form5 janela;
    QStringList erros;

    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        database.setParams({"SERVER NAME=" + pasta.filePath(QStringLiteral("notas.db"))});
        QSqlQuery sql(database.connection());
        ASSERT_TRUE(sql.exec("CREATE TABLE notas (numero INTEGER, valor REAL, total TEXT, "
                             "emissao TEXT, nome TEXT, obs TEXT)"));
        // Row 1001 holds a real, a grouped decimal text, a date text, a long name and a NULL. Row
        // 1002 holds a negative whole value and short plain texts, so each typing rule has a cell
        // to act on.
        ASSERT_TRUE(sql.exec("INSERT INTO notas VALUES (1001, 2.5, '1.234,56', '30/11/2026', "
                             "'Parafuso sextavado', NULL), (1002, -7, '12', '01/12/2026', "
                             "'Porca', 'ok')"));
        // The alias gives the last column a title longer than any of its values, which the width
        // check relies on.
        consulta.setSql({"SELECT numero, valor, total, emissao, nome, obs AS observacao_da_nota",
                         "FROM notas", "ORDER BY numero"});
        platform::ui::LibraryApplication::instance().setExceptionHandler(
            [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
    }
    void TearDown() override {
        platform::ui::LibraryApplication::instance().setExceptionHandler({});
    }
    QString arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
    // The three exports to a file: whether each asks before it replaces one, and whether it
    // reports its own failure in a message (the others' failures reach the library's handler).
    struct Exportacao {
        const char* nome;
        std::function<void(const QString&)> exporta;
        // pergunta is true when the export asks before replacing a file. avisaFalha is true when
        // it shows its own failure in a message instead of throwing.
        bool pergunta;
        bool avisaFalha;
    };
    // The PDF entry captures relatorio by reference, so the caller's report must outlive the
    // returned list.
    std::vector<Exportacao> exportacoes(RelatorioTeste& relatorio) {
        return {
            {"excel", [this](const QString& c) { janela.exportar_excel(consulta, c, 0); }, true,
             false},
            {"pdf",
             [this, &relatorio](const QString& c) {
                 janela.exportar_pdf(relatorio.relatorio(), c);
             },
             true, false},
            {"excel2", [this](const QString& c) { janela.exportar_excel2(consulta, c); }, false,
             true},
        };
    }
    // Only the texts of the recorded messages, in order, for comparing whole lists.
    QStringList textos() const {
        QStringList lista;
        for (const platform::ui::Message& mensagem : mensagens.messages())
            lista << mensagem.text;
        return lista;
    }
};

support::XlsxCell celula(const support::XlsxSheet& folha, int linha, int coluna) {
    return folha.cells.value({linha, coluna});
}

// One letter per column 1 to 6: the cell's type, or "-" where there is no cell. Thus "nnnds-"
// reads as three numbers, a date, a string and a missing cell.
QString tipos(const support::XlsxSheet& folha, int linha) {
    QString resultado;
    for (int coluna = 1; coluna <= 6; ++coluna)
        resultado += folha.cells.contains({linha, coluna}) ? celula(folha, linha, coluna).type
                                                           : QStringLiteral("-");
    return resultado;
}

// exportar_excel types a field by how its text reads in the local format. "1.234,56" becomes
// 1234.56, the date text a date and the name a string, while the NULL gets no cell. Titles are
// always strings.
TEST_F(Exports, ExcelTypesEachFieldByWhatItsTextReadsAsLocally) {
    const QString caminho = arquivo("notas.xlsx");
    janela.exportar_excel(consulta, caminho, 0);
    EXPECT_EQ(textos(), QStringList({exportado}));

    const QList<support::XlsxSheet> folhas = support::readXlsx(caminho);
    ASSERT_EQ(folhas.size(), 1);
    const support::XlsxSheet& folha = folhas.first();
    EXPECT_EQ(tipos(folha, 1), "ssssss");
    EXPECT_EQ(celula(folha, 1, 3).value.toString(), "total");
    EXPECT_EQ(tipos(folha, 2), "nnnds-");
    EXPECT_EQ(celula(folha, 2, 3).value.toDouble(), 1234.56);
    EXPECT_EQ(celula(folha, 2, 4).value.toString(), "2026-11-30 00:00:00");
    EXPECT_EQ(celula(folha, 3, 2).value.toDouble(), -7);
    // In row 3, "12" is a number and "ok" is a string, so only the NULL in row 2 left a cell out.
    EXPECT_EQ(tipos(folha, 3), "nnndss");
    // Widths (8.43 characters at first): a longer title gets 3 more, a longer value 10 more.
    EXPECT_FALSE(folha.widths.contains("C")) << "\"1.234,56\" fits";
    // The date value is 10 characters, longer than the title, hence 10 plus 10.
    EXPECT_NEAR(folha.widths.value("D"), 10 + 10, 0.8);
    // "Parafuso sextavado" is 18 characters, a value, hence 18 plus 10.
    EXPECT_NEAR(folha.widths.value("E"), 18 + 10, 0.8);
    // "observacao_da_nota" is 18 characters, a title with short values, hence 18 plus 3.
    EXPECT_NEAR(folha.widths.value("F"), 18 + 3, 0.8);
}

TEST_F(Exports, ExcelColumnCountZeroIsEveryFieldOtherwiseTheFirstOnes) {
    struct Caso {
        int colunas;
        int esperadas;
    };
    // A count of 0 exports every field, and a smaller count exports the first fields. A larger
    // count such as 9 stops at the six fields the query has.
    for (const Caso caso : {Caso{0, 6}, Caso{3, 3}, Caso{9, 6}}) {
        SCOPED_TRACE(caso.colunas);
        const QString caminho = arquivo("colunas.xlsx");
        // The file is removed first, so the existing-file question does not come up between cases.
        QFile::remove(caminho);
        janela.exportar_excel(consulta, caminho, caso.colunas);
        const support::XlsxSheet folha = support::readXlsx(caminho).value(0);
        int titulos = 0;
        // Counts the contiguous title cells in row 1.
        while (folha.cells.contains({1, titulos + 1}))
            ++titulos;
        EXPECT_EQ(titulos, caso.esperadas);
    }
}

TEST_F(Exports, Excel2TypesByDataTypeInTheSheetRelatorio) {
    const QString caminho = arquivo("notas2.xlsx");
    // exportar_excel2 asks whether to view the sheet; answering No keeps it from opening anything.
    mensagens.answerNext(MessageAnswer::No);
    janela.exportar_excel2(consulta, caminho);
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text,
              "Exportação concluída! \nDeseja visualizar a planilha?");
    EXPECT_EQ(mensagens.messages()[0].title, ".:: Processo Concluído ::.");

    const QList<support::XlsxSheet> folhas = support::readXlsx(caminho);
    ASSERT_EQ(folhas.size(), 1);
    const support::XlsxSheet& folha = folhas.first();
    EXPECT_EQ(folha.name, "Relatório");
    EXPECT_EQ(tipos(folha, 1), "ssssss");
    // Integer and float fields as numbers (integers shown without decimals); text fields, a
    // number or a date in them included, as their text.
    EXPECT_EQ(tipos(folha, 2), "nnsss-");
    EXPECT_EQ(celula(folha, 2, 1).numberFormat, "0");
    EXPECT_EQ(celula(folha, 2, 2).value.toDouble(), 2.5);
    EXPECT_EQ(celula(folha, 2, 3).value.toString(), "1.234,56");
    EXPECT_EQ(celula(folha, 3, 6).value.toString(), "ok");
}

// Date and date-time columns of the host's tables are written as dates on every engine.
class Excel2Dates : public support::EngineTest {};

// Both the date column and the date-time column of the host's schema come out with type "d", and
// the date-time keeps its time.
TEST_P(Excel2Dates, DateFieldsAreWrittenAsDates) {
    support::TestHostDatabase host(GetParam(), support::TestHostDatabase::Content::Schema);
    // The session's private tables (the inconsistencies among them), as the host opens them.
    host.host().exec(QStringLiteral("SELECT set_nls_parameters()"));
    // The empresa row comes first; both rows that follow carry its codigo_empresa.
    host.host().exec(QStringLiteral(
        "INSERT INTO empresa (codigo_empresa, razao_social, cgc, uf) VALUES (1, 'A', '1', 'MS')"));
    host.host().exec(QStringLiteral(
        "INSERT INTO inutilizacao_nfe (id_inutilizacao_nfe, codigo_empresa, data_criacao, serie, "
        "numero_inicial, numero_final) VALUES (7, 1, '2026-11-30 14:05:00', '1', 100, 105)"));
    host.host().exec(QStringLiteral("INSERT INTO inconsistencia_contabilizacao (codigo_empresa, "
                                    "data) VALUES (1, '2026-11-30')"));
    QTemporaryDir pasta;
    platform::db::Database database{QStringLiteral("Data_Base")};
    // The exporting database attaches to the host's connection, so it sees that session's tables.
    database.attach(host.host().hostConnection());
    platform::db::Query consulta;
    // One row in each table gives the cross join a single data row.
    consulta.setSql({"SELECT c.data AS emissao, i.data_criacao AS entrada,",
                     "       i.id_inutilizacao_nfe AS numero",
                     "  FROM inconsistencia_contabilizacao c, inutilizacao_nfe i"});
    MessageRecorder mensagens;
    TF_Print_Form5 janela;
    const QString caminho = pasta.filePath(QStringLiteral("datas.xlsx"));
    janela.exportar_excel2(consulta, caminho);
    const support::XlsxSheet folha = support::readXlsx(caminho).value(0);
    EXPECT_EQ(celula(folha, 2, 1).type, "d");
    EXPECT_EQ(celula(folha, 2, 2).type, "d");
    EXPECT_EQ(celula(folha, 2, 2).value.toString(), "2026-11-30 14:05:00");
}

LIVROS_ON_BOTH_ENGINES(Excel2Dates);

TEST_F(Exports, Excel2ReportsAFileItCannotWriteAndOpensTheSheetOnlyWhenAsked) {
    // No office program is needed to write the sheet: the message says which file failed and
    // why.
    const QString semPasta = arquivo("sem/pasta/notas.xlsx");
    // Writing under a folder that does not exist fails. The single message names the file and
    // carries the system's text for ENOENT.
    janela.exportar_excel2(consulta, semPasta);
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(
        QStringLiteral("Erro ao Gerar Arquivo! Não foi possível gravar a planilha \"%1\".\n")
            .arg(semPasta)))
        << textos()[0].toStdString();
    EXPECT_TRUE(textos()[0].contains(qt_error_string(ENOENT))) << textos()[0].toStdString();

    // No spreadsheet program can be found: the two-line warning.
    QTemporaryDir semProgramas;
    // The opener is given only an empty folder to search, so after the user answers Yes to
    // viewing, a second message warns that no program could start.
    janela.setAbridorPlanilha(platform::xlsx::SpreadsheetOpener({semProgramas.path()}));
    MessageRecorder gravador;
    gravador.answerNext(MessageAnswer::Yes);
    janela.exportar_excel2(consulta, arquivo("notas.xlsx"));
    ASSERT_EQ(gravador.messages().size(), 2);
    EXPECT_EQ(gravador.messages()[1].kind, MessageKind::Warning);
    EXPECT_EQ(gravador.messages()[1].text,
              "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
              "Verifique se algum destes softwares estão instalado!");
    EXPECT_EQ(gravador.messages()[1].title, ".:: Advertência ::.");
}

// For each export and each answer, a six-byte "antigo" file sits at the target, so a size other
// than 6 means the export wrote over it.
TEST_F(Exports, AnExistingFileIsReplacedSilentlyByExcel2AndOnlyAfterYesByExcelAndPdf) {
    RelatorioTeste relatorio(2);
    for (const Exportacao& caso : exportacoes(relatorio)) {
        for (const MessageAnswer resposta : {MessageAnswer::No, MessageAnswer::Yes}) {
            SCOPED_TRACE(std::string(caso.nome) +
                         (resposta == MessageAnswer::Yes ? " yes" : " no"));
            const QString caminho = arquivo("existente");
            support::put(caminho, "antigo");
            // Another program's file beside it, named as a partial download of the target.
            support::put(caminho + QStringLiteral(".part"), "de outro programa");
            MessageRecorder gravador;
            gravador.answerNext(resposta);
            caso.exporta(caminho);
            // 6 is the length of "antigo"; any successful export makes the file a different size.
            const bool escreveu = QFileInfo(caminho).size() != 6;
            EXPECT_EQ(escreveu, !caso.pergunta || resposta == MessageAnswer::Yes);
            const bool perguntou =
                !gravador.messages().isEmpty() && gravador.messages()[0].text == sobrescrever;
            EXPECT_EQ(perguntou, caso.pergunta);
            // The neighbouring ".part" file must keep its content whatever the export or the
            // answer.
            EXPECT_EQ(support::contents(caminho + QStringLiteral(".part")), "de outro programa");
        }
    }
}

// A write that fails after the user agreed to replace the file leaves the old file byte for
// byte and nothing else beside it, says which file failed and why (the spreadsheet in its
// message, the others in the error that reaches the library's handler) and never that it was
// exported.
TEST_F(Exports, AFailedWriteLeavesTheOldFileAndSaysWhichFileAndWhy) {
    RelatorioTeste relatorio(3);
    // At 19 bytes a line in UTF-8, the old file is 3800 bytes, already past the limit set later. A
    // write capped at 1 KB cannot reproduce it, so only an untouched file matches.
    const QByteArray antigo = QByteArray("conteúdo anterior\n").repeated(200);
    for (const Exportacao& caso : exportacoes(relatorio)) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir destino;
        const QString caminho = destino.filePath(QStringLiteral("existente"));
        support::put(caminho, antigo);
        MessageRecorder gravador;
        gravador.answerNext(MessageAnswer::Yes);
        QString falha;
        {
            // A full disk: no file may grow past a kilobyte.
            support::FileSizeLimit limite(1024);
            try {
                caso.exporta(caminho);
            } catch (const std::exception& erro) {
                // Exports that do not show their own failure throw, and errorMessage turns the
                // exception into the text checked below.
                falha = platform::ui::errorMessage(erro);
            }
        }
        QStringList avisos;
        for (const platform::ui::Message& mensagem : gravador.messages())
            avisos << mensagem.text;
        EXPECT_FALSE(avisos.contains(exportado));
        // The export that reports its own failure must not also throw, and its failure message is
        // its only message.
        if (caso.avisaFalha) {
            EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
            ASSERT_EQ(avisos.size(), 1);
            falha = avisos[0];
            EXPECT_TRUE(falha.startsWith(QStringLiteral("Erro ao Gerar Arquivo! Não foi possível "
                                                        "gravar a planilha \"%1\".")
                                             .arg(caminho)))
                << falha.toStdString();
        }
        // Whichever way the failure surfaces, it names the path and carries the system text for
        // EFBIG, the error a write past the size limit gets.
        EXPECT_TRUE(falha.contains(caminho) && falha.contains(qt_error_string(EFBIG)))
            << falha.toStdString();
        EXPECT_EQ(support::contents(caminho), antigo);
        // Only the original file remains; no partial or temporary file is left beside it.
        EXPECT_EQ(support::entries(destino.path()), QStringList{QStringLiteral("existente")});
    }
}

// A three-page report gives a three-page PDF whose last page carries its number.
TEST_F(Exports, PdfHoldsTheReportPages) {
    RelatorioTeste relatorio(3);
    const QString caminho = arquivo("livro.pdf");
    janela.exportar_pdf(relatorio.relatorio(), caminho);
    EXPECT_EQ(textos(), QStringList({exportado}));
    const std::vector<PdfPage> paginas = readPdf(caminho);
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Pag.: 3")));
}

// numeroLocal reads dot-grouped, comma-decimal numbers and gives nothing for a dot decimal, bad
// grouping, words or an empty text. dataLocal accepts day/month/year with an optional time, single
// digits allowed, but not an impossible day or the year-first order.
TEST(LocalText, NumbersAndDatesInTheBrazilianFormat) {
    struct Caso {
        const char* texto;
        std::optional<double> numero;
        bool data;
    };
    const Caso casos[] = {
        {"1.234,56", 1234.56, false}, {"-12", -12, false},       {"0,5", 0.5, false},
        {"1234,5", 1234.5, false},    {"1.23,4", {}, false},     {"12.5", {}, false},
        {"abc", {}, false},           {"", {}, false},           {"30/11/2026", {}, true},
        {"1/2/2026 14:05", {}, true}, {"31/02/2026", {}, false}, {"2026-11-30", {}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(livros::numeroLocal(QString::fromUtf8(caso.texto)), caso.numero);
        EXPECT_EQ(livros::dataLocal(QString::fromUtf8(caso.texto)).has_value(), caso.data);
    }
}

} // namespace

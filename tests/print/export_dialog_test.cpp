/*
 * Drives the export dialog as the report windows open it. It works over a query on a small
 * database file in a temporary folder and a two-page test report, both handed in through the
 * dialog's public Q_Registro and ppRelatorio fields. SetUp shows the dialog and waits until it is
 * active, since clicks and focus checks need that. salva picks a format, types a path and clicks
 * the save button, which is how every save case proceeds. MessageRecorder captures the dialog's
 * messages and supplies the answers to its questions.
 */
#include "forms/tf_relatorio_exportar.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_recorder.h"
#include "print/relatorio_teste.h"
#include "support/pdf_words.h"
#include "support/xlsx_reader.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using livros::TF_RelatorioExportar;
using platform::ui::MessageAnswer;
using platform::ui::MessageRecorder;

namespace {

// The export dialog as the report windows open it: over a query and a report.
struct ExportDialog : ::testing::Test {
    // Members are built in declaration order and destroyed in reverse, so the folder, database,
    // query and report exist before the dialog and outlive it.
    QTemporaryDir pasta;
    platform::db::Database database{QStringLiteral("Data_Base")};
    platform::db::Query consulta;
    // Two pages, which the PDF case checks through the last page's number.
    RelatorioTeste relatorio{2};
    MessageRecorder mensagens;
    TF_RelatorioExportar dialogo;

    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        database.setParams({"SERVER NAME=" + pasta.filePath(QStringLiteral("itens.db"))});
        QSqlQuery sql(database.connection());
        ASSERT_TRUE(sql.exec("CREATE TABLE itens (codigo INTEGER, nome TEXT)"));
        ASSERT_TRUE(sql.exec("INSERT INTO itens VALUES (1, 'Porca'), (2, 'Arruela')"));
        consulta.setSql({"SELECT codigo, nome FROM itens"});
        // The dialog reads its rows from consulta and prints with relatorio; it holds neither, so
        // both must stay alive while it is used.
        dialogo.Q_Registro = &consulta;
        dialogo.ppRelatorio.emplace(relatorio.relatorio());
        dialogo.show();
        dialogo.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }
    void salva(const QString& formato, const QString& caminho) {
        dialogo.cxComboFormaExportar->setCurrentText(formato);
        dialogo.caminho->setText(caminho);
        QTest::mouseClick(dialogo.B_Localiza, Qt::LeftButton);
    }
};

// Only the save button is visible, with its accelerator. An empty path yields one message, returns
// focus to the path field and leaves the dialog open.
TEST_F(ExportDialog, AnEmptyPathIsRefusedWithTheFocusOnIt) {
    EXPECT_EQ(dialogo.B_Localiza->text(), "&Salvar");
    EXPECT_FALSE(dialogo.b_detalhe->isVisible());
    EXPECT_FALSE(dialogo.b_imprime->isVisible());
    salva(QStringLiteral("Excel"), QString());
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text,
              "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    EXPECT_TRUE(dialogo.caminho->hasFocus());
    EXPECT_TRUE(dialogo.isVisible());
}

TEST_F(ExportDialog, ExcelIsWrittenUnderThePathAsTyped) {
    const QString caminho = pasta.filePath(QStringLiteral("itens"));
    // The question the export asks next is answered No.
    mensagens.answerNext(MessageAnswer::No);
    salva(QStringLiteral("Excel"), caminho);
    // The reader goes by the extension: it reads a copy.
    const QString copia = caminho + QStringLiteral(".xlsx");
    ASSERT_TRUE(QFile::copy(caminho, copia));
    const QList<support::XlsxSheet> folhas = support::readXlsx(copia);
    ASSERT_EQ(folhas.size(), 1);
    EXPECT_EQ(folhas[0].name, "Relatório");
    // Row 3 is the second item after the title row; column 2 is its name.
    EXPECT_EQ(folhas[0].cells.value({3, 2}).value.toString(), "Arruela");
    EXPECT_TRUE(dialogo.isVisible());
}

// caminhoPdf appends ".pdf" unless the path already ends with it, in any letter case. Another
// extension is kept and ".pdf" is added after it.
TEST_F(ExportDialog, PdfGetsItsExtensionOnlyWhenItLacksIt) {
    struct Caso {
        const char* digitado;
        const char* escrito;
    };
    const Caso casos[] = {
        {"livro", "livro.pdf"},
        {"livro.pdf", "livro.pdf"},
        {"LIVRO2.PDF", "LIVRO2.PDF"},
        {"livro.xlsx", "livro.xlsx.pdf"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        EXPECT_EQ(TF_RelatorioExportar::caminhoPdf(QString::fromLatin1(caso.digitado)),
                  QString::fromLatin1(caso.escrito));
    }
    mensagens.answerNext(MessageAnswer::Yes);
    salva(QStringLiteral("PDF"), pasta.filePath(QStringLiteral("livro.pdf")));
    // A path that already ends in .pdf is not given a second extension.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("livro.pdf.pdf"))));
    const std::vector<PdfPage> paginas = readPdf(pasta.filePath(QStringLiteral("livro.pdf")));
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Pag.: 2")));
    EXPECT_EQ(mensagens.messages().last().text, "Relatório exportado com sucesso");
}

TEST_F(ExportDialog, TheSaveDialogFillsThePathWithItsDefaultExtensionAndShowResetsTheFormat) {
    // The single-shot timer runs once the file dialog's own event loop is up. It picks the
    // temporary folder and a name with no extension, then accepts. The export dialog then fills
    // the path with ".xlsx" added.
    QTimer::singleShot(0, [this] {
        auto* escolha = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(escolha);
        escolha->setDirectory(pasta.path());
        escolha->selectFile(QStringLiteral("saida"));
        static_cast<QDialog*>(escolha)->accept();
    });
    QTest::mouseClick(dialogo.b_arquivo, Qt::LeftButton);
    EXPECT_EQ(dialogo.caminho->text(), pasta.filePath(QStringLiteral("saida.xlsx")));

    dialogo.cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
    // Hiding and showing again resets the format to the spreadsheet choice but keeps the typed
    // path.
    dialogo.hide();
    dialogo.show();
    EXPECT_EQ(dialogo.cxComboFormaExportar->currentText(), "Excel");
    EXPECT_EQ(dialogo.caminho->text(), pasta.filePath(QStringLiteral("saida.xlsx")));
}

} // namespace

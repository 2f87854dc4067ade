// The window of the books issued: a group's issues with their state and file, the folios left
// unused, voiding an issue with a reason, its help and its closing, and its opening from a book
// window.
#include "platform/ui/message_recorder.h"
#include "register_windows/janela_emissoes.h"
#include "register_windows/janelas_por_livro.h"
#include "registers/emissoes_livro.h"
#include "registers/emissor_registro.h"
#include "registers/registro_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using livros::EmissaoLivro;
using livros::TF_Livros_Emitidos;
using platform::ui::MessageRecorder;

namespace {

// Fixture for the issues window. It records issues straight through the issue registry and writes
// the files they point to, so each test can arrange issued, pending, altered and missing files
// before opening the window.
class JanelaEmissoes : public support::JanelaRegistroTest {
protected:
    // The group of the demo's November data from the base fixture; every issue here and every
    // window opened is on this group.
    livros::GrupoEmpresa grupo() const { return *novembro().grupo; }
    // An issue of the demo group's entry book on these folios, to `destino` (a file: with the
    // hash of its bytes now), recorded and, unless told, issued.
    qint64 emite(double de, double ate, const QString& destino = QStringLiteral("impressora"),
                 bool concluida = true) {
        // Each issue covers October 2026 on book 1, with folios de to ate. The page count is ate -
        // de + 1, so folios 2 to 5 give 4 pages.
        EmissaoLivro e;
        e.cgc = grupo().cgc;
        e.ie = grupo().ie;
        e.codigo_empresa = grupo().codigo_empresa;
        e.inicial = QDate(2026, 10, 1);
        e.final = QDate(2026, 10, 31);
        e.folhas = livros::FaixaFolhas{{1, de}, {1, ate}};
        e.paginas = int(ate - de + 1);
        e.destino = destino;
        // Only a file destination gets a hash, taken from its bytes at this moment. Rewriting or
        // removing the file later is what the window then reports as "alterado" or "ausente".
        if (destino != QStringLiteral("impressora"))
            e.sha256 = livros::sha256Arquivo(destino);
        // registraPendente records the issue as pending and returns its id. Only concluiEmissao
        // makes it issued, so concluida=false leaves it "pendente".
        const qint64 id = livros::registraPendente(e);
        if (concluida)
            livros::concluiEmissao(id);
        return id;
    }
    QString arquivo(const QString& nome, const QByteArray& bytes) const {
        QFile f(caminho(nome));
        // WriteOnly truncates, so writing again to the same name replaces the content; the file
        // closes when f leaves scope, before anything hashes it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    void mostra(TF_Livros_Emitidos& janela) {
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    // Finds the column by its header text, so the tests do not depend on column order. A missing
    // header records a failure and yields an empty string.
    static QString celula(const TF_Livros_Emitidos& janela, int linha, const char* coluna) {
        for (int c = 0; c < janela.gridEmissoes->columnCount(); ++c)
            if (janela.gridEmissoes->horizontalHeaderItem(c)->text() == QString::fromUtf8(coluna))
                return janela.gridEmissoes->item(linha, c)->text();
        ADD_FAILURE() << "sem a coluna " << coluna;
        return {};
    }
    // Answers the reason's dialog with `motivo`, or cancels it.
    static void respondeMotivo(const std::optional<QString>& motivo) {
        // singleShot(0) fires only when an event loop runs, which is the reason dialog's own modal
        // loop once B_Anular opens it. It must therefore be armed before the click.
        QTimer::singleShot(0, [motivo] {
            auto* dialogo = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->objectName(), "dlgMotivo");
            if (!motivo) {
                // With no reason given, reject stands for the user cancelling the dialog.
                dialogo->reject();
                return;
            }
            dialogo->setTextValue(*motivo);
            dialogo->accept();
        });
    }
};

TEST_P(JanelaEmissoes, ListsTheGroupsIssuesWithTheirStateTheirFileAndTheUnusedFolios) {
    const QString intacto = arquivo(QStringLiteral("intacto.pdf"), "livro");
    const QString mudado = arquivo(QStringLiteral("mudado.pdf"), "livro");
    const QString removido = arquivo(QStringLiteral("removido.pdf"), "livro");
    // The folio ranges leave 13 to 19 unused between 10–12 and 20–22; that gap is what lblSemUso
    // reports.
    emite(2, 5);
    emite(6, 9, intacto);
    emite(10, 12, mudado);
    emite(20, 22, removido);
    emite(23, 24, QStringLiteral("impressora"), false);
    // mudado is rewritten after its hash was taken, so it shows "alterado". removido is deleted,
    // so it shows "ausente". Printer issues have no file and an empty column.
    arquivo(QStringLiteral("mudado.pdf"), "outro livro");
    QFile::remove(removido);

    TF_Livros_Emitidos janela(nullptr, grupo());
    mostra(janela);
    // The five issues come out in folio order, and that order is what the rows below are matched
    // against.
    ASSERT_EQ(janela.gridEmissoes->rowCount(), 5);
    const struct {
        const char *folhas, *situacao, *arquivo;
    } linhas[] = {{"2 a 5 do livro 001", "emitida", ""},
                  {"6 a 9 do livro 001", "emitida", "confere"},
                  {"10 a 12 do livro 001", "emitida", "alterado"},
                  {"20 a 22 do livro 001", "emitida", "ausente"},
                  {"23 a 24 do livro 001", "pendente", ""}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(celula(janela, i, "Livro"), "Registro de Entradas");
        EXPECT_EQ(celula(janela, i, "Folhas"), QString::fromUtf8(linhas[i].folhas));
        EXPECT_EQ(celula(janela, i, "Situação"), QString::fromUtf8(linhas[i].situacao));
        EXPECT_EQ(celula(janela, i, "Arquivo"), QString::fromUtf8(linhas[i].arquivo));
        EXPECT_EQ(celula(janela, i, "Período"), "01/10/2026 a 31/10/2026");
        EXPECT_EQ(celula(janela, i, "Usuário"), "ADMIN");
    }
    EXPECT_EQ(janela.lblSemUso->text(),
              "Folhas sem uso: Registro de Entradas: as folhas 13 a 19 do livro 001");

    // F1 shows the window's help; Escape closes the window.
    MessageRecorder mensagens;
    // F1 pressed in the grid raises one help message that names the Anular emissão action.
    QTest::keyClick(janela.gridEmissoes, Qt::Key_F1);
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_TRUE(mensagens.messages()[0].text.contains(QStringLiteral("Anular emissão")));
    QTest::keyClick(janela.gridEmissoes, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
}

TEST_P(JanelaEmissoes, AnularKeepsTheIssueVoidWithItsReasonAndRefusesAnEmptyOne) {
    emite(2, 5);
    emite(6, 9);
    TF_Livros_Emitidos janela(nullptr, grupo());
    mostra(janela);
    MessageRecorder mensagens;
    // Nothing chosen.
    janela.gridEmissoes->setCurrentCell(-1, -1);
    janela.B_Anular->click();
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text, "Selecione a emissão a anular.");

    janela.gridEmissoes->selectRow(1);
    // The id is read from the window's list at the same index as the chosen row, so the checks
    // below look up exactly the issue being voided.
    const qint64 id = janela.emissoes()[1].id;
    // Cancelled, then a blank reason: nothing changes.
    respondeMotivo(std::nullopt);
    janela.B_Anular->click();
    respondeMotivo(QStringLiteral("   "));
    janela.B_Anular->click();
    ASSERT_EQ(mensagens.messages().size(), 2);
    EXPECT_EQ(mensagens.messages()[1].text,
              QStringLiteral("Informe o motivo da anulação da emissão %1.").arg(id));
    EXPECT_FALSE(livros::emissaoRegistrada(id)->anulacao);

    // A real reason adds no message. The registry keeps the issue, now carrying the reason and the
    // session's user.
    respondeMotivo(QStringLiteral("Impressa no papel errado"));
    janela.B_Anular->click();
    EXPECT_EQ(mensagens.messages().size(), 2);
    const std::optional<EmissaoLivro> anulada = livros::emissaoRegistrada(id);
    ASSERT_TRUE(anulada && anulada->anulacao);
    EXPECT_EQ(anulada->anulacao->motivo, "Impressa no papel errado");
    EXPECT_EQ(anulada->anulacao->usuario, "ADMIN");
    // Shown void, the issue kept; the other untouched.
    ASSERT_EQ(janela.gridEmissoes->rowCount(), 2);
    EXPECT_EQ(celula(janela, 1, "Situação"), "anulada");
    EXPECT_TRUE(celula(janela, 1, "Anulação").endsWith(" por ADMIN: Impressa no papel errado"));
    EXPECT_EQ(celula(janela, 0, "Situação"), "emitida");

    // Once void, it is not voided again.
    respondeMotivo(QStringLiteral("outro"));
    janela.B_Anular->click();
    // The third message is the refusal; the reason "outro" is not stored over the first.
    ASSERT_EQ(mensagens.messages().size(), 3);
    EXPECT_TRUE(mensagens.messages()[2].text.contains(QStringLiteral("já foi anulada")));
}

TEST_P(JanelaEmissoes, EachBookWindowOpensItOnItsGroup) {
    emite(2, 5);
    // The issues window is opened here from the exit book's window, whose button opens it on that
    // window's group.
    livros::TF_Relatorio_Saida_icms_ipi saida;
    JanelaRegistroTest::mostra(saida);
    QString grupoAberto;
    int linhas = -1;
    // The window makes itself known while it is built: it is answered once it runs modal.
    QTimer espera;
    // The timer polls every 20 ms until the active modal widget is the issues window. It then
    // stops, reads the group and the row count, and closes the window with B_Sair so the blocking
    // click below can return.
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto* emitidos = qobject_cast<TF_Livros_Emitidos*>(QApplication::activeModalWidget());
        if (!emitidos)
            return;
        espera.stop();
        grupoAberto = emitidos->Lkcb_Empresa->currentText();
        linhas = emitidos->gridEmissoes->rowCount();
        emitidos->B_Sair->click();
    });
    espera.start();
    saida.B_Emitidos->click();
    EXPECT_EQ(grupoAberto, saida.Lkcb_Empresa->currentText());
    // Every book of the group, the entry book's issue too.
    EXPECT_EQ(linhas, 1);
}

TEST_P(JanelaEmissoes, MontarVolumeListsWhatIsWrongAndVerificarTellsWhatTheLogSays) {
    const QString emitido = arquivo(QStringLiteral("emitido.pdf"), "livro");
    const QString mudado = arquivo(QStringLiteral("mudado.pdf"), "livro");
    emite(2, 5, emitido);
    // The second file is rewritten after its issue, while alheio is never issued; these give an
    // altered file and an unknown file.
    emite(6, 9, mudado);
    arquivo(QStringLiteral("mudado.pdf"), "outro livro");
    const QString alheio = arquivo(QStringLiteral("alheio.pdf"), "outro");
    TF_Livros_Emitidos janela(nullptr, grupo());
    mostra(janela);
    // Answers the window's file dialog with `escolhido`.
    const auto responde = [](const char* nome, const QString& escolhido) {
        QTimer::singleShot(0, [nome, escolhido] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->objectName(), nome);
            dialogo->selectFile(escolhido);
            // QFileDialog's accept is not public, so it is called through QDialog, which still
            // runs QFileDialog's own accept.
            static_cast<QDialog*>(dialogo)->accept();
        });
    };
    MessageRecorder mensagens;
    janela.gridEmissoes->selectRow(0);
    const QString volume = caminho(QStringLiteral("volume.pdf"));
    responde("dlgVolume", volume);
    // The volume of row 0's book is refused because the other issue's file was altered. One
    // message names that file, and no volume file is written.
    janela.B_Volume->click();
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_TRUE(mensagens.messages()[0].text.contains(
        QStringLiteral("tem em %1 um arquivo alterado desde a emissão").arg(mudado)))
        << mensagens.messages()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(volume));
    // The window lists the same beneath the issues.
    EXPECT_TRUE(janela.lblVolumes->text().contains(
        QStringLiteral("Volume do livro 001 do Registro de Entradas: A emissão")));
    EXPECT_TRUE(janela.lblVolumes->text().contains(
        QStringLiteral("tem em %1 um arquivo alterado desde a emissão").arg(mudado)));

    const struct {
        QString arquivo;
        const char* diz;
    } verificados[] = {
        {emitido, "O arquivo consta do registro de emissões: é a emissão"},
        {alheio, "não consta do registro de emissões"},
    };
    // Each check gets its own dialog answer and must add exactly one message, which tells whether
    // the file's content is found in the issue registry.
    for (const auto& v : verificados) {
        SCOPED_TRACE(v.arquivo.toStdString());
        const qsizetype antes = mensagens.messages().size();
        responde("dlgVerificar", v.arquivo);
        janela.B_Verificar->click();
        ASSERT_EQ(mensagens.messages().size(), antes + 1);
        EXPECT_TRUE(mensagens.messages().back().text.contains(QString::fromUtf8(v.diz)))
            << mensagens.messages().back().text.toStdString();
    }
}

LIVROS_ON_BOTH_ENGINES(JanelaEmissoes);

} // namespace

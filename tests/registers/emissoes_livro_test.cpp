/*
 * Tests the issue log of the fiscal books through the register windows and the issuing API: the
 * window presets book and folio from the last issue, a print is recorded and a preview is not,
 * overlaps are asked about with No as default, a held or moved book stops the print, pending
 * records are settled and void issues keep their folios. The fixture records issues by calling
 * registraPendente and then concluiEmissao on an EmissaoLivro it fills in. The test doubles below
 * install themselves through a global setter when constructed and put back the previous one when
 * destroyed, so each answers only the clicks made inside its scope.
 */
#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "platform/db/resource_lock.h"
#include "platform/report/print_submission.h"
#include "platform/report/report_error.h"
#include "platform/ui/message_recorder.h"
#include "register_windows/janelas_por_livro.h"
#include "registers/anulacao_emissao.h"
#include "registers/emissoes_livro.h"
#include "registers/emissor_registro.h"
#include "registers/registro_fixture.h"
#include "registers/trava_livro.h"
#include "support/impressora_teste.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using livros::EmissaoLivro;
using livros::FaixaFolhas;
using platform::ui::MessageAnswer;
using platform::ui::MessageRecorder;

namespace {

// Every record and query in these tests uses the group of the November parameters that novembro()
// returns.
class EmissoesLivro : public support::JanelaRegistroTest {
protected:
    livros::GrupoEmpresa grupo() const { return *novembro().grupo; }

    // An issue of the demo group's entry book, printed, of these folios and period.
    EmissaoLivro emissao(double livro, double de, double ate, QDate inicial = QDate(2026, 10, 1),
                         QDate final = QDate(2026, 10, 31)) const {
        // Sets only what the log checks: the group identity, the period, the folio range and the
        // page count. For example, emissao(3, 498, 502) is folios 498 to 502 of book 3, which is 5
        // pages.
        EmissaoLivro e;
        e.cgc = grupo().cgc;
        e.ie = grupo().ie;
        e.codigo_empresa = grupo().codigo_empresa;
        e.inicial = inicial;
        e.final = final;
        e.folhas = FaixaFolhas{{livro, de}, {livro, ate}};
        e.paginas = int(ate - de + 1);
        e.destino = QStringLiteral("impressora");
        return e;
    }
    // Such an issue already in the log.
    void emitido(double livro, double de, double ate, QDate inicial = QDate(2026, 10, 1),
                 QDate final = QDate(2026, 10, 31)) {
        // Records the issue as pending and then concludes it, the same two steps an issue that
        // finished takes, so it counts as issued.
        livros::concluiEmissao(livros::registraPendente(emissao(livro, de, ate, inicial, final)));
    }
    QList<EmissaoLivro> log() const { return livros::emissoesLivro(grupo()); }
};

// configuraFolhas(500, 2) configures the books. The second case shows that a book ending at folio
// 500 goes on in book 4 at folio 2.
TEST_P(EmissoesLivro, TheWindowPresetsTheContinuationOfTheLastIssueUnderTheBookRules) {
    configuraFolhas(500, 2);
    struct Caso {
        double livro, ate;
        double livroSeguinte, folhaSeguinte;
    };
    for (const Caso& c : {Caso{3, 212, 3, 213}, Caso{3, 500, 4, 2}}) {
        // The log is cleared in each case, so only the two issues recorded below are in it.
        database->host().exec(QStringLiteral("DELETE FROM livro_emissao"));
        emitido(c.livro, c.ate - 10, c.ate);
        // Recorded last, an issue of earlier folios (book 1 issued again) is not where the
        // book goes on.
        emitido(1, 300, 400);
        livros::TF_Relatorio_Entrada_icms_ipi janela;
        mostra(janela);
        // The first case, book 3 up to 212, gives 213. The second, up to 500, gives book 4, folio
        // 2. In both cases book 1's later record of folios 300 to 400 is passed over.
        EXPECT_EQ(janela.NumLivro->value(), c.livroSeguinte);
        EXPECT_EQ(janela.NumFolha->value(), c.folhaSeguinte);
        EXPECT_EQ(janela.lblContinuacao->text(),
                  QStringLiteral("Continua do livro 3, folha %1, emitido em %2")
                      .arg(c.ate)
                      .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    }
    // The exit book has no issue: nothing preset.
    livros::TF_Relatorio_Saida_icms_ipi saida;
    mostra(saida);
    EXPECT_TRUE(saida.NumFolha->text().isEmpty());
    EXPECT_TRUE(saida.lblContinuacao->text().isEmpty());
}

TEST_P(EmissoesLivro, APrintIsRecordedWithItsFoliosAndAPreviewIsNot) {
    // A preview is tried first, and the log must stay empty after it.
    livros::TF_Relatorio_Entrada_icms_ipi janela;
    mostra(janela);
    janela.NumLivro->setValue(3);
    janela.NumFolha->setValue(210);
    // The close is queued before the click, so it runs from the event loop while the preview is
    // shown. QTRY waits up to 30 s for the pages to be produced before pressing Sair.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY_WITH_TIMEOUT(livros::F_Preview && !livros::F_Preview->produzindo(), 30000);
        livros::F_Preview->B_Sair->click();
    });
    janela.B_Visualiza->click();
    EXPECT_TRUE(log().isEmpty());

    // Pages 2 and 3 of a book that starts at folio 210: that folio stays unused, which is asked,
    // No by default: nothing printed nor recorded.
    ImpressoraTeste impressora(caminho(QStringLiteral("impresso.pdf")), {2, 3});
    MessageRecorder mensagens;
    janela.B_Imprime->click();
    // On the first click the question takes its default of No, so neither the printer file nor the
    // record is made.
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].defaultAnswer, MessageAnswer::No);
    EXPECT_FALSE(QFile::exists(impressora.arquivo));
    EXPECT_TRUE(log().isEmpty());
    mensagens.answerNext(MessageAnswer::Yes);
    janela.B_Imprime->click();
    ASSERT_EQ(mensagens.messages().size(), 2);
    EXPECT_EQ(mensagens.messages()[1].text,
              QStringLiteral("A folha 210 do livro 003 ficaria sem uso: o livro continua da folha "
                             "210 do livro 003 e esta emissão começa na folha 211 do livro 003. "
                             "Emitir assim mesmo?"));
    // The print dialog was shown on both clicks; only the second went on to print.
    ASSERT_EQ(impressora.chamadas, 2);
    ASSERT_EQ(log().size(), 1);
    const EmissaoLivro e = log().first();
    EXPECT_EQ(e.folhas->primeira.livro, 3);
    EXPECT_EQ(e.folhas->primeira.folha, 211);
    EXPECT_EQ(e.folhas->ultima.folha, 212);
    EXPECT_EQ(e.paginas, 2);
    // The period is the window's November, not the October default of emissao().
    EXPECT_EQ(e.inicial, QDate(2026, 11, 1));
    EXPECT_EQ(e.usuario, "ADMIN");
    EXPECT_EQ(e.destino, impressora.arquivo);
    // The window goes on from there.
    EXPECT_EQ(janela.NumFolha->value(), 213);
}

// The question asked before an issue, on each edge of an issued period and folio range (book
// 3, folios 498 to 502, October).
TEST_P(EmissoesLivro, AnIssueTouchingAnIssuedPeriodOrFolioOnItsEdgeIsAskedAbout) {
    // Each case below is one edge: the period starting on 31 October or ending on 1 October
    // touches it, and 1 November does not. For folios, 502 and 498 touch the range, and 503 and
    // 497 do not.
    emitido(3, 498, 502, QDate(2026, 10, 1), QDate(2026, 10, 31));
    const struct {
        QDate inicial, final;
        double de, ate;
        const char* pergunta; // the start of the question, or none
    } casos[] = {
        {QDate(2026, 10, 31), QDate(2026, 11, 30), 600, 610,
         "O período de 01/10/2026 a 31/10/2026"},
        {QDate(2026, 9, 1), QDate(2026, 10, 1), 600, 610, "O período de 01/10/2026 a 31/10/2026"},
        {QDate(2026, 11, 1), QDate(2026, 11, 30), 600, 610, nullptr},
        // Both issued: the folios are what the question names.
        {QDate(2026, 10, 1), QDate(2026, 10, 31), 500, 510, "As folhas 500 a 502 do livro 003"},
        {QDate(2026, 9, 1), QDate(2026, 9, 30), 502, 510, "A folha 502 do livro 003"},
        {QDate(2026, 9, 1), QDate(2026, 9, 30), 490, 498, "A folha 498 do livro 003"},
        {QDate(2026, 9, 1), QDate(2026, 9, 30), 503, 510, nullptr},
        {QDate(2026, 9, 1), QDate(2026, 9, 30), 480, 497, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicial.toString().toStdString() + " " + std::to_string(c.de));
        const std::optional<livros::ConflitoEmissao> conflito =
            livros::conflitoEmissao(livros::Livro::Entrada, grupo(), c.inicial, c.final,
                                    FaixaFolhas{{3, c.de}, {3, c.ate}});
        // A conflict is returned exactly when a question is expected.
        ASSERT_EQ(conflito.has_value(), c.pergunta != nullptr);
        if (conflito) {
            EXPECT_TRUE(conflito->pergunta.startsWith(QString::fromUtf8(c.pergunta)))
                << conflito->pergunta.toStdString();
            // A Yes covers the issued folios asked about, and only when they are folios.
            EXPECT_EQ(conflito->emitidas.size(),
                      conflito->pergunta.startsWith(QStringLiteral("O período")) ? 0 : 1);
        }
    }
}

TEST_P(EmissoesLivro, IssuedFoliosOrAnIssuedPeriodAreAskedAboutWithNoByDefault) {
    // The issue the window prints here takes four folios. From 497 it reaches 500 and overlaps 498
    // to 502 only at 498 to 500; from 502 it overlaps only 502. From 641 no folio overlaps, but
    // November was already issued in folios 600 to 640.
    configuraFolhas(1000, 2);
    emitido(3, 498, 502, QDate(2026, 10, 1), QDate(2026, 10, 31));
    emitido(3, 600, 640, QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    struct Caso {
        double folha;
        QString pergunta;
    };
    const Caso casos[] = {
        {497, QStringLiteral("As folhas 498 a 500 do livro 003 já foram emitidas em %1 (Registro "
                             "de Entradas, 01/10/2026 a 31/10/2026). Emitir novamente?")
                  .arg(hoje)},
        {502, QStringLiteral("A folha 502 do livro 003 já foi emitida em %1 (Registro de "
                             "Entradas, 01/10/2026 a 31/10/2026). Emitir novamente?")
                  .arg(hoje)},
        {641, QStringLiteral("O período de 01/11/2026 a 30/11/2026 já foi emitido em %1 "
                             "(Registro de Entradas, folhas 600 a 640 do livro 003). Emitir "
                             "novamente?")
                  .arg(hoje)},
    };
    for (const Caso& c : casos) {
        livros::TF_Relatorio_Entrada_icms_ipi janela;
        mostra(janela);
        janela.NumLivro->setValue(3);
        janela.NumFolha->setValue(c.folha);
        // An empty page list prints every page.
        ImpressoraTeste impressora(caminho(QStringLiteral("impresso.pdf")), {});
        MessageRecorder mensagens;
        janela.B_Imprime->click();
        ASSERT_EQ(mensagens.messages().size(), 1);
        EXPECT_EQ(mensagens.messages()[0].text.toStdString(), c.pergunta.toStdString());
        EXPECT_EQ(mensagens.messages()[0].defaultAnswer, MessageAnswer::No);
        // Asked once the printer is chosen and the book held: nothing printed on No.
        EXPECT_EQ(impressora.chamadas, 1);
        EXPECT_FALSE(QFile::exists(impressora.arquivo));
        // Both earlier issues are still the only records.
        EXPECT_EQ(log().size(), 2);
    }
    // Yes prints and records the issue again.
    livros::TF_Relatorio_Entrada_icms_ipi janela;
    mostra(janela);
    janela.NumLivro->setValue(3);
    janela.NumFolha->setValue(600);
    ImpressoraTeste impressora(caminho(QStringLiteral("impresso.pdf")), {});
    MessageRecorder mensagens;
    mensagens.answerNext(MessageAnswer::Yes);
    janela.B_Imprime->click();
    EXPECT_EQ(impressora.chamadas, 1);
    // After the Yes the same folios are recorded again, making a third record.
    EXPECT_EQ(log().size(), 3);
}

// The print dialog answered by a test: cancelled, or a printer that cannot be opened.
struct ImpressoraFalha : livros::DialogoImpressao {
    // True makes escolhe report a cancelled dialog.
    bool cancela;
    // Installed as the dialog when the object is built; the previous dialog is kept so the
    // destructor can restore it.
    livros::DialogoImpressao* anterior = livros::setDialogoImpressao(this);
    explicit ImpressoraFalha(bool cancelaDialogo) : cancela(cancelaDialogo) {}
    ~ImpressoraFalha() override { livros::setDialogoImpressao(anterior); }
    // Points the printer at a PDF in a directory that does not exist, so opening the output fails
    // when the dialog is accepted.
    bool escolhe(QPrinter& impressora, livros::FaixaPaginas&, int, QWidget*) override {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(QStringLiteral("/nao/existe/impresso.pdf"));
        return !cancela;
    }
};

TEST_P(EmissoesLivro, AFailedOrCancelledPrintRecordsNothing) {
    livros::TF_Relatorio_Entrada_icms_ipi janela;
    mostra(janela);
    janela.NumLivro->setValue(1);
    janela.NumFolha->setValue(2);
    {
        // A cancelled dialog prints nothing and reports no error.
        ImpressoraFalha dialogoCancelado(true);
        janela.B_Imprime->click();
    }
    {
        // The printer that cannot be opened is reported once through erros. The list is cleared so
        // that only this step accounts for the error.
        ImpressoraFalha semImpressora(false);
        janela.B_Imprime->click();
        EXPECT_EQ(erros.size(), 1);
        erros.clear();
    }
    {
        // Cancel pressed in the progress dialog while the pages are produced.
        ImpressoraTeste impressora(caminho(QStringLiteral("impresso.pdf")), {});
        // With an interval of 0 the timer fires again and again, cancelling any progress dialog as
        // soon as it becomes visible.
        QTimer cancela;
        QObject::connect(&cancela, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progresso = qobject_cast<QProgressDialog*>(w);
                    progresso && w->isVisible())
                    progresso->cancel();
        });
        cancela.start(0);
        janela.B_Imprime->click();
        EXPECT_EQ(impressora.chamadas, 1);
    }
    // None of the three ways out left a record.
    EXPECT_TRUE(log().isEmpty());
}

TEST_P(EmissoesLivro, WithoutTheLogTheWindowPrintsAndSaysOnceThatNothingIsRecorded) {
    emitido(1, 2, 40);
    // The issue is recorded and then the table is dropped, so the window has no log to read or
    // write.
    database->host().exec(QStringLiteral("DROP TABLE livro_emissao"));
    livros::TF_Relatorio_Entrada_icms_ipi janela;
    mostra(janela);
    // With no log the window has nothing to preset.
    EXPECT_TRUE(janela.NumFolha->text().isEmpty());
    janela.NumLivro->setValue(1);
    janela.NumFolha->setValue(41);
    MessageRecorder mensagens;
    for (const char* nome : {"impresso.pdf", "de-novo.pdf"}) {
        ImpressoraTeste impressora(caminho(QString::fromLatin1(nome)), {});
        janela.B_Imprime->click();
        EXPECT_EQ(impressora.chamadas, 1);
        EXPECT_TRUE(QFile::exists(impressora.arquivo));
    }
    // Both prints succeed, but the notice that nothing is recorded appears only on the first.
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_TRUE(
        mensagens.messages()[0].text.contains(QStringLiteral("não estão sendo registradas")));
    EXPECT_TRUE(mensagens.messages()[0].text.contains(QStringLiteral("livros-fiscais instalar")));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_P(EmissoesLivro, AGroupChangeNeverReplacesATypedBookAndFolio) {
    emitido(1, 2, 40);
    livros::TF_Relatorio_Entrada_icms_ipi janela;
    mostra(janela);
    ASSERT_EQ(janela.NumFolha->value(), 41);
    // Picks the other of the first two groups.
    const int outro = janela.Lkcb_Empresa->currentIndex() == 0 ? 1 : 0;
    const int demo = janela.Lkcb_Empresa->currentIndex();
    // The preset follows the group: the other group's book was never issued.
    janela.Lkcb_Empresa->setCurrentIndex(outro);
    // The other group's book was never issued, so its folio is left empty.
    EXPECT_TRUE(janela.NumFolha->text().isEmpty());
    janela.Lkcb_Empresa->setCurrentIndex(demo);
    EXPECT_EQ(janela.NumFolha->value(), 41);
    // Typed values stay, and the label says where the group's book goes on.
    janela.NumLivro->setValue(7);
    janela.NumFolha->setValue(50);
    // Switching away and back keeps the typed book 7 and folio 50.
    for (const int indice : {outro, demo}) {
        janela.Lkcb_Empresa->setCurrentIndex(indice);
        EXPECT_EQ(janela.NumLivro->value(), 7);
        EXPECT_EQ(janela.NumFolha->value(), 50);
    }
    EXPECT_EQ(janela.lblContinuacao->text(),
              QStringLiteral("Este grupo continua do livro 1, folha 41"));
}

TEST_P(EmissoesLivro, AfterThePrintDialogTheWindowFindsTheBookHeldOrContinuedElsewhere) {
    emitido(1, 2, 40);
    livros::TF_Relatorio_Entrada_icms_ipi janela;
    mostra(janela);
    ASSERT_EQ(janela.NumFolha->value(), 41);
    // Another session holds the group's book: told at once, nothing printed or waited for.
    {
        // A second session takes the group's book lock with zero wait, so it holds the lock while
        // the window prints.
        const std::unique_ptr<host::HostDatabase> outra =
            database->openAnotherSession(QStringLiteral("outra"));
        const auto trava = platform::db::takeLock(
            outra->connection(),
            livros::recursoLivro(livros::Livro::Entrada, grupo().cgc, grupo().ie),
            std::chrono::milliseconds(0));
        ASSERT_TRUE(trava);
        ImpressoraTeste impressora(caminho(QStringLiteral("ocupado.pdf")), {});
        MessageRecorder mensagens;
        janela.B_Imprime->click();
        ASSERT_EQ(mensagens.messages().size(), 1);
        EXPECT_TRUE(mensagens.messages()[0].text.contains(
            QStringLiteral("está sendo emitido por outro usuário")))
            << mensagens.messages()[0].text.toStdString();
        // The printer dialog may still open, but no file is written while the lock is held.
        EXPECT_FALSE(QFile::exists(impressora.arquivo));
    }
    // Another issue took the preset folios while the window stood open: told, preset anew.
    emitido(1, 41, 50, QDate(2026, 11, 1), QDate(2026, 11, 30));
    ImpressoraTeste impressora(caminho(QStringLiteral("movido.pdf")), {});
    MessageRecorder mensagens;
    janela.B_Imprime->click();
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_EQ(mensagens.messages()[0].text,
              QStringLiteral("Outra emissão continuou este livro enquanto a janela estava aberta: "
                             "ele segue agora do livro 001, folha 051. Confira o livro e a folha e "
                             "imprima novamente."));
    EXPECT_FALSE(QFile::exists(impressora.arquivo));
    // The window's folio moves on to 51. The log has only the two recorded issues, so this click
    // recorded nothing.
    EXPECT_EQ(janela.NumFolha->value(), 51);
    EXPECT_EQ(log().size(), 2);
}

// The print system, recording the jobs it gets; or refusing them.
struct SistemaImpressao : platform::report::PrintSubmission {
    // Counts every job submitted, including the refused ones.
    int trabalhos = 0;
    bool recusa = false;
    // Installed as the print system when the object is built; the destructor puts the previous one
    // back.
    platform::report::PrintSubmission* anterior = platform::report::setPrintSubmission(this);
    ~SistemaImpressao() override { platform::report::setPrintSubmission(anterior); }
    // Throws ReportError when recusa is set, as a print system that refuses the job.
    void submit(const platform::report::PrintJob&) override {
        ++trabalhos;
        if (recusa)
            throw platform::report::ReportError(QStringLiteral("a impressora recusou o trabalho"));
    }
};

// Answers the overlap question as told and keeps the notices.
struct InterlocutorAnotado : livros::InterlocutorEmissao {
    // Both kinds of question go into perguntas, and both get this same answer.
    bool resposta = false;
    QStringList perguntas;
    QStringList avisos;
    bool reemite(const QString& pergunta) override {
        perguntas << pergunta;
        return resposta;
    }
    bool pulaFolhas(const QString& aviso) override {
        perguntas << aviso;
        return resposta;
    }
    void avisa(const QString& aviso) override { avisos << aviso; }
};

TEST_P(EmissoesLivro, APrinterGetsTheJobOnlyOnceTheIssueIsRecordedAndARefusedJobLeavesNoRecord) {
    livros::PedidoEmissao pedido;
    pedido.formato = livros::PedidoEmissao::Formato::Impressora;
    pedido.impressora.printer = QStringLiteral("Fiscal");
    pedido.impressora.title = QStringLiteral("Registro de Entradas");
    auto p = novembro();
    p.numeroLivro = 2;
    p.numeroFolha = 10;
    InterlocutorAnotado interlocutor;
    SistemaImpressao impressora;
    {
        livros::RegistroIcmsIpi registro(
            p, {livros::RegistroIcmsIpi::LinhasImposto::UmaPassagem, false});
        // The refusal propagates out of emite as ReportError. The job was submitted once, and no
        // record was left.
        impressora.recusa = true;
        EXPECT_THROW(livros::EmissorRegistro(interlocutor).emite(registro, pedido),
                     platform::report::ReportError);
        EXPECT_EQ(impressora.trabalhos, 1);
        EXPECT_TRUE(log().isEmpty());

        impressora.recusa = false;
        // The same register is issued again with the printer accepting, so the second job goes
        // through and is recorded.
        const auto feita = livros::EmissorRegistro(interlocutor).emite(registro, pedido);
        ASSERT_TRUE(feita);
        EXPECT_EQ(impressora.trabalhos, 2);
    }
    ASSERT_EQ(log().size(), 1);
    // A printer issue records the printer name as its destination, is concluded rather than left
    // pending, and has no hash.
    EXPECT_EQ(log().first().destino, QStringLiteral("Fiscal"));
    EXPECT_FALSE(log().first().pendente);
    EXPECT_TRUE(log().first().sha256.isEmpty());
    EXPECT_EQ(log().first().folhas->primeira.folha, 10);

    // The same folios again: asked once every page is spooled; No sends nothing.
    livros::RegistroIcmsIpi denovo(p, {livros::RegistroIcmsIpi::LinhasImposto::UmaPassagem, false});
    // resposta is still false, so the repeated folios get one question answered No, emite returns
    // nothing, and no further job is sent.
    EXPECT_FALSE(livros::EmissorRegistro(interlocutor).emite(denovo, pedido));
    EXPECT_EQ(interlocutor.perguntas.size(), 1);
    EXPECT_EQ(impressora.trabalhos, 2);
    EXPECT_EQ(log().size(), 1);
    EXPECT_TRUE(interlocutor.avisos.isEmpty());
}

TEST_P(EmissoesLivro, TheNextIssueSettlesOnlyItsBooksPendingIssues) {
    // A pending record of book 1's folios for October: of a book, to a destination, with its
    // file's hash (none for a printer), under a state registration.
    const auto registra = [this](livros::Livro livro, double de, double ate, const char* destino,
                                 const char* sha256, const QString& ie) {
        EmissaoLivro e = emissao(1, de, ate);
        e.livro = livro;
        e.ie = ie;
        e.destino = QString::fromLatin1(destino);
        e.sha256 = QString::fromLatin1(sha256);
        return livros::registraPendente(e);
    };
    // A 64-character hash given to records whose files are not at their paths.
    const QByteArray semArquivo = QByteArray(64, 'a');
    const QString ie = grupo().ie;
    // A print whose run ended before its job was known to be sent.
    registra(livros::Livro::Entrada, 2, 10, "Fiscal", "", ie);
    // An issued file the user has since moved elsewhere.
    livros::concluiEmissao(registra(livros::Livro::Entrada, 11, 20, "/arquivo/movido.pdf",
                                    semArquivo.constData(), ie));
    // The exit book's pending file, which only an issue of the exit book settles.
    registra(livros::Livro::Saida, 2, 10, "/arquivo/saidas.pdf", semArquivo.constData(), ie);
    // The same tax number under another state registration is another group, with a book of
    // its own.
    livros::concluiEmissao(registra(livros::Livro::Entrada, 100, 200, "/arquivo/filial.pdf",
                                    semArquivo.constData(), QStringLiteral("110042490114")));

    livros::PedidoEmissao pedido;
    pedido.arquivo = caminho(QStringLiteral("novembro.pdf"));
    // continuar makes the issue go on from the log. It starts at 21, after the moved file's 11 to
    // 20. The exit book and the other registration do not shift it.
    pedido.continuar = true;
    InterlocutorAnotado interlocutor;
    const auto feita =
        livros::EmissorRegistro(interlocutor)
            .emite(novembro(), pedido, [](const livros::ParametrosRegistro& p) {
                return std::make_unique<livros::RegistroIcmsIpi>(
                    p, livros::RegistroIcmsIpi::Opcoes{
                           livros::RegistroIcmsIpi::LinhasImposto::UmaPassagem, false});
            });
    ASSERT_TRUE(feita);
    EXPECT_EQ(feita->emissao.folhas->primeira.folha, 21);
    ASSERT_EQ(interlocutor.avisos.size(), 1) << interlocutor.avisos.join(u'\n').toStdString();
    // The one notice is about the printer record left pending.
    EXPECT_TRUE(interlocutor.avisos[0].contains(QStringLiteral("não chegou a ser confirmada")));
    // This group has four records across both books. The printer record is settled, and the new
    // issue is concluded. Only the exit book's pending file stays pending, since this was an entry
    // book issue.
    const QList<EmissaoLivro> todas = livros::emissoesLivro(grupo(), std::nullopt);
    ASSERT_EQ(todas.size(), 4);
    const QList<bool> pendentes = {todas[0].pendente, todas[1].pendente, todas[2].pendente,
                                   todas[3].pendente};
    EXPECT_EQ(pendentes, QList<bool>({false, false, true, false}));
}

// A void issue stays in the log with its folios: asking about them is a refusal, and the log
// refuses them even to a run whose user agreed to issue them again. Only an issued issue is
// voided, once.
TEST_P(EmissoesLivro, AVoidIssuesFoliosAreRefusedEvenWhenAgreedAndOnlyAnIssuedIssueIsVoided) {
    emitido(1, 2, 8);
    const qint64 id = log().first().id;
    // Voiding returns the updated record, which carries who voided it and when.
    const livros::EmissaoLivro anulada = livros::anulaEmissao(id, QStringLiteral("Data errada"));
    ASSERT_TRUE(anulada.anulacao);
    EXPECT_EQ(livros::situacaoEmissao(anulada), "anulada");
    EXPECT_EQ(anulada.anulacao->usuario, "ADMIN");
    EXPECT_EQ(anulada.anulacao->em.date(), QDate::currentDate());

    // A December issue on folios 8 and 9 overlaps the void issue's folio 8.
    const std::optional<livros::ConflitoEmissao> conflito =
        livros::conflitoEmissao(livros::Livro::Entrada, grupo(), QDate(2026, 12, 1),
                                QDate(2026, 12, 31), FaixaFolhas{{1, 8}, {1, 9}});
    ASSERT_TRUE(conflito);
    EXPECT_TRUE(conflito->anuladas);
    EXPECT_TRUE(conflito->pergunta.startsWith(
        QStringLiteral("A folha 8 do livro 001 já foi emitida na emissão anulada em")))
        << conflito->pergunta.toStdString();
    // With no issued folios listed, a Yes covers nothing.
    EXPECT_TRUE(conflito->emitidas.isEmpty());
    // Even when the void issue's id is passed as agreed, registering its folios throws
    // FolhasOcupadas.
    EXPECT_THROW(livros::registraPendente(emissao(1, 8, 9), {id}), livros::FolhasOcupadas);
    // The book goes on after them.
    EXPECT_EQ(livros::ultimaEmissao(livros::Livro::Entrada, grupo())->id, id);

    // A second void is refused.
    EXPECT_THROW(livros::anulaEmissao(id, QStringLiteral("outra vez")), livros::AnulacaoRecusada);
    // Folios 9 and 10 are free, since the void issue ended at 8. This record stays pending, and a
    // pending issue cannot be voided.
    const qint64 pendente = livros::registraPendente(emissao(1, 9, 10));
    EXPECT_THROW(livros::anulaEmissao(pendente, QStringLiteral("pendente")),
                 livros::AnulacaoRecusada);
    EXPECT_FALSE(livros::emissaoRegistrada(pendente)->anulacao);
    // Both records remain in the log, the void one and the pending one.
    EXPECT_EQ(log().size(), 2);
}

// Instantiates the parameterized suite, so each test runs once for each parameter the macro
// supplies.
LIVROS_ON_BOTH_ENGINES(EmissoesLivro);

} // namespace

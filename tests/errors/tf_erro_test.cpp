/*
 * Exercises the global F_Erro dialog. Translate takes an exception, words it for the user and
 * shows it modally, so each test arms a timer before the call; the timer reads and closes the
 * dialog from inside its modal loop. A message carrying the exact marker CTB_ONLINE takes another
 * path: the session's pending inconsistencies are listed in their own window and this session's
 * two inconsistency tables are left empty. When nothing is pending, nothing is shown. Helpers
 * insert pending rows and count rows through a given session, so a second user's session can be
 * checked alongside.
 */
#include "datamodule/data_module_library.h"
#include "errors/tf_erro.h"
#include "forms/tf_processar_contabilizacao_inconsistencia.h"
#include "forms/tf_single_form5.h"
#include "platform/db/database_error.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/silent_abort.h"
#include "support/library_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using livros::F_Erro;

// What the error dialog showed, read while it was open, then closed with the key given (none:
// the OK button).
struct Mostrado {
    bool aberto = false;
    QString titulo;
    QString texto;
};

// The zero-delay single shot runs only once an event loop turns, which here is the dialog's modal
// loop inside Translate. If any other widget is the active modal one, aberto stays false, so the
// test can tell the dialog never opened. The shared pointer lets the caller read what the lambda
// stored after Translate returns.
std::shared_ptr<Mostrado> fechaAoAbrir(std::function<void()> fechar = {}) {
    auto mostrado = std::make_shared<Mostrado>();
    QTimer::singleShot(0, [mostrado, fechar] {
        if (QApplication::activeModalWidget() != F_Erro.data())
            return;
        mostrado->aberto = true;
        if (F_Erro->lblTitulo->isVisible())
            mostrado->titulo = F_Erro->lblTitulo->text();
        mostrado->texto = F_Erro->Memo1->toPlainText();
        if (fechar)
            fechar();
        else
            F_Erro->SpeedButton1->click();
    });
    return mostrado;
}

// The inconsistency list as it was shown: its title and rows, read when it opened.
struct ListaMostrada {
    QString titulo;
    int linhas = -1;
};

// Closes the inconsistency list once it shows (it processes pending events while it is built).
std::shared_ptr<ListaMostrada> fechaListaAoAbrir(QObject* dono) {
    auto lista = std::make_shared<ListaMostrada>();
    // A repeating 20 ms timer polls here instead of a single shot, because a zero-delay shot could
    // fire during the list's own event processing, before the list is modal. Parenting the timer
    // to dono deletes it with that object if no window ever shows.
    auto* espera = new QTimer(dono);
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, [lista, espera] {
        // Whatever modal window is active gets recorded and closed. linhas keeps -1 unless that
        // window is the inconsistency list, and deleteLater ends the polling after the first hit.
        if (QWidget* janela = QApplication::activeModalWidget()) {
            lista->titulo = janela->windowTitle();
            if (const auto* inconsistencias =
                    qobject_cast<livros::TF_ProcessarContabilizacaoInconsistencia*>(janela))
                lista->linhas = inconsistencias->linhas();
            janela->close();
            espera->deleteLater();
        }
    });
    espera->start();
    return lista;
}

class ErrorDialog : public support::LibraryTest {
protected:
    void inconsistenciaPendente(int quantas) { inconsistenciaPendente(database->host(), quantas); }
    // One row is inserted and then copied quantas - 1 times by INSERT ... SELECT LIMIT 1, so a
    // quantas of 1 or less leaves exactly one row. The static form takes a session so that another
    // user's connection can be filled.
    static void inconsistenciaPendente(host::HostDatabase& sessao, int quantas) {
        sessao.exec(QStringLiteral(
            "INSERT INTO inconsistencia_contabil_pendente (codigo_empresa, data, chave, especie, "
            "documento, descricao_erro) VALUES (1, '2026-11-05', 4512, 'NFe', '4512', 'Conta "
            "contábil do fornecedor não informada')"));
        for (int i = 1; i < quantas; ++i)
            sessao.exec(QStringLiteral("INSERT INTO inconsistencia_contabil_pendente SELECT * FROM "
                                       "inconsistencia_contabil_pendente LIMIT 1"));
    }
    int contagem(const char* tabela) { return contagem(database->host(), tabela); }
    // The table name is concatenated into the statement, so callers pass fixed names. A query that
    // fails yields an invalid value, which toInt reads as 0.
    static int contagem(host::HostDatabase& sessao, const char* tabela) {
        QSqlQuery query(sessao.connection());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela));
        query.next();
        return query.value(0).toInt();
    }
};

// The registered wording replaces the database's duplicate-key text. The copy action joins the
// shown text and the technical text under their headers, with CRLF line ends.
TEST_P(ErrorDialog, TheDatabaseWordsTheMessageAndBothTextsCanBeCopied) {
    const auto mostrado = fechaAoAbrir();
    F_Erro->Translate(platform::db::DatabaseError(
        QStringLiteral("ERROR: duplicate key value violates unique constraint \"empresa_pkey\"")));
    ASSERT_TRUE(mostrado->aberto);
    EXPECT_EQ(mostrado->texto, QStringLiteral("Este registro já está cadastrado."));
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("****** Mensagem Exibida ******\r\nEste registro já está cadastrado.\r\n"
                       "\r\n****** Mensagem Técnica ******\r\nERROR: duplicate key value "
                       "violates unique constraint \"empresa_pkey\"\r\n"));
}

TEST_P(ErrorDialog, TheDialogShowsItsTitleInTheActiveLanguage) {
    // Each pair holds a LANGUAGE value and the title expected with it. bind sets the session
    // values anew each round, so the second language replaces the first.
    const std::pair<const char*, const char*> idiomas[] = {{"3", "Error"}, {"1", "Erro"}};
    for (const auto& [idioma, titulo] : idiomas) {
        bind({{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
              {QStringLiteral("LANGUAGE"), QString::fromLatin1(idioma)}});
        const auto mostrado = fechaAoAbrir();
        F_Erro->Translate(platform::db::DatabaseError(QStringLiteral("database is locked")));
        ASSERT_TRUE(mostrado->aberto);
        EXPECT_EQ(mostrado->titulo, QString::fromLatin1(titulo));
        EXPECT_EQ(F_Erro->windowTitle(), QString::fromLatin1(titulo));
    }
}

// OK closes the first dialog, and Enter typed into the text box closes the second. Afterwards only
// the second error is held as the technical message, and the dialog is hidden.
TEST_P(ErrorDialog, TwoErrorsInARowShowOnlyTheSecondAndEnterInTheTextClosesIt) {
    fechaAoAbrir();
    F_Erro->Translate(platform::Error(QStringLiteral("primeiro erro")));
    const auto segundo = fechaAoAbrir([] {
        F_Erro->Memo1->setFocus();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    F_Erro->Translate(platform::Error(QStringLiteral("segundo erro")));
    ASSERT_TRUE(segundo->aberto);
    EXPECT_EQ(segundo->texto, QStringLiteral("segundo erro"));
    EXPECT_EQ(F_Erro->mensagemTecnica(), QStringLiteral("segundo erro"));
    EXPECT_FALSE(F_Erro->isVisible());
}

TEST_P(ErrorDialog, ANullWordingShowsAnEmptyBoxAndALostLookUpShowsTheTechnicalText) {
    // A row with only padrao set leaves its wording null. The box then shows nothing, yet the
    // technical text still reaches the clipboard.
    database->host().exec(
        QStringLiteral("INSERT INTO mensagem_erro (sequencia, padrao) VALUES (0, 'sem texto')"));
    auto mostrado = fechaAoAbrir();
    F_Erro->Translate(platform::Error(QStringLiteral("erro sem texto")));
    EXPECT_TRUE(mostrado->aberto);
    EXPECT_EQ(mostrado->texto, QString());
    F_Erro->Copiarinformaestcnicas1->trigger();
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().endsWith(QStringLiteral("erro sem texto\r\n")));

    // With the database detached the wording cannot be looked up, so the dialog falls back to the
    // exception's own text.
    livros::DataModule_Library->Database1->detach();
    mostrado = fechaAoAbrir();
    F_Erro->Translate(platform::Error(QStringLiteral("conexão perdida")));
    EXPECT_EQ(mostrado->texto, QStringLiteral("conexão perdida"));
}

TEST_P(ErrorDialog, AnExceptionLeavingAHandlerOfALibraryWindowEndsInTheDialog) {
    livros::TF_Single_Form5 janela;
    auto* botao = new QToolButton(&janela);
    // platform::ui::bind routes an exception that leaves the handler to the dialog. SilentAbort
    // shows nothing, so the second timer finds no dialog.
    platform::ui::bind(botao, &QToolButton::clicked, &janela, [] {
        throw platform::db::DatabaseError(QStringLiteral("ERROR: permission denied for table x"));
    });
    auto* silencioso = new QToolButton(&janela);
    platform::ui::bind(silencioso, &QToolButton::clicked, &janela,
                       [] { throw platform::ui::SilentAbort(); });
    auto mostrado = fechaAoAbrir();
    botao->click();
    EXPECT_TRUE(mostrado->aberto);
    EXPECT_EQ(mostrado->texto, QStringLiteral("Você não tem permissão para esta operação."));
    mostrado = fechaAoAbrir();
    silencioso->click();
    EXPECT_FALSE(mostrado->aberto);
}

TEST_P(ErrorDialog, AnOnlineAccountingErrorListsTheInconsistenciesAndClearsThem) {
    // With two pending rows, the marker makes Translate show the list instead of the error, and
    // once the list closes both tables count zero.
    inconsistenciaPendente(2);
    const auto lista = fechaListaAoAbrir(&*F_Erro);
    F_Erro->Translate(platform::db::DatabaseError(
        QStringLiteral("ORA-20001: erro na contabilização CTB_ONLINE lançamento 4512")));
    EXPECT_EQ(lista->titulo, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(lista->linhas, 2);
    EXPECT_EQ(contagem("inconsistencia_contabil_pendente"), 0);
    EXPECT_EQ(contagem("inconsistencia_contabilizacao"), 0);
}

// Two users of one database: each one's list shows and clears only what their session recorded.
TEST_P(ErrorDialog, EachSessionListsAndClearsOnlyItsOwnInconsistencies) {
    // The other user records three pending rows and runs the package function. Counted through
    // each session's connection, the same table names give different counts, and this session's
    // list shows and clears only its own two rows.
    const auto outra = database->openAnotherSession(QStringLiteral("outro_usuario"));
    outra->openSession(QStringLiteral("ADMIN"), 1);
    inconsistenciaPendente(*outra, 3);
    outra->exec(QStringLiteral("SELECT pkg_inconsistencia_contabil_grava_inconsistencia()"));
    inconsistenciaPendente(2);
    const auto lista = fechaListaAoAbrir(&*F_Erro);
    F_Erro->Translate(platform::db::DatabaseError(
        QStringLiteral("ORA-20001: erro na contabilização CTB_ONLINE lançamento 4512")));
    EXPECT_EQ(lista->linhas, 2);
    EXPECT_EQ(contagem("inconsistencia_contabil_pendente"), 0);
    EXPECT_EQ(contagem(*outra, "inconsistencia_contabil_pendente"), 3);
    EXPECT_EQ(contagem(*outra, "inconsistencia_contabilizacao"), 3);
}

TEST_P(ErrorDialog, AListThatCannotBeBuiltShowsItsOwnFailureNeverTheMarkedMessage) {
    inconsistenciaPendente(1);
    // The list's header needs the company's name: without its table the list cannot be made.
    database->host().exec(QStringLiteral("ALTER TABLE empresa RENAME TO empresa_antiga"));
    // MessageRecorder catches any other message box, so an empty record shows that the list's
    // failure went only to the dialog.
    platform::ui::MessageRecorder mensagens;
    livros::TF_Single_Form5 janela;
    auto* botao = new QToolButton(&janela);
    platform::ui::bind(botao, &QToolButton::clicked, &janela, [] {
        throw platform::db::DatabaseError(
            QStringLiteral("ORA-20001: erro na contabilização CTB_ONLINE lançamento 4512"));
    });
    // The list window processes pending events while it is built: wait for the dialog.
    auto mostrado = std::make_shared<QString>();
    auto* espera = new QTimer(&janela);
    espera->setInterval(20);
    // The timer stops before clicking OK, so it cannot act on a later dialog. The shown text must
    // be the list's failure, not the marked message, and the pending row is cleared all the same.
    QObject::connect(espera, &QTimer::timeout, [mostrado, espera] {
        if (QApplication::activeModalWidget() == F_Erro.data()) {
            *mostrado = F_Erro->Memo1->toPlainText();
            espera->stop();
            F_Erro->SpeedButton1->click();
        }
    });
    espera->start();
    botao->click();
    EXPECT_FALSE(mostrado->isEmpty());
    EXPECT_FALSE(mostrado->contains(QStringLiteral("CTB_ONLINE")));
    EXPECT_TRUE(F_Erro->mensagemTecnica().contains(QStringLiteral("empresa"), Qt::CaseInsensitive))
        << F_Erro->mensagemTecnica().toStdString();
    EXPECT_TRUE(mensagens.messages().isEmpty());
    EXPECT_EQ(contagem("inconsistencia_contabil_pendente"), 0);
    EXPECT_EQ(contagem("inconsistencia_contabilizacao"), 0);
}

TEST_P(ErrorDialog, AnEmptyInconsistencyListShowsNothingAndTheMarkerIsCaseSensitive) {
    // With nothing pending, the marked message shows neither the list nor the error dialog. The
    // lowercase marker is not recognised, so the plain dialog opens and the pending row is kept.
    auto mostrado = fechaAoAbrir();
    F_Erro->Translate(platform::Error(QStringLiteral("falhou CTB_ONLINE")));
    EXPECT_FALSE(mostrado->aberto);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    inconsistenciaPendente(1);
    mostrado = fechaAoAbrir();
    F_Erro->Translate(platform::Error(QStringLiteral("falhou ctb_online")));
    EXPECT_TRUE(mostrado->aberto);
    EXPECT_EQ(mostrado->texto, QStringLiteral("falhou ctb_online"));
    EXPECT_EQ(contagem("inconsistencia_contabil_pendente"), 1);
}

LIVROS_ON_BOTH_ENGINES(ErrorDialog);

} // namespace

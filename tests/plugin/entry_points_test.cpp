/*
 * Tests the plug-in's entry points against a host database. It covers how DBSync turns session
 * rows into the data module's connection parameters and active language, and what it keeps when
 * reading them fails. It also covers how register windows open modally or not depending on the
 * server and local clocks, how connection handles are checked, and how LibExit shuts the library
 * so later calls are refused. The local clock is replaced through definirRelogioLocal and restored
 * in TearDown, so one case's skew does not reach the next.
 */
#include "datamodule/data_module_library.h"
#include "platform/db/database_error.h"
#include "platform/error.h"
#include "platform/ui/message_recorder.h"
#include "plugin/conexao_host.h"
#include "plugin/lifecycle.h"
#include "register_windows/janela_apuracao.h"
#include "register_windows/janelas_por_livro.h"
#include "support/library_fixture.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using livros::DataModule_Library;

// Reads the language the data module's dispatcher currently has active, to compare with what the
// session rows asked for.
int idioma() {
    return DataModule_Library->siLangDispatcher_Main->activeLanguage();
}

class EntryPoints : public support::LibraryTest {
protected:
    // Restores the real local clock before the fixture's own teardown, since cases here shift it
    // by hours.
    void TearDown() override {
        livros::definirRelogioLocal([] { return QDateTime::currentDateTime(); });
        LibraryTest::TearDown();
    }

    // Runs a modal entry point, closing the window it shows; returns that window's title.
    QString runModal(const std::function<void()>& entryPoint) {
        // Watches until the window is up: creating it may let the event loop run first.
        QString shown;
        // The timer polls every 50 ms while the entry point runs its modal loop. It records the
        // title of the first modal widget it sees and closes it, then ignores later ones because
        // shown is no longer empty.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && shown.isEmpty()) {
                shown = modal->windowTitle();
                modal->close();
            }
        });
        watch.start(50);
        // Returns only once the modal window has closed, so by then the timer has had its chance
        // to record the title.
        entryPoint();
        return shown;
    }
};

// Only "2" and "3" are taken as languages. An empty or non-numeric value, another number such as
// 7, or no LANGUAGE row at all leaves language 1.
TEST_P(EntryPoints, TheLanguageComesFromTheSessionRows) {
    const struct {
        const char* value;
        int idioma;
    } cases[] = {{"2", 2}, {"3", 3}, {"", 1}, {"abc", 1}, {"7", 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        // Every case also carries a DEFAULT COMPANY row, so LANGUAGE is never the only row read.
        support::SessionRows rows = {{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")}};
        if (c.value)
            rows.append({QStringLiteral("LANGUAGE"), QString::fromLatin1(c.value)});
        bind(rows);
        EXPECT_EQ(idioma(), c.idioma) << (c.value ? c.value : "no row");
    }
}

// The first bind consumes the rows, so the second DBSync finds none. It empties Database1's
// parameters and falls back to language 1 while the connection stays attached.
TEST_P(EntryPoints, ARepeatedDBSyncWithoutNewRowsEmptiesTheParametersAndFallsBackToPortuguese) {
    bind({{QStringLiteral("LANGUAGE"), QStringLiteral("2")},
          {QStringLiteral("SERVER NAME"), QStringLiteral("servidor")}});
    EXPECT_EQ(DataModule_Library->Database1->params(),
              (QStringList{QStringLiteral("LANGUAGE=2"), QStringLiteral("SERVER NAME=servidor")}));
    EXPECT_EQ(idioma(), 2);
    livros::dbSync(database->host().handle());
    EXPECT_TRUE(DataModule_Library->Database1->params().isEmpty());
    EXPECT_EQ(idioma(), 1);
    EXPECT_TRUE(DataModule_Library->Database1->isAttached());
}

TEST_P(EntryPoints, ADBSyncThatFailsReadingTheRowsKeepsTheParametersAndTheLanguage) {
    bind({{QStringLiteral("LANGUAGE"), QStringLiteral("3")}});
    // Dropping the session table makes reading the rows fail; afterwards the state must be exactly
    // what the first bind left.
    database->host().exec(QStringLiteral("DROP TABLE vorda_session"));
    EXPECT_THROW(livros::dbSync(database->host().handle()), platform::db::DatabaseError);
    EXPECT_EQ(DataModule_Library->Database1->params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(idioma(), 3);
    EXPECT_TRUE(DataModule_Library->Database1->isAttached());
}

TEST_P(EntryPoints, AModalRegisterOpensWhenTheClocksAgreeAndOnlyWarnsWhenTheyDoNot) {
    // A local clock one hour behind the server is within the tolerance, so both modal windows open
    // and runModal returns their titles.
    livros::definirRelogioLocal([] { return QDateTime::currentDateTime().addSecs(-3600); });
    EXPECT_EQ(runModal([] { livros::abrirRelatorioEntrada(true); }),
              QStringLiteral("Registro de Apuração ICMS/IPI - Livro Entradas"));
    EXPECT_EQ(runModal([] { livros::abrirApuracaoIcms(true); }),
              QStringLiteral("Registro de Apuração do ICMS"));
    // Four hours ahead exceeds the tolerance: the call shows a single warning instead.
    livros::definirRelogioLocal([] { return QDateTime::currentDateTime().addSecs(4 * 3600); });
    platform::ui::MessageRecorder messages;
    livros::abrirRelatorioSaida(true);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages().first().kind, platform::ui::MessageKind::Warning);
    EXPECT_EQ(messages.messages().first().text,
              QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    // Shown or not, a modal window is destroyed when the call returns.
    EXPECT_TRUE(livros::F_Relatorio_Entrada_icms_ipi.isNull());
    EXPECT_TRUE(livros::F_Apuracao_Icms.isNull());
    EXPECT_TRUE(livros::F_Relatorio_Saida_icms_ipi.isNull());
}

// Without waiting, each call creates a new window and repoints the global at it. The QPointer
// copies tell the two apart, and unload destroys both.
TEST_P(EntryPoints, TwoCallsWithoutWaitingOpenTwoIndependentWindows) {
    livros::abrirRelatorioSaida(false);
    QPointer<livros::TF_Relatorio_Saida_icms_ipi> primeira = livros::F_Relatorio_Saida_icms_ipi;
    livros::abrirRelatorioSaida(false);
    QPointer<livros::TF_Relatorio_Saida_icms_ipi> segunda = livros::F_Relatorio_Saida_icms_ipi;
    ASSERT_NE(primeira, segunda);
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_TRUE(segunda->isVisible());
    EXPECT_EQ(segunda->windowTitle(),
              QStringLiteral("Registro de Apuração ICMS/IPI - Livro Saídas"));
    livros::unload();
    EXPECT_TRUE(primeira.isNull());
    EXPECT_TRUE(segunda.isNull());
}

// With the database detached and its parameters pointing at a server that cannot be reached, the
// clock read fails. Even the non-waiting call throws DatabaseError and leaves no window.
TEST_P(EntryPoints, WithoutADatabaseEvenAWindowThatDoesNotWaitFailsReadingTheClock) {
    DataModule_Library->Database1->detach();
    DataModule_Library->Database1->setParams(
        {QStringLiteral("SERVER NAME=postgresql://ninguem@127.0.0.1:1/nada")});
    EXPECT_THROW(livros::abrirRelatorioEntrada(false), platform::db::DatabaseError);
    EXPECT_TRUE(livros::F_Relatorio_Entrada_icms_ipi.isNull());
}

// A second libExit must be harmless: DataModule_Library stays null.
TEST_P(EntryPoints, LibExitReleasesOnceAndASecondCallFindsNothing) {
    livros::libExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(livros::estadoBiblioteca(), livros::EstadoBiblioteca::Encerrada);
    livros::libExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    // What a host should not do after LibExit is refused, not a crash.
    for (const std::function<void()>& chamada :
         {std::function<void()>([this] { livros::dbSync(database->host().handle()); }),
          std::function<void()>([] { livros::abrirRelatorioEntrada(false); })}) {
        // Each call after LibExit must throw platform::Error carrying the message that asks for
        // the library to be loaded again.
        try {
            chamada();
            ADD_FAILURE() << "called after LibExit";
        } catch (const platform::Error& erro) {
            EXPECT_EQ(erro.message(), "A biblioteca foi encerrada por LibExit; carregue-a de novo "
                                      "para usá-la");
        }
    }
}

LIVROS_ON_BOTH_ENGINES(EntryPoints);

// A handle is refused when its magic is wrong, its connection name is null or the handle itself is
// null. Each time the message is the same and Database1 stays as attached or detached as it was
// before.
TEST_P(EntryPoints, AHandleWithoutTheMagicNumberOrAConnectionNameIsRefusedAndBindsNothing) {
    const LfConnection garbage{0x1234, "Default", "host"};
    const LfConnection unnamed{LF_CONNECTION_MAGIC, "Default", nullptr};
    const bool attached = DataModule_Library->Database1->isAttached();
    for (LfConnectionHandle handle : {&garbage, &unnamed, LfConnectionHandle{}}) {
        try {
            livros::dbSync(handle);
            ADD_FAILURE() << "bound a handle without " << (handle ? "magic or name" : "address");
        } catch (const platform::db::DatabaseError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Identificador de conexão inválido"));
        }
        EXPECT_EQ(DataModule_Library->Database1->isAttached(), attached);
    }
}

// relogiosConferem allows up to three hours either way, inclusive. 10800 s agrees and 10801 s does
// not, and neither does a whole day.
TEST(ServerClock, ThreeHoursApartStillAgreeAndOneSecondMoreDoesNot) {
    const QDateTime servidor(QDate(2026, 11, 30), QTime(12, 0));
    const struct {
        qint64 localOffset;
        bool agree;
    } cases[] = {{0, true},
                 {3 * 3600, true},
                 {-3 * 3600, true},
                 {3 * 3600 + 1, false},
                 {-3 * 3600 - 1, false},
                 {86400, false}};
    for (const auto& c : cases)
        EXPECT_EQ(livros::relogiosConferem(servidor, servidor.addSecs(c.localOffset)), c.agree)
            << c.localOffset;
}

} // namespace

// Two runs of one book at once, in this process and in the command line's: whatever became of
// their locks or sessions, the log never records one folio twice and no book file is left that
// the log does not know; a pending issue is settled only once its run is gone.
#include "platform/db/resource_lock.h"
#include "platform/report/report_document.h"
#include "registers/emissoes_livro.h"
#include "registers/emissor_registro.h"
#include "registers/registro_fixture.h"
#include "registers/trava_livro.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

using livros::EmissaoLivro;
using support::Execucao;

namespace {

// A run whose lock was lost, or never taken: every lock is granted and none is held.
struct TravaPerdida : platform::db::LockSource {
    struct Nenhuma : platform::db::ResourceLock {
        bool held() const override { return true; }
    };
    platform::db::LockSource* anterior = platform::db::setLockSource(this);
    ~TravaPerdida() override { platform::db::setLockSource(anterior); }
    std::unique_ptr<platform::db::ResourceLock> tryLock(const QSqlDatabase&,
                                                        const QString&) override {
        return std::make_unique<Nenhuma>();
    }
};

// The entry register that runs `aposPaginas` once its pages are written and read back whole
// (on SQLite they read the database until then), and `gancho` once its issue is recorded as
// pending, before its file takes its place.
class RegistroComGancho : public livros::RegistroIcmsIpi {
public:
    RegistroComGancho(const livros::ParametrosRegistro& p, std::function<void()> aposPaginas,
                      std::function<void()> gancho)
        : RegistroIcmsIpi(p, {LinhasImposto::UmaPassagem, false}),
          m_aposPaginas(std::move(aposPaginas)), m_gancho(std::move(gancho)) {}
    platform::report::ReportDocument& documento() override {
        platform::report::ReportDocument& documento = RegistroIcmsIpi::documento();
        if (documento.isFinished() && m_aposPaginas)
            std::exchange(m_aposPaginas, {})();
        return documento;
    }
    void registraEmissao(qint64 id) override {
        RegistroIcmsIpi::registraEmissao(id);
        if (m_gancho)
            m_gancho();
    }

private:
    std::function<void()> m_aposPaginas;
    std::function<void()> m_gancho;
};

// Answers Yes to the overlap and unused-folio questions, running `gancho` first; keeps the notices.
struct InterlocutorSim : livros::InterlocutorEmissao {
    std::function<void()> gancho;
    int perguntas = 0;
    QStringList avisos;
    bool reemite(const QString&) override {
        ++perguntas;
        if (gancho)
            gancho();
        return true;
    }
    bool pulaFolhas(const QString&) override { return true; }
    void avisa(const QString& aviso) override { avisos << aviso; }
};

class EmissoesConcorrentes : public support::RegistroTest {
protected:
    livros::GrupoEmpresa grupo() const { return *novembro().grupo; }
    // The demo group's October entries on folios `de` to `ate` of book 1, to `destino`.
    EmissaoLivro outubroDe(double de, double ate, const QString& destino) const {
        EmissaoLivro e;
        e.cgc = grupo().cgc;
        e.ie = grupo().ie;
        e.codigo_empresa = grupo().codigo_empresa;
        e.inicial = QDate(2026, 10, 1);
        e.final = QDate(2026, 10, 31);
        e.folhas = livros::FaixaFolhas{{1, de}, {1, ate}};
        e.paginas = int(ate - de + 1);
        e.destino = destino;
        return e;
    }
    QList<EmissaoLivro> log() const {
        return livros::emissoesLivro(grupo(), livros::Livro::Entrada);
    }

    // The command line's run of the demo group's November entries into `nome`: a
    // continuation, or from the folio given, issuing it again.
    Execucao outraExecucao(const QString& nome, int folha = 0) const {
        QStringList a = {QStringLiteral("entrada"),   database->target(),
                         QStringLiteral("--empresa"), QStringLiteral("1"),
                         QStringLiteral("--inicio"),  QStringLiteral("01/11/2026"),
                         QStringLiteral("--fim"),     QStringLiteral("30/11/2026"),
                         QStringLiteral("--pdf"),     caminho(nome),
                         QStringLiteral("--espera"),  QStringLiteral("0")};
        if (folha)
            a << QStringLiteral("--livro") << QStringLiteral("1") << QStringLiteral("--folha")
              << QString::number(folha) << QStringLiteral("--reemitir");
        else
            a << QStringLiteral("--continuar");
        return support::executaLinhaComando(a);
    }

    // This process's run into `nome`, continuing the book or from folio 2, with `antes` run
    // once the book is held and its continuation read, `aposPaginas` once its pages are made
    // and `gancho` once its issue is pending.
    std::optional<livros::ResultadoEmissao> emite(const QString& nome, bool continuar,
                                                  InterlocutorSim& interlocutor,
                                                  std::function<void()> gancho = {},
                                                  std::function<void()> aposPaginas = {},
                                                  std::function<void()> antes = {}) {
        livros::PedidoEmissao pedido;
        pedido.arquivo = caminho(nome);
        pedido.continuar = continuar;
        return livros::EmissorRegistro(interlocutor)
            .emite(novembro(), pedido, [&](const livros::ParametrosRegistro& p) {
                if (antes)
                    antes();
                return std::make_unique<RegistroComGancho>(p, aposPaginas, gancho);
            });
    }

    // No two recorded issues share a folio, but those issued again on purpose (`aceita`), and
    // every file in the folder is a recorded issue's, whole: no temporary file either.
    void logCoerente(qint64 aceita = 0) const {
        const QList<EmissaoLivro> emissoes = log();
        for (qsizetype i = 0; i < emissoes.size(); ++i)
            for (qsizetype j = i + 1; j < emissoes.size(); ++j) {
                const auto& a = *emissoes[i].folhas;
                const auto& b = *emissoes[j].folhas;
                const bool sobrepoe =
                    a.primeira.folha <= b.ultima.folha && b.primeira.folha <= a.ultima.folha;
                EXPECT_TRUE(!sobrepoe || emissoes[i].id == aceita || emissoes[j].id == aceita)
                    << emissoes[i].destino.toStdString() << " "
                    << emissoes[j].destino.toStdString();
            }
        for (const QString& arquivo :
             QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString caminhoArquivo = caminho(arquivo);
            EXPECT_TRUE(std::any_of(emissoes.begin(), emissoes.end(),
                                    [&](const EmissaoLivro& e) {
                                        return e.destino == caminhoArquivo && !e.pendente &&
                                               livros::sha256Arquivo(e.destino) == e.sha256;
                                    }))
                << "arquivo que o registro não conhece: " << arquivo.toStdString();
        }
    }
};

TEST_P(EmissoesConcorrentes, AHeldBookEndsTheWaitNamingItsHolder) {
    {
        const livros::TravaLivro trava(livros::Livro::Entrada, grupo(),
                                       std::chrono::milliseconds(0));
        QElapsedTimer relogio;
        relogio.start();
        QStringList a = {QStringLiteral("entrada"),
                         database->target(),
                         QStringLiteral("--empresa"),
                         QStringLiteral("1"),
                         QStringLiteral("--inicio"),
                         QStringLiteral("01/11/2026"),
                         QStringLiteral("--fim"),
                         QStringLiteral("30/11/2026"),
                         QStringLiteral("--continuar"),
                         QStringLiteral("--espera"),
                         QStringLiteral("1"),
                         QStringLiteral("--pdf"),
                         caminho(QStringLiteral("entradas.pdf"))};
        const Execucao e = support::executaLinhaComando(a);
        EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("Registro de Entradas deste grupo de "
                                                    "empresas está sendo emitido por outro "
                                                    "usuário")))
            << e.erros.toStdString();
        // SQLite's lock tells the holder's process; the server names its session.
        EXPECT_TRUE(e.erros.contains(
            GetParam() == support::Engine::Sqlite
                ? QStringLiteral("(processo %1 do usuário ").arg(QCoreApplication::applicationPid())
                : QStringLiteral("usuário do banco")))
            << e.erros.toStdString();
        EXPECT_GE(relogio.elapsed(), 1000);
    }
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("entradas.pdf"))));
}

// This process's run has lost its lock (it never took it): another run of the command line,
// at each point of this one, takes the same folios. The log lets only one of them record.
TEST_P(EmissoesConcorrentes, TwoRunsWithoutTheirLockNeverRecordTheSameFolio) {
    enum class Quando { AntesDasPaginas, DuranteAsPaginas, DepoisDaPergunta, ComAPendente };
    const struct {
        const char* caso;
        bool continuar;
        Quando quando;
    } casos[] = {
        // A continuation whose folios were taken since it read the log: not asked about.
        {"both continue, the other records before the pages", true, Quando::AntesDasPaginas},
        {"both continue, the other records first", true, Quando::DuranteAsPaginas},
        {"from folio 2, the other records first", false, Quando::DuranteAsPaginas},
        {"issued again, the other records after the question", false, Quando::DepoisDaPergunta},
        {"the other comes while this one is pending", true, Quando::ComAPendente},
    };
    const TravaPerdida semTrava;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        database->host().exec(QStringLiteral("DELETE FROM livro_emissao"));
        for (const QString& arquivo : QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(caminho(arquivo));
        // Folios 2 to 5 issued before, for October: what "issued again" asks about.
        qint64 outubro = 0;
        if (c.quando == Quando::DepoisDaPergunta) {
            outubro = livros::registraPendente(outubroDe(2, 5, QStringLiteral("Fiscal")));
            ASSERT_TRUE(livros::concluiEmissao(outubro));
        }
        Execucao outra;
        const auto executaOutra = [&] {
            outra = outraExecucao(QStringLiteral("outra.pdf"), c.continuar ? 0 : 2);
        };
        InterlocutorSim interlocutor;
        if (c.quando == Quando::DepoisDaPergunta)
            interlocutor.gancho = executaOutra;
        std::optional<livros::ResultadoEmissao> feita;
        QString erro;
        const auto se = [&](Quando quando) {
            return c.quando == quando ? std::function<void()>(executaOutra)
                                      : std::function<void()>();
        };
        try {
            feita = emite(QStringLiteral("esta.pdf"), c.continuar, interlocutor,
                          se(Quando::ComAPendente), se(Quando::DuranteAsPaginas),
                          se(Quando::AntesDasPaginas));
        } catch (const platform::Error& falha) {
            erro = falha.message();
        }
        EXPECT_EQ(interlocutor.perguntas, c.quando == Quando::DepoisDaPergunta ? 1 : 0);
        if (c.quando == Quando::ComAPendente) {
            // The other run finds this one's issue pending and alive: it waits its turn.
            EXPECT_EQ(outra.codigo, 1) << outra.erros.toStdString();
            EXPECT_TRUE(outra.erros.contains(QStringLiteral("sendo emitido por outra execução")))
                << outra.erros.toStdString();
            ASSERT_TRUE(feita) << erro.toStdString();
            EXPECT_EQ(log().size(), 1);
        } else {
            // The other run recorded first: this one is refused, naming it, and writes nothing.
            EXPECT_EQ(outra.codigo, 0) << outra.erros.toStdString();
            EXPECT_FALSE(feita);
            EXPECT_TRUE(erro.contains(QStringLiteral("Outra emissão tomou folhas deste livro")))
                << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("das folhas 2 a"))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral(", emitida."))) << erro.toStdString();
            EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("esta.pdf"))));
            EXPECT_EQ(log().size(), outubro ? 2 : 1);
        }
        logCoerente(outubro);
    }
}

// A pending issue whose run is gone (on another machine, or a process that ended) is settled
// by the destination alone, once its temporary file is taken away: the file there whole is
// recorded; none, or another (the old copy an interrupted replacement leaves), frees its
// folios. `emissoes` says beforehand which it will be.
TEST_P(EmissoesConcorrentes, APendingIssueOfAGoneRunIsSettledByWhatItsDestinationHolds) {
    // The number of a process of this machine that has ended.
    const pid_t terminado = ::fork();
    if (terminado == 0)
        ::_exit(0);
    ASSERT_GT(terminado, 0);
    ASSERT_EQ(::waitpid(terminado, nullptr, 0), terminado);
    const QByteArray livro = "%PDF-1.4 as folhas 2 a 9";
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(livro, QCryptographicHash::Sha256).toHex());
    const struct {
        const char* caso;
        const char* maquina;
        QByteArray noDestino; // none when empty
        const char* emissoes;
        bool registra;
    } casos[] = {
        {"another machine, nothing at the destination",
         "outra-maquina",
         {},
         "o arquivo não está no destino",
         false},
        {"a process that ended, an old copy at the destination", nullptr, "versão anterior",
         "o arquivo no destino não é o desta emissão", false},
        {"a process that ended, its file in place", nullptr, livro,
         "o arquivo está completo no destino", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        database->host().exec(QStringLiteral("DELETE FROM livro_emissao"));
        const QString destino = caminho(QStringLiteral("novembro.pdf"));
        const QString temporario = caminho(QStringLiteral(".novembro.pdf.livros-fiscais-a1B2c3"));
        for (const QString& arquivo : QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(caminho(arquivo));
        for (const auto& [arquivo, bytes] :
             {std::pair{temporario, livro}, std::pair{destino, c.noDestino}}) {
            if (bytes.isEmpty())
                continue;
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // A file of someone else's beside it, named as no temporary file is.
        const QString alheio = caminho(QStringLiteral("alheio.txt"));
        {
            QFile f(alheio);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("alheio");
        }
        EmissaoLivro e = outubroDe(2, 9, destino);
        e.sha256 = hash;
        e.dono = {temporario,
                  c.maquina ? QString::fromLatin1(c.maquina) : QSysInfo::machineHostName(),
                  terminado, 0};
        livros::registraPendente(e);
        const Execucao lista =
            support::executaLinhaComando({QStringLiteral("emissoes"), database->target()});
        EXPECT_TRUE(
            lista.saida.contains(QStringLiteral("    pendente: ") + QString::fromUtf8(c.emissoes)))
            << lista.saida.toStdString();
        // The same row whose temporary file is another's is never a reason to remove that.
        e.dono.temporario = alheio;
        e.folhas = livros::FaixaFolhas{{1, 100}, {1, 101}};
        e.destino = caminho(QStringLiteral("outro.pdf"));
        livros::registraPendente(e);

        InterlocutorSim interlocutor;
        const auto feita = emite(QStringLiteral("dezembro.pdf"), true, interlocutor);
        ASSERT_TRUE(feita);
        EXPECT_FALSE(QFile::exists(temporario));
        EXPECT_TRUE(QFile::exists(alheio));
        EXPECT_EQ(QFile::exists(destino), !c.noDestino.isEmpty());
        // Settled as the listing said, the folios free again or taken.
        EXPECT_EQ(feita->emissao.folhas->primeira.folha, c.registra ? 10 : 2);
        EXPECT_EQ(interlocutor.avisos.first().contains(QStringLiteral("foi registrada agora")),
                  c.registra);
        EXPECT_EQ(log().size(), c.registra ? 2 : 1);
    }
}

// On a server, the run's session ends between its pending record and its rename: the next
// run settles the issue as interrupted, and the first one, finding its session gone, fails
// without placing its file.
TEST_P(EmissoesConcorrentes, ARunWhoseSessionEndsBeforeItsRenameFailsAndTheNextOneSettlesIt) {
    if (GetParam() != support::Engine::Postgresql)
        GTEST_SKIP() << "a SQLite file has no session to lose";
    const std::unique_ptr<host::HostDatabase> outra =
        database->openAnotherSession(QStringLiteral("outra"));
    Execucao seguinte;
    const auto terminaSessao = [&] {
        QSqlQuery pid(database->host().connection());
        ASSERT_TRUE(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
        const qint64 sessao = pid.value(0).toLongLong();
        pid.finish();
        QSqlQuery q(outra->connection());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(sessao)));
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(
                q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1")
                           .arg(sessao)));
            if (q.next() && q.value(0).toInt() == 0)
                break;
            QThread::msleep(50);
        }
        seguinte = outraExecucao(QStringLiteral("seguinte.pdf"));
    };
    InterlocutorSim interlocutor;
    QString erro;
    try {
        emite(QStringLiteral("perdida.pdf"), true, interlocutor, terminaSessao);
    } catch (const platform::Error& falha) {
        erro = falha.message();
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("não foi gravado"))) << erro.toStdString();
    ASSERT_EQ(seguinte.codigo, 0) << seguinte.erros.toStdString();
    EXPECT_TRUE(seguinte.erros.contains(QStringLiteral("foi interrompida antes de gravar")))
        << seguinte.erros.toStdString();
    EXPECT_EQ(support::folhasGravadas(seguinte.saida).first, 2);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("perdida.pdf"))));
    QSqlQuery q(outra->connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT destino, situacao FROM livro_emissao")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), caminho(QStringLiteral("seguinte.pdf")));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("E"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("seguinte.pdf")});
}

LIVROS_ON_BOTH_ENGINES(EmissoesConcorrentes);

} // namespace

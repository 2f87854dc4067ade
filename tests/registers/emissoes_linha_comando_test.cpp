// The log from the command line: an issue that would leave folios unused is refused without
// --pular-folhas, the list names the unused folios, and --anular marks an issue void with its
// reason, its folios never issued again.
#include "registers/registro_fixture.h"
#include "support/test_database.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

using support::Execucao;
using support::folhasGravadas;

// Each test runs the program through executa, which returns an Execucao holding the exit code,
// standard output and standard error. The counter arquivos gives each run its own PDF name, so a
// refused run can be checked for leaving no file.
class EmissoesLinhaComando : public support::LinhaComandoTest {
protected:
    // The PDF path for run number n in the fixture's folder; for example, the third call to
    // emiteDe writes 3.pdf.
    QString arquivo(int n) const { return pasta.filePath(QStringLiteral("%1.pdf").arg(n)); }
    // The entry register from `folha`, of a month whose issue is asked about again.
    Execucao emiteDe(int folha, const QStringList& mais = {}) {
        // The pre-increment gives every call a new file name. --reemitir is passed on every call,
        // so what refuses a run below is the folio chosen, not a month that was already issued.
        return executa(
            argumentos(arquivo(++arquivos), {QStringLiteral("--folha"), QString::number(folha)}) +
            QStringList{QStringLiteral("--reemitir")} + mais);
    }
    // Runs the emissoes command with no option, which prints the log and the unused folios that
    // the tests look for.
    Execucao lista() { return executa({QStringLiteral("emissoes"), banco->target()}); }
    Execucao anula(const QStringList& opcoes) {
        // The same command with extra options; the tests use it to pass --anular and --motivo,
        // whether the run is refused or accepted.
        return executa(QStringList{QStringLiteral("emissoes"), banco->target()} + opcoes);
    }
    // Runs one query on the host connection and returns the first column of the first row, or an
    // invalid QVariant when there is no row. A failed exec is only a non-fatal expectation.
    QVariant valor(const QString& sql) const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(q.exec(sql));
        return q.next() ? q.value(0) : QVariant();
    }
    // The highest id in the log, which after a single issue is that issue's id. toLongLong turns
    // the NULL of an empty log into 0.
    qint64 ultimaEmissao() const {
        return valor(QStringLiteral("SELECT MAX(id_livro_emissao) FROM livro_emissao"))
            .toLongLong();
    }

    // The files named so far.
    int arquivos = 0;
};

// The book goes on at segue, one past the first issue's last folio. For example, if that issue
// printed folios 2 to 5, then paginas is 4, segue is 6 and pula is 6. Starting at 7 leaves only
// folio 6 unused, which gives the singular message, and starting at 12 leaves folios 6 to 11
// unused.
TEST_P(EmissoesLinhaComando, AFirstFolioPastTheContinuationNeedsPularFolhasAndIsListedUnused) {
    const Execucao primeira = emiteDe(2);
    ASSERT_EQ(primeira.codigo, 0) << primeira.erros.toStdString();
    const auto [de, ate] = folhasGravadas(primeira.saida);
    const int segue = ate + 1;
    const int paginas = ate - de + 1;
    // Two folios more than an issue takes stay unused.
    const int pula = paginas + 2;

    struct Caso {
        int folha;
        QString recusa;
    };
    const Caso casos[] = {
        {segue + 1, QStringLiteral("A folha %1 do livro 001 ficaria sem uso").arg(segue)},
        {segue + pula, QStringLiteral("As folhas %1 a %2 do livro 001 ficariam sem uso")
                           .arg(segue)
                           .arg(segue + pula - 1)},
    };
    // Each refusal exits with code 2, names --pular-folhas as the way through and writes no PDF;
    // arquivo(arquivos) is the file that this very run would have written.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.folha);
        const Execucao recusada = emiteDe(c.folha);
        EXPECT_EQ(recusada.codigo, 2);
        EXPECT_TRUE(recusada.erros.contains(c.recusa)) << recusada.erros.toStdString();
        EXPECT_TRUE(recusada.erros.contains(QStringLiteral("--pular-folhas")));
        EXPECT_FALSE(QFile::exists(arquivo(arquivos)));
    }
    // Neither refusal added a record; only the first issue is in the log.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM livro_emissao")).toInt(), 1);

    // With --pular-folhas the same gap is accepted. It is still reported, as a warning on standard
    // error, and the list then names it as unused.
    const Execucao pulando = emiteDe(segue + pula, {QStringLiteral("--pular-folhas")});
    ASSERT_EQ(pulando.codigo, 0) << pulando.erros.toStdString();
    EXPECT_TRUE(pulando.erros.contains(
        QStringLiteral("aviso: As folhas %1 a %2 do livro 001").arg(segue).arg(segue + pula - 1)));
    Execucao l = lista();
    EXPECT_TRUE(l.saida.contains(QStringLiteral("Folhas sem uso do Registro de Entradas de ")))
        << l.saida.toStdString();
    EXPECT_TRUE(l.saida.contains(
        QStringLiteral(": as folhas %1 a %2 do livro 001\n").arg(segue).arg(segue + pula - 1)));

    // An issue on the first unused folio takes some, with nothing to ask; two are left.
    const Execucao preenche = emiteDe(segue);
    // With the example above, this issue fills folios 6 to 9, and 10 and 11 stay unused.
    ASSERT_EQ(preenche.codigo, 0) << preenche.erros.toStdString();
    l = lista();
    EXPECT_TRUE(l.saida.contains(QStringLiteral(": as folhas %1 a %2 do livro 001\n")
                                     .arg(segue + paginas)
                                     .arg(segue + pula - 1)))
        << l.saida.toStdString();
}

// The refusals are checked before the successful void, so each of them has to leave the issue
// untouched.
TEST_P(EmissoesLinhaComando, AnularMarksTheIssueVoidWithItsReasonAndItsFoliosStayUsed) {
    const Execucao primeira = emiteDe(2);
    ASSERT_EQ(primeira.codigo, 0) << primeira.erros.toStdString();
    const QString id = QString::number(ultimaEmissao());
    // The string is 200 characters and ends in a character outside ASCII, which takes two bytes in
    // UTF-8. Its acceptance further down shows that the limit counts characters, not bytes.
    const QString motivo200 = QString(199, u'x') + u'ç';
    const struct {
        QStringList opcoes;
        const char* mensagem;
    } recusas[] = {
        {{QStringLiteral("--anular"), QStringLiteral("999"), QStringLiteral("--motivo"),
          QStringLiteral("erro")},
         "A emissão 999 não consta do registro de emissões"},
        {{QStringLiteral("--anular"), id, QStringLiteral("--motivo"), QStringLiteral("   ")},
         "Informe o motivo da anulação"},
        {{QStringLiteral("--anular"), id, QStringLiteral("--motivo"), motivo200 + u'y'},
         "O motivo da anulação tem 201 caracteres; o máximo é 200."},
        {{QStringLiteral("--anular"), id}, "--anular pede o motivo da anulação"},
        {{QStringLiteral("--motivo"), QStringLiteral("erro")}, "--motivo só vale com --anular"},
        {{QStringLiteral("--anular"), QStringLiteral("um"), QStringLiteral("--motivo"),
          QStringLiteral("erro")},
         "--anular"},
    };
    // Every malformed request exits with 2. The last case, an id that is not a number, is only
    // checked to name --anular.
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.opcoes.join(u' ').left(60).toStdString());
        const Execucao e = anula(r.opcoes);
        EXPECT_EQ(e.codigo, 2);
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(r.mensagem))) << e.erros.toStdString();
    }
    // None of the refusals voided the issue.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM livro_emissao WHERE anulada_em IS NULL"))
                  .toInt(),
              1);

    // The reason is padded with spaces on both sides. The stored value equals motivo200, so the
    // spaces are trimmed, and the 200 characters left are within the limit.
    const Execucao anulada = anula({QStringLiteral("--anular"), id, QStringLiteral("--motivo"),
                                    QStringLiteral("  ") + motivo200 + QStringLiteral(" ")});
    ASSERT_EQ(anulada.codigo, 0) << anulada.erros.toStdString();
    EXPECT_TRUE(
        anulada.saida.startsWith(QStringLiteral("emissão %1 anulada: das folhas 2 a").arg(id)));
    EXPECT_EQ(valor(QStringLiteral("SELECT motivo_anulacao FROM livro_emissao")).toString(),
              motivo200);
    // The user recorded as the one who voided the issue is ADMIN.
    EXPECT_EQ(valor(QStringLiteral("SELECT anulada_por FROM livro_emissao")).toString(), "ADMIN");
    const Execucao l = lista();
    EXPECT_TRUE(l.saida.contains(QStringLiteral("  anulada  "))) << l.saida.toStdString();
    EXPECT_TRUE(l.saida.contains(QStringLiteral(" por ADMIN: ") + motivo200));
    // A second void of the same issue is refused, even with a valid reason.
    const Execucao denovo = anula(
        {QStringLiteral("--anular"), id, QStringLiteral("--motivo"), QStringLiteral("outro")});
    EXPECT_EQ(denovo.codigo, 2);
    EXPECT_TRUE(denovo.erros.contains(QStringLiteral("já foi anulada")))
        << denovo.erros.toStdString();

    // Its folios are not issued again, even when asked to; the book goes on after them.
    const Execucao sobre = emiteDe(2);
    EXPECT_EQ(sobre.codigo, 2);
    EXPECT_TRUE(sobre.erros.contains(QStringLiteral("não voltam a ser usadas")))
        << sobre.erros.toStdString();
    // The continuation starts one folio past the void issue's last folio, so void folios still
    // count as used when the book goes on.
    const Execucao segue =
        executa(continuacao(arquivo(99)) + QStringList{QStringLiteral("--reemitir")});
    ASSERT_EQ(segue.codigo, 0) << segue.erros.toStdString();
    EXPECT_EQ(folhasGravadas(segue.saida).first, folhasGravadas(primeira.saida).second + 1);
}

// Every book's name fits its column: the cells of one column start at one place on every line.
TEST_P(EmissoesLinhaComando, TheListsColumnsLineUpWhateverTheBook) {
    // An issue of the entry book followed by a November issue of the ICMS apuração book puts two
    // rows with book names of different lengths in the list.
    ASSERT_EQ(emiteDe(2).codigo, 0);
    const Execucao apuracao =
        executa({QStringLiteral("apuracao"), banco->target(), QStringLiteral("--empresa"),
                 QStringLiteral("2"), QStringLiteral("--mes"), QStringLiteral("11/2026"),
                 QStringLiteral("--continuar"), QStringLiteral("--saldo-anterior"),
                 QStringLiteral("0"), QStringLiteral("--pdf"), arquivo(50)});
    ASSERT_EQ(apuracao.codigo, 0) << apuracao.erros.toStdString();
    // The first line is the header, and the positions of its column titles are compared with those
    // of the two rows.
    const QStringList linhas = lista().saida.split(u'\n');
    ASSERT_GE(linhas.size(), 3);
    const qsizetype situacao = linhas[0].indexOf(QStringLiteral("Situação"));
    const qsizetype emitido = linhas[0].indexOf(QStringLiteral("Emitido em"));
    ASSERT_GT(situacao, 0);
    // In both rows the word emitida must start under Situação, and the date and time must start
    // under Emitido em.
    for (int i : {1, 2}) {
        SCOPED_TRACE(linhas[i].toStdString());
        EXPECT_EQ(linhas[i].indexOf(QStringLiteral("emitida")), situacao);
        EXPECT_EQ(
            linhas[i].indexOf(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:"))),
            emitido);
    }
    // The second row is the apuração book, so the check covers both book names.
    EXPECT_TRUE(linhas[2].contains(QStringLiteral("Registro de Apuração do ICMS")));
}

// Instantiates the parameterized suite, so each test runs once for each parameter the macro
// supplies.
LIVROS_ON_BOTH_ENGINES(EmissoesLinhaComando);

} // namespace

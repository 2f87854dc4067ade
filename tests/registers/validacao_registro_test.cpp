/*
 * Checks that building a RegistroIcmsIpi refuses bad parameters and accepts the values at the
 * edges. Each refusal throws ParametrosRecusados, which carries a message and the control it
 * names. Every refusal case starts from the valid parameters of novembro() and applies one change
 * from the recusas table. It then checks that a CLAUSULA_IN row inserted beforehand survives,
 * which shows the refusal comes before any list is written. Other tests read CLAUSULA_IN back
 * through lista() to see how CFOP and category lines become codes, and call mensagemDataInvalida
 * and validaFolhaNoLivro directly.
 */
#include "platform/db/query.h"
#include "registers/registro_fixture.h"
#include "registers/validacao_registro.h"
#include "session/clausula_in.h"

#include <functional>

using livros::ParametrosRegistro;
using livros::RegistroIcmsIpi;

namespace {

// One refusal case: a name for the trace, a change that breaks valid parameters, the expected
// start of the message, and the control the failure must point at.
struct Recusa {
    const char* nome;
    // Gets the parameters from novembro() and breaks one rule; where two dates must move together,
    // it sets both so that only the rule under test fails.
    std::function<void(ParametrosRegistro&)> muda;
    // Compared as a prefix with startsWith, so a message whose tail depends on today's date can be
    // given by its fixed start alone.
    const char* mensagem;
    const char* controle;
};

// Out-of-range and fractional book or folio numbers expect the same message, so both must go to
// one check that requires a whole number up to the limit.
const Recusa recusas[] = {
    {"NoInitialDate", [](ParametrosRegistro& p) { p.inicial = {}; },
     "Data inicial deve ser informada.", "dtedtInicial"},
    {"NoFinalDate", [](ParametrosRegistro& p) { p.final = {}; }, "Data final deve ser informada.",
     "dtedtFinal"},
    {"InvertedPeriod", [](ParametrosRegistro& p) { p.final = p.inicial.addDays(-1); },
     "Data inicial deve ser menor ou igual à data final.", "dtedtInicial"},
    {"InitialBefore2000",
     [](ParametrosRegistro& p) {
         // The start is one day before 01/01/2000, and the end stays one month later, so neither
         // the order rule nor the one-year rule fires; the message repeats the refused date.
         p.inicial = QDate(1999, 12, 31);
         p.final = QDate(2000, 1, 31);
     },
     "Data inicial deve ser de 01/01/2000 em diante: 31/12/1999.", "dtedtInicial"},
    {"FinalPastAYearFromToday",
     [](ParametrosRegistro& p) {
         // The end is one day past a year from today, and the start is a month earlier so the
         // period stays short and in order; only the prefix is checked because the limit date in
         // the message changes every day.
         p.final = QDate::currentDate().addYears(1).addDays(1);
         p.inicial = p.final.addMonths(-1);
     },
     "Data final deve ser até ", "dtedtFinal"},
    {"PeriodOfAYearAndADay",
     [](ParametrosRegistro& p) {
         // Counting both ends, 01/01/2025 to 01/01/2026 covers 366 days, one too many;
         // PeriodsAtTheirLimitsAreAccepted accepts 02/01/2025 to 01/01/2026.
         p.inicial = QDate(2025, 1, 1);
         p.final = QDate(2026, 1, 1);
     },
     "O período deve ter no máximo um ano: 01/01/2025 a 01/01/2026.", "dtedtFinal"},
    {"NoBook", [](ParametrosRegistro& p) { p.numeroLivro.reset(); },
     "Número do livro deve ser informado.", "NumLivro"},
    {"BookZero", [](ParametrosRegistro& p) { p.numeroLivro = 0; },
     "Número do Livro deve ser maior que 0.", "NumLivro"},
    {"BookPastTheLast", [](ParametrosRegistro& p) { p.numeroLivro = 10000; },
     "Número do livro deve ser um número inteiro até 9.999.", "NumLivro"},
    {"BookNotWhole", [](ParametrosRegistro& p) { p.numeroLivro = 1.5; },
     "Número do livro deve ser um número inteiro até 9.999.", "NumLivro"},
    {"NoFolio", [](ParametrosRegistro& p) { p.numeroFolha.reset(); },
     "Número da folha deve ser informado.", "NumFolha"},
    {"FolioOne", [](ParametrosRegistro& p) { p.numeroFolha = 1; },
     "Número da folha deve ser maior que 1.", "NumFolha"},
    {"FolioPastTheLast", [](ParametrosRegistro& p) { p.numeroFolha = 100000; },
     "Número da folha deve ser um número inteiro até 99.999.", "NumFolha"},
    {"FolioNotWhole", [](ParametrosRegistro& p) { p.numeroFolha = 2.5; },
     "Número da folha deve ser um número inteiro até 99.999.", "NumFolha"},
    {"NoCompany", [](ParametrosRegistro& p) { p.grupo.reset(); }, "Empresa não cadastrada.",
     "Lkcb_Empresa"},
    {"CompanyTheUserMayNotSee",
     [](ParametrosRegistro& p) {
         // The group must exist here, since the case dereferences it; it is refused with the same
         // message as a missing group.
         p.grupo->codigo_empresa = 5;
         p.grupo->empresas_agrupadas = QStringLiteral("5");
     },
     "Empresa não cadastrada.", "Lkcb_Empresa"},
};

// Parameterised fixture: it adds a reader for the CLAUSULA_IN rows on top of
// support::RegistroTest, which supplies novembro().
class Validacao : public support::RegistroTest {
protected:
    // The IN-list rows of a key, as numbers.
    QList<int> lista(int chave) {
        platform::db::Query query;
        // Sorting by NUMERO makes the result independent of insertion order: lines " 5102 " then
        // "1102" read back as {1102, 5102}.
        query.setSql({"SELECT NUMERO FROM CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY NUMERO"});
        query.setParam(QStringLiteral("CHAVE"), chave);
        QList<int> numeros;
        for (query.open(); !query.eof(); query.next())
            numeros.append(query.field(0).asInteger());
        return numeros;
    }
};

TEST_P(Validacao, EveryRefusalHasItsMessageAndControlAndTouchesNoList) {
    for (const Recusa& recusa : recusas) {
        SCOPED_TRACE(recusa.nome);
        // Key 1 receives the CFOP codes when a register is built, so finding 4711 there afterwards
        // shows that validation refused before the lists were rewritten.
        livros::InsereClausulaIn(1, 4711);
        ParametrosRegistro p = novembro();
        recusa.muda(p);
        try {
            // Validation runs in the constructor; reaching the next line means the broken
            // parameters were accepted.
            RegistroIcmsIpi registro(p, {});
            ADD_FAILURE() << "accepted";
        } catch (const livros::ParametrosRecusados& r) {
            EXPECT_TRUE(r.falha().mensagem.startsWith(QString::fromUtf8(recusa.mensagem)))
                << r.falha().mensagem.toStdString();
            EXPECT_EQ(r.falha().controle, QString::fromLatin1(recusa.controle));
        }
        // Outside the try, so the list is checked for wrongly accepted cases as well as refused
        // ones.
        EXPECT_TRUE(lista(1).contains(4711));
    }
}

TEST_P(Validacao, OneDayPeriodAndTheFirstAndLastBookAndFolioAreAccepted) {
    ParametrosRegistro p = novembro();
    // The shortest period allowed is one day, with the start equal to the end.
    p.final = p.inicial;
    // 2 is the lowest folio accepted, because FolioOne refuses 1.
    p.numeroFolha = 2;
    EXPECT_NO_THROW(RegistroIcmsIpi(p, {}));
    p.numeroLivro = 9999;
    p.numeroFolha = 99999;
    // validaParametros returns nothing for accepted parameters; 9999 and 99999 are the last values
    // allowed, and one more is refused by BookPastTheLast and FolioPastTheLast.
    EXPECT_FALSE(livros::validaParametros(p));
}

TEST_P(Validacao, PeriodsAtTheirLimitsAreAccepted) {
    // A year from today is the last end date accepted; one day later is refused by
    // FinalPastAYearFromToday.
    const QDate ultima = QDate::currentDate().addYears(1);
    // Each pair sits at one edge: the earliest start, a period of exactly one year counting both
    // ends, and an end on the last allowed day.
    const std::pair<QDate, QDate> periodos[] = {
        {QDate(2000, 1, 1), QDate(2000, 12, 31)},
        {QDate(2025, 1, 2), QDate(2026, 1, 1)},
        {ultima.addDays(-10), ultima},
    };
    // Only the dates change; the book, folio and group stay valid as novembro() sets them.
    for (const auto& [inicial, final] : periodos) {
        ParametrosRegistro p = novembro();
        p.inicial = inicial;
        p.final = final;
        EXPECT_FALSE(livros::validaParametros(p)) << inicial.toString().toStdString();
    }
}

TEST(DataInvalida, EachFieldNamesItselfAndTheValue) {
    using livros::CampoData;
    // The text is repeated as typed and is not parsed, so an impossible date such as 31/02/2026
    // appears unchanged; the month field uses the masculine form "inválido".
    EXPECT_EQ(livros::mensagemDataInvalida(CampoData::Inicial, QStringLiteral("31/02/2026")),
              QStringLiteral("Data inicial inválida: 31/02/2026"));
    EXPECT_EQ(livros::mensagemDataInvalida(CampoData::Final, QStringLiteral("x")),
              QStringLiteral("Data final inválida: x"));
    EXPECT_EQ(livros::mensagemDataInvalida(CampoData::MesApuracao, QStringLiteral("13/2026")),
              QStringLiteral("Mês da apuração inválido: 13/2026"));
}

TEST_P(Validacao, ListsTakeOneCodeALineAndZeroWhenBlank) {
    ParametrosRegistro p = novembro();
    // Each line is trimmed, so " 5102 " becomes 5102; the empty line and the spaces-only line
    // produce no code.
    p.linhasCfop = {QStringLiteral(" 5102 "), QString(), QStringLiteral("   "),
                    QStringLiteral("1102")};
    RegistroIcmsIpi registro(p, {});
    EXPECT_EQ(lista(1), (QList<int>{1102, 5102}));
    // The categories are left blank here, so key 2 holds the single code 0.
    EXPECT_EQ(lista(2), QList<int>{0});
    // Key 9 must read {1, 2, 3} after the build, whatever the CFOP lines hold.
    EXPECT_EQ(lista(9), (QList<int>{1, 2, 3}));
}

TEST_P(Validacao, ACodeThatIsNotAWholeNumberStopsTheRunWithNothingPrinted) {
    ParametrosRegistro p = novembro();
    p.linhasCategorias = {QStringLiteral("1")};
    // "5.102" is not a whole number, but it passes validation and fails only while the lists are
    // being written, so it must raise platform::Error and not ParametrosRecusados.
    p.linhasCfop = {QStringLiteral("5.102")};
    try {
        RegistroIcmsIpi registro(p, {});
        ADD_FAILURE() << "accepted";
    } catch (const livros::ParametrosRecusados&) {
        ADD_FAILURE() << "refused as input";
    } catch (const platform::Error& erro) {
        // The error must quote the offending line so the user can find it.
        EXPECT_TRUE(erro.message().contains(QStringLiteral("5.102")));
    }
    // The categories were rewritten before the CFOP line failed; they stay as written.
    EXPECT_EQ(lista(2), QList<int>{1});
}

TEST(FolhaNoLivro, AFolioPastTheBooksLastIsRefusedUnlessTheBookHasNoLimit) {
    const struct {
        double folha;
        livros::ConfiguracaoFolhas config;
        bool recusada;
    } casos[] = {{500, {500, 2}, false}, {501, {500, 2}, true}, {99999, {0, 2}, false}};
    for (const auto& caso : casos)
        EXPECT_EQ(livros::validaFolhaNoLivro(caso.folha, caso.config).has_value(), caso.recusada)
            << caso.folha << " of " << caso.config.numero_pagina_livro_entrada;
}

// Runs every TEST_P of Validacao once per database engine.
LIVROS_ON_BOTH_ENGINES(Validacao);

} // namespace

/*
 * Builds the fixed fiscal data set the demo database is filled with. demoCadastros gives only the
 * registries: five companies, three of which share one CNPJ and state registration, the term
 * signature settings, and ten participants. demoData adds hand-made November 2026 notes to them,
 * then a few voided number ranges, then synthetic notes for the same month. Amounts are integer
 * cents built from reais. The entrada and saida helpers fill the fields every note shares, with
 * NFe, model 55 and series 1 as defaults.
 */
#include "demo_data.h"

#include "fiscal_numbers.h"
#include "synthetic_data.h"

namespace host {
namespace {

// Multiplying by reais turns whole reais into cents, so 5000 * reais is 500000 cents.
constexpr qint64 reais = 100; // amounts are in cents

// An item whose accounting value equals its ICMS base, with every other amount left at its
// default. For example, tributado(1102, 5000 * reais, 17) gives base and value 500000 cents at
// rate 17.
ItemNota tributado(int cfop, qint64 base, int aliquota) {
    return {.cfop = cfop, .valorContabil = base, .baseIcms = base, .aliquotaIcms = aliquota};
}

// An entry note entered on day dia of November 2026 and issued the day before. With dia 1, the
// issue date falls on 31 October 2026. Callers that need other items or fields pass an empty list
// and overwrite fields after the call.
Nota entrada(int id, int empresa, int participante, int dia, int documento, int categoria,
             QList<ItemNota> itens) {
    Nota nota{.id = id,
              .empresa = empresa,
              .participante = participante,
              .emissao = QDate(2026, 11, dia).addDays(-1),
              .entrada = QDate(2026, 11, dia),
              .especie = QStringLiteral("NFe"),
              .modelo = 55,
              .serie = 1,
              .documento = documento,
              .categoria = categoria};
    nota.itens = std::move(itens);
    return nota;
}

// An exit note sets only its issue date, day dia of November 2026, and leaves the entry date
// unset. Its other defaults match entrada.
Nota saida(int id, int empresa, int participante, int dia, int documento, int categoria,
           QList<ItemNota> itens) {
    Nota nota{.id = id,
              .empresa = empresa,
              .participante = participante,
              .emissao = QDate(2026, 11, dia),
              .especie = QStringLiteral("NFe"),
              .modelo = 55,
              .serie = 1,
              .documento = documento,
              .categoria = categoria};
    nota.itens = std::move(itens);
    return nota;
}

} // namespace

// Companies, settings and participants without any notes; demoData starts from this set and adds
// its notes on top.
FiscalData demoCadastros() {
    FiscalData data;
    // One CNPJ, computed with its check digits, is reused for companies 1 to 3, together with a
    // single state registration. Companies 4 and 5 each get their own.
    const QString grupo = cnpjWithCheckDigits(QStringLiteral("033041260001"));
    const Endereco pantanal = {QStringLiteral("Avenida Afonso Pena"),
                               QStringLiteral("1500"),
                               QStringLiteral("Sala 3"),
                               QStringLiteral("Centro"),
                               QStringLiteral("Campo Grande"),
                               QStringLiteral("79002070")};
    // Companies 1 to 3 also share the same address value. Company 4 has an empty complement in its
    // address.
    data.empresas = {
        {1, QStringLiteral("Frigorífico Pantanal Ltda - Matriz"), grupo,
         QStringLiteral("283456781"), QStringLiteral("MS"), 1, true, pantanal},
        {2, QStringLiteral("Frigorífico Pantanal Ltda - Depósito Fechado"), grupo,
         QStringLiteral("283456781"), QStringLiteral("MS"), 1, true, pantanal},
        {3, QStringLiteral("Frigorífico Pantanal Ltda - Loja de Fábrica"), grupo,
         QStringLiteral("283456781"), QStringLiteral("MS"), 1, true, pantanal},
        {4,
         QStringLiteral("Distribuidora Paulista de Alimentos S.A."),
         cnpjWithCheckDigits(QStringLiteral("475082310001")),
         QStringLiteral("110042490114"),
         QStringLiteral("SP"),
         0,
         true,
         {QStringLiteral("Rua Vergueiro"), QStringLiteral("2045"), QString(),
          QStringLiteral("Vila Mariana"), QStringLiteral("São Paulo"), QStringLiteral("04101000")}},
        {5,
         QStringLiteral("Comercial Bonito Ltda"),
         cnpjWithCheckDigits(QStringLiteral("084562130001")),
         QStringLiteral("283990012"),
         QStringLiteral("MS"),
         0,
         false,
         {QStringLiteral("Rua Coronel Pilad Rebuá"), QStringLiteral("1780"), QString(),
          QStringLiteral("Centro"), QStringLiteral("Bonito"), QStringLiteral("79290000")}},
    };
    // The signatures of the book terms: the accountant and the person in charge of every
    // company, and company 4's own person in charge.
    data.configuracoes = {
        {0, QStringLiteral("CONTADOR_NOME"), QStringLiteral("Marina Okada Ferreira")},
        {0, QStringLiteral("CONTADOR_CRC"), QStringLiteral("MS-012345/O-7")},
        {0, QStringLiteral("RESPONSAVEL_NOME"), QStringLiteral("Roberto Almeida Sanches")},
        {0, QStringLiteral("RESPONSAVEL_CARGO"), QStringLiteral("Sócio-administrador")},
        {4, QStringLiteral("RESPONSAVEL_NOME"), QStringLiteral("Helena Prado Vasconcelos")},
        {4, QStringLiteral("RESPONSAVEL_CARGO"), QStringLiteral("Diretora")},
    };
    // Shorthand for participant CNPJs: it takes a twelve-digit base as Latin-1 text and appends
    // the check digits.
    const auto cnpj = [](const char* base) {
        return cnpjWithCheckDigits(QString::fromLatin1(base));
    };
    // Participants 10 to 19 are the ids the hand-made notes refer to. Two are people with a CPF
    // and ISENTO as their registration. Participant 17 has no CNPJ or registration, and its state
    // is EX.
    data.participantes = {
        {10, QStringLiteral("Agropecuária Campo Grande Ltda"), cnpj("015263980001"),
         QStringLiteral("283112233"), QStringLiteral("MS")},
        {11, QStringLiteral("Indústria de Embalagens Tietê Ltda"), cnpj("612354780001"),
         QStringLiteral("535123456110"), QStringLiteral("SP")},
        {12, QStringLiteral("Metalúrgica Curitibana S.A."), cnpj("769876540001"),
         QStringLiteral("9012345678"), QStringLiteral("PR")},
        {13, QStringLiteral("Comércio de Combustíveis Rota Sul Ltda"), cnpj("047812360002"),
         QStringLiteral("283667788"), QStringLiteral("MS")},
        {14, QStringLiteral("Atacadista Mineiro de Alimentos Ltda"), cnpj("172654390001"),
         QStringLiteral("0623456780011"), QStringLiteral("MG")},
        {15, QStringLiteral("Supermercados Litoral Paulista Ltda"), cnpj("583210470003"),
         QStringLiteral("633451238117"), QStringLiteral("SP")},
        {16, QStringLiteral("João Batista da Silva"),
         cpfWithCheckDigits(QStringLiteral("123456789")), QStringLiteral("ISENTO"),
         QStringLiteral("MS")},
        {17, QStringLiteral("Pampas Beef Trading S.R.L."), QString(), QString(),
         QStringLiteral("EX")},
        {18, QStringLiteral("Transportadora Pantaneira Ltda"), cnpj("234567890001"),
         QStringLiteral("283445566"), QStringLiteral("MS")},
        {19, QStringLiteral("Maria Aparecida Oliveira"),
         cpfWithCheckDigits(QStringLiteral("987654321")), QStringLiteral("ISENTO"),
         QStringLiteral("SP")},
    };
    return data;
}

// The hand-made notes use companies 1 to 4 and participants 10 to 19 from demoCadastros. Entries
// are numbered from 1001 and exits from 2001.
FiscalData demoData() {
    FiscalData data = demoCadastros();

    // Entries of the group: every case the entry register prints.
    Nota comIpi = entrada(1001, 1, 11, 3, 4512, 2, {});
    // Accounting value 11000 is the ICMS base 10000 plus 1000 under outras. The same sum holds for
    // every hand-made item that sets outrasIcms, for example 4000 plus 472 giving 4472 in st.
    comIpi.itens = {{.cfop = 2101,
                     .valorContabil = 11000 * reais,
                     .baseIcms = 10000 * reais,
                     .aliquotaIcms = 12,
                     .outrasIcms = 1000 * reais,
                     .baseIpi = 10000 * reais,
                     .aliquotaIpi = 10}};
    // Two items with the same CFOP, 1102, but different rates, 17 and 7.
    Nota duasAliquotas =
        entrada(1002, 1, 10, 4, 880, 1,
                {tributado(1102, 5000 * reais, 17), tributado(1102, 3000 * reais, 7)});
    // These two notes differ from the plain ones only in situacao, set to C and G, and the first
    // also in observacoes.
    Nota cancelada = entrada(1003, 1, 10, 5, 881, 1, {tributado(1102, 2000 * reais, 17)});
    cancelada.situacao = QStringLiteral("C");
    cancelada.observacoes = QStringLiteral("Nota cancelada pelo emitente");
    Nota denegada = entrada(1004, 1, 14, 6, 15, 1, {tributado(2102, 1500 * reais, 12)});
    denegada.situacao = QStringLiteral("G");
    Nota st = entrada(1005, 1, 15, 9, 3321, 1, {});
    st.itens = {{.cfop = 2403,
                 .valorContabil = 4472 * reais,
                 .baseIcms = 4000 * reais,
                 .aliquotaIcms = 12,
                 .outrasIcms = 472 * reais,
                 .baseIcmsSt = 5600 * reais,
                 .icmsSt = 472 * reais}};
    // Participant 17 is the one with state EX and no CNPJ. The item is taxed at rate 4 under CFOP
    // 3102.
    Nota importacao = entrada(1006, 1, 17, 11, 35, 5, {tributado(3102, 20000 * reais, 4)});
    importacao.observacoes = QStringLiteral("DI 26/1234567-8 de 09/11/2026");
    Nota doisCfops = entrada(1007, 1, 13, 12, 12001, 3, {});
    // An item may leave its ICMS base unset: the 1653 item puts its whole 800 under outras, next
    // to a taxed 1556 item.
    doisCfops.itens = {{.cfop = 1653, .valorContabil = 800 * reais, .outrasIcms = 800 * reais},
                       tributado(1556, 300 * reais, 17)};
    Nota diferencial = entrada(1008, 1, 12, 16, 7788, 3, {});
    diferencial.itens = {{.cfop = 2556,
                          .valorContabil = 1200 * reais,
                          .baseIcms = 1200 * reais,
                          .aliquotaIcms = 12,
                          .icmsDiferencial = 60 * reais}};
    // Entries 1009 and 1010 belong to companies 2 and 3, so the other group members also appear in
    // the entry data.
    Nota deposito = entrada(1009, 2, 10, 18, 902, 2, {tributado(1101, 7000 * reais, 17)});
    Nota loja = entrada(1010, 3, 18, 19, 77, 1, {});
    loja.itens = {{.cfop = 1102, .valorContabil = 950 * reais, .isentasIcms = 950 * reais}};
    // Company 4 has its own CNPJ, outside the one shared by companies 1 to 3, and is taxed at rate
    // 18.
    Nota outraEmpresa = entrada(1011, 4, 11, 20, 5000, 1, {tributado(1102, 2500 * reais, 18)});
    Nota outubro = entrada(1012, 1, 10, 1, 870, 1, {tributado(1102, 400 * reais, 17)});
    // entrada first dates this note 1 November. Both dates are then moved to 30 and 29 October,
    // placing the note before November.
    outubro.entrada = QDate(2026, 10, 30);
    outubro.emissao = QDate(2026, 10, 29);
    data.entradas = {comIpi,    duasAliquotas, cancelada, denegada, st,           importacao,
                     doisCfops, diferencial,   deposito,  loja,     outraEmpresa, outubro};

    // Exits of the group.
    Nota interestadual = saida(2001, 1, 15, 5, 99, 1, {});
    interestadual.itens = {{.cfop = 6102,
                            .valorContabil = 3150 * reais,
                            .baseIcms = 3000 * reais,
                            .aliquotaIcms = 12,
                            .outrasIcms = 150 * reais,
                            .baseIpi = 3000 * reais,
                            .aliquotaIpi = 5}};
    // Issued on day 5, the same day as exit 2001, so two exits fall on one day.
    Nota mesmoDia = saida(2002, 1, 10, 5, 100, 1, {tributado(5102, 2000 * reais, 17)});
    Nota fundersul = saida(2003, 1, 10, 6, 101, 1, {});
    fundersul.itens = {{.cfop = 5101,
                        .valorContabil = 8000 * reais,
                        .baseIcms = 8000 * reais,
                        .aliquotaIcms = 12,
                        .fundersul = 1250}};
    fundersul.observacoes = QStringLiteral("Venda de bovinos para abate");
    Nota canceladaSaida = saida(2004, 1, 10, 9, 102, 1, {tributado(5102, 1000 * reais, 17)});
    canceladaSaida.situacao = QStringLiteral("C");
    Nota substituto = saida(2005, 1, 10, 10, 103, 1, {});
    // Base 1000 plus 68 under outras gives 1068. The same 68 is set as icmsSt.
    substituto.itens = {{.cfop = 5403,
                         .valorContabil = 1068 * reais,
                         .baseIcms = 1000 * reais,
                         .aliquotaIcms = 17,
                         .outrasIcms = 68 * reais,
                         .baseIcmsSt = 1400 * reais,
                         .icmsSt = 68 * reais}};
    // Two CFOPs in one exit: a taxed 5102 item and a 5405 item whose whole value is under outras.
    Nota doisCfopsSaida = saida(2006, 1, 18, 12, 104, 1, {});
    doisCfopsSaida.itens = {
        tributado(5102, 500 * reais, 17),
        {.cfop = 5405, .valorContabil = 300 * reais, .outrasIcms = 300 * reais}};
    Nota remessa = saida(2007, 1, 18, 13, 105, 3, {});
    remessa.itens = {{.cfop = 5949, .valorContabil = 700 * reais, .outrasIcms = 700 * reais}};
    remessa.isentaValorContabil = 1;
    remessa.observacoes = QStringLiteral("Remessa para conserto");
    Nota devolucao = saida(2008, 1, 10, 16, 106, 4, {tributado(5202, 1000 * reais, 17)});
    // The reference carries 880, the document number of entry 1002, and the same CFOP 5202 as this
    // note's item.
    devolucao.referencias = {{5202, 880, QStringLiteral("1")}};
    Nota cupom = saida(2009, 1, 16, 16, 5001, 2, {tributado(5102, 150 * reais, 17)});
    // Overrides the NFe and model 55 defaults that saida sets, with NFC, model 65 and cupomFiscal
    // set to 1.
    cupom.especie = QStringLiteral("NFC");
    cupom.modelo = 65;
    cupom.cupomFiscal = 1;
    Nota exportacao = saida(2010, 1, 17, 20, 107, 5, {});
    // The export item under 7101 puts its whole 15000 under isentas, with no ICMS base.
    exportacao.itens = {
        {.cfop = 7101, .valorContabil = 15000 * reais, .isentasIcms = 15000 * reais}};
    Nota naoContribuinte = saida(2011, 1, 19, 23, 108, 2, {tributado(6108, 400 * reais, 12)});
    // Exits 2012 and 2013 belong to companies 2 and 3, and 2014 to company 4, outside the shared
    // CNPJ.
    Nota depositoSaida = saida(2012, 2, 10, 24, 20, 1, {tributado(5102, 600 * reais, 17)});
    Nota denegadaSaida = saida(2013, 3, 16, 25, 8, 2, {tributado(5102, 300 * reais, 17)});
    denegadaSaida.situacao = QStringLiteral("G");
    Nota outraSaida = saida(2014, 4, 15, 26, 900, 1, {tributado(5102, 1000 * reais, 18)});
    data.saidas = {interestadual,   mesmoDia,      fundersul,     canceladaSaida, substituto,
                   doisCfopsSaida,  remessa,       devolucao,     cupom,          exportacao,
                   naoContribuinte, depositoSaida, denegadaSaida, outraSaida};

    // Voided number ranges: entry series (1) and exit series (5 freight, 7 other).
    const auto dia = [](int d) { return QDateTime(QDate(2026, 11, d), QTime(10, 30)); };
    // The dia helper stamps each range at 10:30 on day d of November 2026. The fourth range leaves
    // its text field empty and sets one more trailing value that the other three leave at its
    // default.
    data.inutilizacoesNfe = {
        {1, 1, dia(10), QStringLiteral("1"), 100, 105, QStringLiteral("150260000123456")},
        {2, 1, dia(20), QStringLiteral("1"), 230, 230, QStringLiteral("150260000123457")},
        {3, 1, dia(21), QStringLiteral("5"), 40, 41, QStringLiteral("150260000123458")},
        {4, 1, dia(22), QStringLiteral("7"), 10, 12, QString(), 3},
    };
    data.inutilizacoesNfce = {
        {1, 1, dia(15), QStringLiteral("1"), 300, 310, QStringLiteral("150260000223344")},
    };

    // Everyday documents around the cases, so the books run over several pages.
    const FiscalData rotina =
        syntheticData(120, 2026, 3000, QDate(2026, 11, 1), QDate(2026, 11, 30));
    // The synthetic notes are appended after the hand-made ones, so each list still begins with
    // the hand-made notes and their fixed ids.
    data.entradas += rotina.entradas;
    data.saidas += rotina.saidas;
    return data;
}

} // namespace host

// Books that are not their establishment's whole book, issued from the command line: a group
// without a company of its establishment that the user may not see, and a register printed
// with a CFOP filter. Each is marked on every page, told before it prints, and takes no folios.
#include "platform/ui/message_recorder.h"
#include "register_windows/janelas_por_livro.h"
#include "registers/emissoes_livro.h"
#include "registers/registro_fixture.h"
#include "support/impressora_teste.h"

#include <QPlainTextEdit>
#include <QSqlQuery>
#include <cmath>

namespace {

using support::ColunaMm;
using support::folhasGravadas;
using support::palavrasEntre;
using support::pontos;

const QString parcialOculta =
    QStringLiteral("Emissão parcial: empresas do estabelecimento não permitidas ao usuário");

class EmissaoParcial : public support::LinhaComandoTest {
protected:
    int linhasDe(const char* tabela) const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Company 3 of the demo group's establishment, which the user then may not work with.
    void permiteEmpresa3(bool permitida) {
        banco->host().exec(permitida ? QStringLiteral("INSERT INTO usuario_empresa (usuario, "
                                                      "codigo_empresa) VALUES ('ADMIN', 3)")
                                     : QStringLiteral("DELETE FROM usuario_empresa WHERE "
                                                      "usuario = 'ADMIN' AND codigo_empresa = 3"));
    }
    // The book's run for November on the group of company 2, continued from the log.
    QStringList continuaLivro(const QString& livro, const QString& arquivo) const {
        if (livro == u"apuracao")
            return {livro,
                    banco->target(),
                    QStringLiteral("--empresa"),
                    QStringLiteral("2"),
                    QStringLiteral("--mes"),
                    QStringLiteral("11/2026"),
                    QStringLiteral("--continuar"),
                    QStringLiteral("--saldo-anterior"),
                    QStringLiteral("3.500,00"),
                    QStringLiteral("--pdf"),
                    arquivo};
        QStringList a = continuacao(arquivo);
        a[0] = livro;
        return a;
    }
};

// The words at the top left of a page, left of the book's name: a partial book's notice.
QString avisoNoTopo(const PdfPage& pagina) {
    QString texto;
    for (const PdfWord& palavra : pagina.words)
        if (palavra.box.bottom() < pontos(7.0) && palavra.box.right() < pontos(62.0))
            texto += (texto.isEmpty() ? QString() : QStringLiteral(" ")) + palavra.text;
    return texto;
}

// Without a company of its establishment, each book (both registers and the assessment) says
// so on every page and before it prints, names no company, is not recorded (nor are the
// assessment's items and the balance it was given) and leaves the folios it printed to the
// next whole book, which then continues from where the log stood.
TEST_P(EmissaoParcial, ABookWithoutACompanyOfItsEstablishmentIsMarkedAndTakesNoFolios) {
    for (const QString& livro :
         {QStringLiteral("entrada"), QStringLiteral("saida"), QStringLiteral("apuracao")}) {
        SCOPED_TRACE(livro.toStdString());
        permiteEmpresa3(false);
        const QString parcial = pasta.filePath(livro + QStringLiteral("-parcial.pdf"));
        const support::Execucao sem = executa(continuaLivro(livro, parcial));
        ASSERT_EQ(sem.codigo, 0) << sem.erros.toStdString();
        EXPECT_TRUE(sem.erros.contains(QStringLiteral("aviso: ") + parcialOculta))
            << sem.erros.toStdString();
        const std::pair<int, int> folhas = folhasGravadas(sem.saida);
        const std::vector<PdfPage> paginas = readPdf(parcial);
        ASSERT_FALSE(paginas.empty());
        for (const PdfPage& pagina : paginas)
            EXPECT_EQ(avisoNoTopo(pagina), parcialOculta);
        EXPECT_EQ(linhasDe("livro_emissao"), 0);
        EXPECT_EQ(linhasDe("livro_apuracao_valor"), 0);

        permiteEmpresa3(true);
        const QString inteiro = pasta.filePath(livro + QStringLiteral(".pdf"));
        const support::Execucao com = executa(continuaLivro(livro, inteiro));
        ASSERT_EQ(com.codigo, 0) << com.erros.toStdString();
        EXPECT_FALSE(com.erros.contains(QStringLiteral("Emissão parcial")));
        EXPECT_EQ(folhasGravadas(com.saida).first, folhas.first);
        EXPECT_EQ(folhas.first, 2);
        for (const PdfPage& pagina : readPdf(inteiro))
            EXPECT_EQ(avisoNoTopo(pagina), QString());
        EXPECT_EQ(linhasDe("livro_emissao"), 1);
        banco->host().exec(QStringLiteral("DELETE FROM livro_apuracao_valor"));
        banco->host().exec(QStringLiteral("DELETE FROM livro_emissao"));
    }
}

// Where a register prints, in mm from the left margin: its CFOP, tax and value columns, and the
// texts of its carried-value bars.
struct ColunasFiltro {
    const char* livro;
    const char* cfop;      // the filter
    const char* outroCfop; // of a document that has both
    ColunaMm colunaCfop;
    ColunaMm tipo;
    ColunaMm contabil;
    QList<ColunaMm> impostos; // base, tax, exempt, other
    const char* aTransportar;
    const char* transporte;
    // The filtered lines of the group's November in the host's tables (n the document, i the
    // line), and those of documents whose value the register counts but prints blank.
    const char* linhasHost;
    const char* valorEmBranco;
};

// A register filtered by CFOP is marked and not recorded, and prints and adds up the same
// lines: a document's lines of other CFOPs are neither listed nor counted, every total of the
// box is the sum of the lines and values the pages show, and the values are those of the
// filtered lines in the host's database.
TEST_P(EmissaoParcial, AFilteredRegisterIsMarkedAndItsTotalsAddTheLinesItPrints) {
    const ColunasFiltro livros[] = {
        {"entrada",
         "1556",
         "1653",
         {92.1, 98.4},
         {98.4, 104.0},
         {73.8, 92.1},
         {{104.0, 121.7}, {127.5, 139.4}, {139.4, 155.6}, {155.6, 172.2}},
         "Valor à Transportar",
         "Valor de Transporte",
         "nota_entrada n JOIN nota_entrada_item i ON i.id_nota_fiscal = n.id_nota_fiscal WHERE "
         "i.cfop = 1556 AND n.codigo_empresa IN (1, 2, 3) AND n.data_saida_entrada BETWEEN "
         "'2026-11-01' AND '2026-11-30'",
         "n.situacao_nfe IN ('C', 'G')"},
        {"saida",
         "5102",
         "5405",
         {85.2, 92.3},
         {92.3, 97.6},
         {68.5, 85.2},
         {{97.6, 114.6}, {120.9, 133.6}, {133.6, 148.7}, {148.7, 163.8}},
         "Valor à Transportar:",
         "Valor de Transporte:",
         "nota_saida n JOIN nota_saida_item i ON i.id_nota_fiscal = n.id_nota_fiscal WHERE "
         "i.cfop = 5102 AND n.codigo_empresa IN (1, 2, 3) AND n.cupom_fiscal = 0 AND "
         "n.data_emissao BETWEEN '2026-11-01' AND '2026-11-30'",
         "1 = 0"},
    };
    for (const ColunasFiltro& l : livros) {
        SCOPED_TRACE(l.livro);
        const QString arquivo =
            pasta.filePath(QString::fromLatin1(l.livro) + QStringLiteral(".pdf"));
        QStringList a =
            argumentos(arquivo, {QStringLiteral("--cfop"), QString::fromLatin1(l.cfop)});
        a[0] = QString::fromLatin1(l.livro);
        const support::Execucao feita = executa(a);
        ASSERT_EQ(feita.codigo, 0) << feita.erros.toStdString();
        const QString marca =
            QStringLiteral("Emissão parcial: CFOP ") + QString::fromLatin1(l.cfop);
        EXPECT_TRUE(feita.erros.contains(QStringLiteral("aviso: ") + marca))
            << feita.erros.toStdString();
        EXPECT_EQ(linhasDe("livro_emissao"), 0);
        const std::vector<PdfPage> paginas = readPdf(arquivo);
        ASSERT_FALSE(paginas.empty());

        const PdfPage* totais = nullptr;
        double contabilImpresso = 0;
        for (const PdfPage& pagina : paginas) {
            EXPECT_EQ(avisoNoTopo(pagina), marca);
            if (pagina.contains(QStringLiteral("Total Notas")))
                totais = &pagina;
            // The CFOP column holds the filter's code alone.
            for (const PdfWord& palavra : pagina.words)
                if (palavra.box.left() >= pontos(l.colunaCfop.de) &&
                    palavra.box.right() <= pontos(l.colunaCfop.ate) && palavra.text.toInt() > 0) {
                    EXPECT_EQ(palavra.text, QString::fromLatin1(l.cfop));
                }
            EXPECT_FALSE(pagina.contains(QString::fromLatin1(l.outroCfop)));
            // The documents' values: not the carried ones nor the totals' under them.
            const auto naLinhaDo = [&pagina](const PdfWord& palavra, const char* texto) {
                const QRectF onde = pagina.find(QString::fromUtf8(texto));
                return !onde.isNull() &&
                       std::abs(palavra.box.center().y() - onde.center().y()) < 1.5;
            };
            for (const PdfWord& palavra : pagina.words)
                if (palavra.box.left() >= pontos(l.contabil.de) &&
                    palavra.box.right() <= pontos(l.contabil.ate) &&
                    !std::isnan(support::valor(palavra.text)) &&
                    !naLinhaDo(palavra, "Total Notas") && !naLinhaDo(palavra, l.aTransportar) &&
                    !naLinhaDo(palavra, l.transporte))
                    contabilImpresso += support::valor(palavra.text);
        }
        ASSERT_NE(totais, nullptr);
        // A column added up over the filtered lines in the host's tables.
        const auto noHost = [this, &l](const char* coluna, const char* condicao) {
            QSqlQuery soma(banco->host().connection());
            EXPECT_TRUE(soma.exec(QStringLiteral("SELECT COALESCE(SUM(i.%1), 0) FROM %2 AND %3")
                                      .arg(QLatin1String(coluna), QString::fromUtf8(l.linhasHost),
                                           QLatin1String(condicao))));
            return soma.next() ? soma.value(0).toDouble() : std::nan("");
        };
        const double icms = totais->find(QStringLiteral("Total Notas")).center().y();
        const QStringList contabil = palavrasEntre(*totais, icms, l.contabil.de, l.contabil.ate);
        ASSERT_EQ(contabil.size(), 1);
        EXPECT_NEAR(support::valor(contabil.first()),
                    contabilImpresso + noHost("valor_contabil", l.valorEmBranco), 0.001);
        EXPECT_NEAR(support::valor(contabil.first()), noHost("valor_contabil", "1 = 1"), 0.001);
        for (const ColunaMm& coluna : l.impostos) {
            SCOPED_TRACE(coluna.de);
            const QStringList total = palavrasEntre(*totais, icms, coluna.de, coluna.ate);
            ASSERT_LE(total.size(), 1);
            const double soma =
                support::somaLinhas(paginas, QStringLiteral("ICMS"), l.tipo, coluna);
            EXPECT_NEAR(total.isEmpty() ? 0.0 : support::valor(total.first()), soma, 0.001);
        }
        const double base = noHost("base_calculo_icms", "1 = 1");
        EXPECT_GT(base, 0);
        EXPECT_NEAR(support::valor(
                        palavrasEntre(*totais, icms, l.impostos[0].de, l.impostos[0].ate).value(0)),
                    base, 0.001);
    }
}

LIVROS_ON_BOTH_ENGINES(EmissaoParcial);

class TextoEmissaoParcial : public support::RegistroTest {};

// The heading names each filter as its IN-list takes it (blank lines skipped, a code once, a 0
// taking every code) and the hidden companies without their codes; a whole book says nothing.
TEST_P(TextoEmissaoParcial, TheHeadingNamesTheFiltersAndNeverTheHiddenCodes) {
    const struct {
        QStringList cfops;
        QStringList categorias;
        const char* uf;
        bool oculta;
        const char* texto;
    } casos[] = {
        {{}, {}, "", false, ""},
        {{QStringLiteral(" 5102 "), QString(), QStringLiteral("1102"), QStringLiteral("5102")},
         {},
         "",
         false,
         "Emissão parcial: CFOP 5102, 1102"},
        {{QStringLiteral("5102"), QStringLiteral("0")}, {QStringLiteral("0")}, "", false, ""},
        {{},
         {QStringLiteral("3"), QStringLiteral("1")},
         "MS",
         false,
         "Emissão parcial: categoria 3, 1; UF MS"},
        {{},
         {},
         "",
         true,
         "Emissão parcial: empresas do estabelecimento não permitidas ao usuário"},
        {{QStringLiteral("1102")},
         {QStringLiteral("1")},
         "SP",
         true,
         "Emissão parcial: CFOP 1102; categoria 1; UF SP; empresas do estabelecimento não "
         "permitidas ao usuário"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        database->host().exec(
            QStringLiteral("DELETE FROM usuario_empresa WHERE codigo_empresa = 3"));
        if (!caso.oculta)
            database->host().exec(QStringLiteral(
                "INSERT INTO usuario_empresa (usuario, codigo_empresa) VALUES ('ADMIN', 3)"));
        livros::ParametrosRegistro p = novembro();
        p.linhasCfop = caso.cfops;
        p.linhasCategorias = caso.categorias;
        p.uf = QString::fromLatin1(caso.uf);
        EXPECT_EQ(livros::RegistroIcmsIpi(p, {}).emissaoParcial(), QString::fromUtf8(caso.texto));
    }
}

LIVROS_ON_BOTH_ENGINES(TextoEmissaoParcial);

class JanelaEmissaoParcial : public support::JanelaRegistroTest {};

// The window says before it prints that a filtered register takes no folios, prints it
// marked, and the log stays as it was.
TEST_P(JanelaEmissaoParcial, TheWindowSaysAFilteredRegisterTakesNoFolios) {
    livros::TF_Relatorio_Saida_icms_ipi janela;
    abre(janela);
    janela.MemoCfop->setPlainText(QStringLiteral("5102\n5405"));
    platform::ui::MessageRecorder mensagens;
    ImpressoraTeste impressora(caminho(QStringLiteral("impresso.pdf")), {});
    janela.B_Imprime->click();
    ASSERT_EQ(impressora.chamadas, 1);
    ASSERT_EQ(mensagens.messages().size(), 1);
    EXPECT_TRUE(mensagens.messages()[0].text.startsWith(
        QStringLiteral("Emissão parcial: CFOP 5102, 5405. Este livro não é o livro completo")))
        << mensagens.messages()[0].text.toStdString();
    EXPECT_TRUE(livros::emissoesLivro(*novembro().grupo).isEmpty());
    for (const PdfPage& pagina : readPdf(impressora.arquivo))
        EXPECT_EQ(avisoNoTopo(pagina), QStringLiteral("Emissão parcial: CFOP 5102, 5405"));
}

LIVROS_ON_BOTH_ENGINES(JanelaEmissaoParcial);

} // namespace

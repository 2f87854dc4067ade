/*
 * Tests the opening and closing terms of a book, both through the library and from the command
 * line. The helpers read a rendered page back as text: they keep the words whose centre falls
 * inside a box measured in mm from the terms' margins, sort them into reading order and join them.
 * The fixture builds the parameters for book 3 of a company's group, writes the terms to a file,
 * commits it and reads the pages back. Tests run SQL on the host database between calls to change
 * the configuration or the issue log. The command-line suite runs the program as a user would and
 * checks the exit code, the messages and the files left in its folder.
 */
#include "registers/anulacao_emissao.h"
#include "registers/emissoes_livro.h"
#include "registers/grupos_empresa.h"
#include "registers/registro_fixture.h"
#include "registers/termos_livro.h"
#include "registers/validacao_registro.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <sys/stat.h>

using livros::Livro;
using livros::ParametrosTermos;
using support::Execucao;

namespace {

// The page position (points) of a height in mm from the terms' top margin.
double altura(double mm) {
    // Adds the 20 mm top margin before converting to points, so 30 mm from the margin is 50 mm
    // from the page's top edge.
    return (20.0 + mm) * pointsPerMm;
}

// The words whose centre lies between two heights and two horizontal positions (mm from the
// terms' margins), line by line, left to right.
QString texto(const PdfPage& pagina, double deMm, double ateMm, double esquerdaMm = 0,
              double direitaMm = 170) {
    std::vector<PdfWord> achadas;
    for (const PdfWord& palavra : pagina.words) {
        const QPointF centro = palavra.box.center();
        // The bounds are inclusive and are tested against the word's centre, so a word that
        // crosses a band's edge counts only if its centre lies inside. The horizontal bounds add
        // the same 20 mm margin.
        if (centro.y() >= altura(deMm) && centro.y() <= altura(ateMm) &&
            centro.x() >= (20.0 + esquerdaMm) * pointsPerMm &&
            centro.x() <= (20.0 + direitaMm) * pointsPerMm)
            achadas.push_back(palavra);
    }
    // Rounding the centre to whole points puts the words of one line together even when their
    // boxes differ by a fraction of a point; the left edge then orders them within the line.
    std::sort(achadas.begin(), achadas.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::pair(qRound(a.box.center().y()), a.box.left()) <
               std::pair(qRound(b.box.center().y()), b.box.left());
    });
    QStringList textos;
    for (const PdfWord& palavra : achadas)
        textos.append(palavra.text);
    // Returns an empty string when no word matched, which is how the tests check that a signature
    // or declaration is blank.
    return textos.join(u' ');
}

// Where the terms write what (mm from the top margin).
QString titulo(const PdfPage& p) {
    return texto(p, 20, 27);
}
QString livro(const PdfPage& p) {
    return texto(p, 30, 35);
}
QString paragrafo(const PdfPage& p) {
    return texto(p, 50, 85);
}
QString responsavel(const PdfPage& p) {
    // Both signatures share one band: the person in charge is read from 0 to 75 mm and the
    // accountant from 95 to 170 mm, so neither band picks up the other's words.
    return texto(p, 211, 221, 0, 75);
}
QString contador(const PdfPage& p) {
    return texto(p, 211, 221, 95, 170);
}

class TermosLivro : public support::RegistroTest {
protected:
    // Book 3 of the group of `empresa`, dated 15/12/2026.
    ParametrosTermos livro3(Livro tipo = Livro::Entrada, int empresa = 1) const {
        ParametrosTermos p;
        p.livro = tipo;
        p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), empresa);
        p.numeroLivro = 3;
        p.data = QDate(2026, 12, 15);
        return p;
    }
    // Every call writes to the same termos.pdf path. The pages are read only after commit, so what
    // is checked is the file the commit left in place.
    std::vector<PdfPage> termos(const ParametrosTermos& p) {
        livros::TermosLivro termos(p);
        const QString arquivo = caminho(QStringLiteral("termos.pdf"));
        platform::report::WholeFile gravado(arquivo);
        termos.gravaPdf(gravado);
        gravado.commit();
        return readPdf(arquivo);
    }
    void executa(const QString& sql) { database->host().exec(sql); }
};

// Both pages carry the same book line, establishment block and place and date. Only the title and
// the paragraph's verb differ: servirá on the opening term, serviu on the closing one.
TEST_P(TermosLivro, OpeningAndClosingTermsNameTheBookFoliosEstablishmentPlaceAndDate) {
    const auto paginas = termos(livro3());
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(titulo(paginas[0]), "TERMO DE ABERTURA");
    EXPECT_EQ(titulo(paginas[1]), "TERMO DE ENCERRAMENTO");
    for (const PdfPage& pagina : paginas) {
        EXPECT_EQ(livro(pagina), "Registro de Entradas - Modelo 1 - Livro nº 003");
        EXPECT_EQ(texto(pagina, 90, 99), "Estabelecimento: Frigorífico Pantanal Ltda - Matriz");
        EXPECT_EQ(texto(pagina, 101, 110), "Endereço: Avenida Afonso Pena, 1500, Sala 3 - Centro");
        EXPECT_EQ(texto(pagina, 112, 117), "Município: Campo Grande - MS");
        EXPECT_EQ(texto(pagina, 119, 124), "CEP: 79002-070");
        EXPECT_EQ(texto(pagina, 126, 131), "Inscrição Estadual: 28.345.678-1");
        EXPECT_EQ(texto(pagina, 133, 138), "CNPJ: 03.304.126/0001-48");
        EXPECT_EQ(texto(pagina, 160, 166), "Campo Grande - MS, 15 de dezembro de 2026.");
    }
    // The paragraph's shared ending, appended after each page's own verb.
    const QString fim = QStringLiteral(
        "para o lançamento das operações próprias do estabelecimento abaixo identificado, como "
        "livro Registro de Entradas, modelo 1, número de ordem 003.");
    EXPECT_EQ(paragrafo(paginas[0]),
              "Contém este livro 500 folhas, numeradas eletronicamente de 2 a 500, e servirá " +
                  fim);
    EXPECT_EQ(paragrafo(paginas[1]),
              "Contém este livro 500 folhas, numeradas eletronicamente de 2 a 500, e serviu " +
                  fim);
}

// Company 4 gets the -A models for both books. Once its incide_ipi is set to 1, its exit book's
// paragraph reads plain model 2, so the model follows that flag.
TEST_P(TermosLivro, ModelFollowsTheBookAndTheCompanysIpiFlag) {
    const struct {
        Livro livro;
        int empresa;
        const char* linha;
    } casos[] = {
        {Livro::Entrada, 1, "Registro de Entradas - Modelo 1 - Livro nº 003"},
        {Livro::Entrada, 4, "Registro de Entradas - Modelo 1-A - Livro nº 003"},
        {Livro::Saida, 2, "Registro de Saídas - Modelo 2 - Livro nº 003"},
        {Livro::Saida, 4, "Registro de Saídas - Modelo 2-A - Livro nº 003"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linha);
        const auto paginas = termos(livro3(caso.livro, caso.empresa));
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(livro(paginas[1]), QString::fromUtf8(caso.linha));
    }
    executa(QStringLiteral("UPDATE empresa SET incide_ipi = 1 WHERE codigo_empresa = 4"));
    EXPECT_TRUE(paragrafo(termos(livro3(Livro::Saida, 4))[0]).contains(u"modelo 2, número"));
}

// configuraFolhas(200, 2) yields 200 folios numbered from 2. An informed p.folhas overrides that
// and prints with the thousands dot (1.000), and still holds when the configured limit is 0. With
// neither a limit nor a count, construction is refused.
TEST_P(TermosLivro, FolioCountComesFromTheConfigurationUnlessInformed) {
    configuraFolhas(200, 2);
    ParametrosTermos p = livro3();
    EXPECT_TRUE(
        paragrafo(termos(p)[0])
            .startsWith(u"Contém este livro 200 folhas, numeradas eletronicamente de 2 a 200,"));
    p.folhas = 1000;
    EXPECT_TRUE(
        paragrafo(termos(p)[0])
            .startsWith(
                u"Contém este livro 1.000 folhas, numeradas eletronicamente de 2 a 1.000,"));
    configuraFolhas(0, 2);
    EXPECT_TRUE(paragrafo(termos(p)[0]).contains(u"2 a 1.000"));
    p.folhas.reset();
    // The constructor itself must throw; reaching ADD_FAILURE means the parameters were accepted.
    try {
        livros::TermosLivro semLimite(p);
        ADD_FAILURE() << "a book without a folio limit needs its folio count";
    } catch (const livros::ParametrosRecusados& recusa) {
        EXPECT_TRUE(recusa.falha().mensagem.contains(u"o número de folhas dos termos deve ser "
                                                     u"informado"));
    }
}

TEST_P(TermosLivro, SignaturesComeFromTheSettingsAGroupsOwnRowFirstAndMayBeBlank) {
    auto paginas = termos(livro3());
    EXPECT_EQ(responsavel(paginas[0]), "Roberto Almeida Sanches Sócio-administrador");
    EXPECT_EQ(contador(paginas[1]), "Marina Okada Ferreira Contador - CRC: MS-012345/O-7");

    // Company 4 has its own person in charge; its accountant is company 0's.
    paginas = termos(livro3(Livro::Entrada, 4));
    EXPECT_EQ(responsavel(paginas[0]), "Helena Prado Vasconcelos Diretora");
    EXPECT_EQ(contador(paginas[0]), "Marina Okada Ferreira Contador - CRC: MS-012345/O-7");

    // A row of any company of the group counts, not only of its lowest code.
    executa(QStringLiteral("INSERT INTO livro_configuracao (codigo_empresa, chave, valor) "
                           "VALUES (3, 'CONTADOR_NOME', 'Otávio Lins'), "
                           "(3, 'CONTADOR_CRC', NULL)"));
    // Company 3's accountant row is used for company 2's exit book. Its NULL CRC leaves nothing
    // after "CRC:", while the person in charge still comes from the earlier rows.
    paginas = termos(livro3(Livro::Saida, 2));
    EXPECT_EQ(contador(paginas[0]), "Otávio Lins Contador - CRC:");
    EXPECT_EQ(responsavel(paginas[0]), "Roberto Almeida Sanches Sócio-administrador");

    // With no configuration rows, the person in charge is blank and the accountant's line keeps
    // only its labels.
    executa(QStringLiteral("DELETE FROM livro_configuracao"));
    paginas = termos(livro3());
    EXPECT_EQ(responsavel(paginas[0]), "");
    EXPECT_EQ(contador(paginas[0]), "Contador - CRC:");

    // Even with the configuration table dropped, both pages are still written, with the same blank
    // signatures.
    executa(QStringLiteral("DROP TABLE livro_configuracao"));
    paginas = termos(livro3());
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(responsavel(paginas[1]), "");
    EXPECT_EQ(contador(paginas[1]), "Contador - CRC:");
}

// The closing term declares, from the log, the folios of its book left unused between issues
// and those of void issues; the opening term does not. Past the room it has, only their counts.
TEST_P(TermosLivro, TheClosingTermDeclaresTheBooksUnusedAndVoidFolios) {
    const ParametrosTermos p = livro3();
    // Records an issue as pending and then marks it done, returning its id so a test can void it.
    // Its page count is ate - de + 1; for example, folios 9 to 12 give 4.
    const auto emite = [&](double livro, double de, double ate) {
        livros::EmissaoLivro e;
        e.cgc = p.grupo->cgc;
        e.ie = p.grupo->ie;
        e.codigo_empresa = p.grupo->codigo_empresa;
        e.inicial = e.final = QDate(2026, 10, 1);
        e.folhas = livros::FaixaFolhas{{livro, de}, {livro, ate}};
        e.paginas = int(ate - de + 1);
        e.destino = QStringLiteral("impressora");
        const qint64 id = livros::registraPendente(e);
        livros::concluiEmissao(id);
        return id;
    };
    const auto ressalvas = [](const PdfPage& pagina) { return texto(pagina, 140, 157); };
    EXPECT_EQ(ressalvas(termos(p)[1]), "");
    // Another book's issues and gaps are not this one's.
    emite(2, 2, 10);
    emite(2, 20, 30);
    emite(3, 2, 5);
    // Book 3 uses folios 2–5, 9–12 and 14–20. That leaves 6–8 and 13 unused, while 9–12, having
    // been voided, are declared as void rather than unused.
    livros::anulaEmissao(emite(3, 9, 12), QStringLiteral("impressora sem tinta"));
    emite(3, 14, 20);
    std::vector<PdfPage> paginas = termos(p);
    EXPECT_EQ(ressalvas(paginas[0]), "");
    EXPECT_EQ(ressalvas(paginas[1]), "Ficaram sem uso as folhas 6 a 8, 13. Pertencem a emissões "
                                     "anuladas as folhas 9 a 12.");
    database->host().exec(QStringLiteral("DELETE FROM livro_emissao"));

    // One-folio gaps from folio 101 on: the list takes 25 + 5 characters a gap, 280 at most.
    for (const int lacunas : {50, 51, 52}) {
        SCOPED_TRACE(lacunas);
        // Clearing the log at the start of each round keeps the previous round's issues from
        // changing the gaps.
        database->host().exec(QStringLiteral("DELETE FROM livro_emissao"));
        // For n gaps, issues n + 1 single folios at 100, 102, …, 100 + 2n, which leaves folios
        // 101, 103, … unused. Fifty and 51 gaps are still listed one by one; 52 switch to a count
        // only.
        for (int i = 0; i <= lacunas; ++i)
            emite(3, 100 + 2 * i, 100 + 2 * i);
        const QString declarada = ressalvas(termos(p)[1]);
        if (lacunas < 52)
            EXPECT_TRUE(declarada.startsWith(QStringLiteral("Ficaram sem uso as folhas 101, 103,")))
                << declarada.toStdString();
        else
            EXPECT_EQ(declarada, "Ficaram sem uso 52 folhas deste livro, como as lista o registro "
                                 "de emissões da biblioteca.");
    }
}

LIVROS_ON_BOTH_ENGINES(TermosLivro);

// The terms from the command line, as a user runs it, on a demo host database.
class TermosLinhaComando : public support::LinhaComandoTest {
protected:
    // The exit book of company 4, book 12, written to the file given. Each test adds to or edits
    // this list.
    QStringList argumentos(const QString& arquivo) const {
        return {QStringLiteral("termos"),    QStringLiteral("saida"), banco->target(),
                QStringLiteral("--empresa"), QStringLiteral("4"),     QStringLiteral("--livro"),
                QStringLiteral("12"),        QStringLiteral("--pdf"), arquivo};
    }
};

// Besides the content, the file's bytes must carry the PDF/A identification marker. The place and
// date come from company 4 and from --data.
TEST_P(TermosLinhaComando, WritesBothTermsAsAPdfAWithTheFoliosAndDateGiven) {
    const QString arquivo = pasta.filePath(QStringLiteral("termos.pdf"));
    const Execucao e = support::executaLinhaComando(
        argumentos(arquivo) << QStringLiteral("--folhas") << QStringLiteral("300")
                            << QStringLiteral("--data") << QStringLiteral("01/02/2027"));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_TRUE(e.saida.contains(arquivo)) << e.saida.toStdString();
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("pdfaid:part"));
    const auto paginas = readPdf(arquivo);
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(livro(paginas[0]), "Registro de Saídas - Modelo 2-A - Livro nº 012");
    EXPECT_TRUE(
        paragrafo(paginas[1])
            .startsWith(
                u"Contém este livro 300 folhas, numeradas eletronicamente de 2 a 300, e serviu"));
    EXPECT_EQ(texto(paginas[1], 160, 166), "São Paulo - SP, 1º de fevereiro de 2027.");
}

// After every refusal, the existing file keeps its previous content and no other file appears in
// the folder.
TEST_P(TermosLinhaComando, RefusesBadInputWithCode2AndTouchesNoFile) {
    const struct {
        QStringList mudancas;
        const char* mensagem;
    } casos[] = {
        {{"--livro", "0"}, "Número do Livro deve ser maior que 0."},
        {{"--livro", ""}, "Número do livro deve ser informado."},
        {{"--folhas", "1"}, "Número de folhas deve ser maior que 1."},
        {{"--empresa", "5"}, "Empresa não cadastrada."},
        {{"--empresa", "999"}, "Empresa não cadastrada."},
        {{"--data", "31/02/2027"}, "--data: Data dos termos inválida: 31/02/2027 (DD/MM/AAAA)"},
        {{"--data", "2027-02-01"}, "--data: Data dos termos inválida: 2027-02-01"},
        {{"--data", "31/12/1999"}, "--data: Data dos termos deve ser de 01/01/2000 em diante"},
        {{"--folhas", "100000"}, "valor inválido para --folhas: \"100000\""},
        {{"--pdf", "  "}, "valor inválido para --pdf: \"  \" (um nome de arquivo)"},
        {{"--livro", "3'; DROP TABLE empresa; --"}, "valor inválido para --livro"},
        {{"saida", "diario"}, "valor inválido para LIVRO: \"diario\" (entrada, saida, apuracao)"},
        {{"--pdf", ""}, "informe o arquivo de saída: --pdf ARQUIVO"},
    };
    const QString existente = pasta.filePath(QStringLiteral("existente.pdf"));
    QFile arquivo(existente);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("conteúdo anterior");
    arquivo.close();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        QStringList a = argumentos(existente);
        // An edit whose second entry is empty removes the option together with its value, or just
        // the word itself. Otherwise it replaces the value after a present option, or a present
        // positional word, or it appends the pair. For example, {"--livro", ""} removes "--livro
        // 12", and {"--data", …} is appended because --data is absent.
        const qsizetype onde = a.indexOf(caso.mudancas[0]);
        if (caso.mudancas[1].isEmpty()) {
            a.remove(onde, caso.mudancas[0].startsWith(u"--") ? 2 : 1);
        } else if (caso.mudancas[0].startsWith(u"--") && onde >= 0) {
            a[onde + 1] = caso.mudancas[1];
        } else if (onde >= 0) {
            a[onde] = caso.mudancas[1];
        } else {
            a << caso.mudancas;
        }
        const Execucao e = support::executaLinhaComando(a);
        EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(caso.mensagem))) << e.erros.toStdString();
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), QByteArray("conteúdo anterior"));
        arquivo.close();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"existente.pdf"});
}

// The existing file is refused without --substituir. The issued register's file, a folder, a FIFO
// and a symbolic link are refused even with it. On SQLite, the database file and its -journal and
// -shm companions are refused too.
TEST_P(TermosLinhaComando, RefusesATargetItMayNotWriteBeforeAnyPageAndReplacesOnlyWithSubstituir) {
    const auto conteudo = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // An issued register: its file is the book's legal copy.
    const QString emitido = pasta.filePath(QStringLiteral("novembro.pdf"));
    // Issues November's register first, so its file is the legal copy of an issue in the log.
    ASSERT_EQ(executa(support::LinhaComandoTest::argumentos(emitido)).codigo, 0);
    const QByteArray copiaLegal = conteudo(emitido);
    const QString existente = pasta.filePath(QStringLiteral("existente.pdf"));
    QFile anterior(existente);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("conteúdo anterior");
    anterior.close();
    const QString fifo = pasta.filePath(QStringLiteral("fila"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = pasta.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(existente, link));
    // On other engines the database rows get empty paths and are skipped by the loop.
    const bool sqlite = GetParam() == support::Engine::Sqlite;
    const struct {
        QString caminho;
        bool substituir;
        const char* mensagem;
    } casos[] = {
        {existente, false, "já existe. Use --substituir para substituí-lo."},
        {emitido, true, "é a cópia da emissão das folhas 2 a"},
        {pasta.path(), true, "não é um arquivo comum, é uma pasta"},
        {fifo, true, "não é um arquivo comum, é uma fila (FIFO)"},
        {link, true, "não é um arquivo comum, é um link simbólico"},
        {sqlite ? banco->target() : QString(), true, "é o banco de dados do sistema"},
        {sqlite ? banco->target() + QStringLiteral("-journal") : QString(), true,
         "é o banco de dados do sistema"},
        {sqlite ? banco->target() + QStringLiteral("-shm") : QString(), true,
         "é o banco de dados do sistema"},
    };
    // The SQLite database's bytes are captured up front and compared once the refusals are done.
    const QByteArray banco0 = sqlite ? conteudo(banco->target()) : QByteArray();
    for (const auto& caso : casos) {
        if (caso.caminho.isEmpty())
            continue;
        SCOPED_TRACE(caso.caminho.toStdString());
        QStringList a = argumentos(caso.caminho);
        if (caso.substituir)
            a << QStringLiteral("--substituir");
        const Execucao e = executa(a);
        EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(caso.caminho)) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(caso.mensagem))) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.isEmpty()) << e.saida.toStdString();
    }
    EXPECT_EQ(conteudo(existente), QByteArray("conteúdo anterior"));
    EXPECT_EQ(conteudo(emitido), copiaLegal);
    if (sqlite) {
        EXPECT_EQ(conteudo(banco->target()), banco0);
        EXPECT_FALSE(QFile::exists(banco->target() + QStringLiteral("-journal")));
    }
    // Asked, an existing file is replaced.
    const Execucao e = executa(argumentos(existente) << QStringLiteral("--substituir"));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_EQ(readPdf(existente).size(), 2u);
    // No temporary file matching the program's pattern is left behind after the replacement.
    EXPECT_EQ(QDir(pasta.path())
                  .entryList({QStringLiteral(".*livros-fiscais*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

LIVROS_ON_BOTH_ENGINES(TermosLinhaComando);

} // namespace

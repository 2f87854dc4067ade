/*
 * Helpers for register tests: the fixtures build the demo month's parameters, write a register to
 * a file in the temporary folder `pasta` and read it back as positioned words, or flatten it into
 * a list of words, rules and boxes for comparison. Command-line helpers start the program as a
 * child process, move a PostgreSQL URL's password into PGPASSWORD, and build argument lists from a
 * fixed baseline. The free functions find words on a PDF page by millimetre columns, parse printed
 * amounts and check a totals box against the sums of its columns. Each `pdf` and `registrosTexto`
 * call reuses one file name, so it overwrites the previous call's file.
 */
#include "registers/registro_fixture.h"

#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "platform/db/display_address.h"
#include "platform/report/report_document.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"
#include "register_windows/janela_registro.h"
#include "registers/grupos_empresa.h"
#include "support/files.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <cmath>

namespace support {

livros::ParametrosRegistro RegistroTest::novembro(livros::Livro livro) const {
    livros::ParametrosRegistro p;
    p.livro = livro;
    p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), 1);
    p.inicial = QDate(2026, 11, 1);
    p.final = QDate(2026, 11, 30);
    p.numeroLivro = 1;
    p.numeroFolha = 2;
    return p;
}

std::vector<PdfPage> RegistroTest::pdf(livros::ProducaoLivro& registro) {
    const QString arquivo = caminho(QStringLiteral("registro.pdf"));
    // readPdf runs only after commit, so it reads the finished file rather than one still being
    // written.
    platform::report::WholeFile gravado(arquivo);
    registro.gravaPdf(gravado);
    gravado.commit();
    return readPdf(arquivo);
}

std::vector<PdfPage> RegistroTest::pdf(const livros::ParametrosRegistro& parametros,
                                       livros::RegistroIcmsIpi::Opcoes opcoes) {
    livros::RegistroIcmsIpi registro(parametros, opcoes);
    return pdf(registro);
}

QStringList RegistroTest::registrosTexto(const livros::ParametrosRegistro& parametros) {
    livros::RegistroIcmsIpi registro(parametros, {});
    const QString arquivo = caminho(QStringLiteral("registro.txt"));
    platform::report::WholeFile gravado(arquivo);
    registro.gravaTexto(gravado);
    gravado.commit();
    // SkipEmptyParts drops the empty piece after the final newline, so the count equals the number
    // of records.
    return QString::fromUtf8(support::contents(arquivo)).split(u'\n', Qt::SkipEmptyParts);
}

QStringList RegistroTest::desenho(const livros::ParametrosRegistro& parametros,
                                  livros::RegistroIcmsIpi::Opcoes opcoes) {
    livros::RegistroIcmsIpi registro(parametros, opcoes);
    const std::vector<PdfPage> paginas = pdf(registro);
    // Two decimals make positions that differ by less than 0.005 compare equal between drawings.
    const auto numero = [](double v) { return QString::number(v, 'f', 2); };
    QStringList desenho;
    for (size_t p = 0; p < paginas.size(); ++p) {
        desenho << QStringLiteral("página %1").arg(p + 1);
        for (const PdfWord& palavra : paginas[p].words)
            desenho << QStringLiteral("%1@%2,%3")
                           .arg(palavra.text, numero(palavra.box.left()),
                                numero(palavra.box.top()));
    }
    platform::report::ReportDocument& documento = registro.documento();
    // restart rewinds the document so the loop below produces its pages again from the first.
    // After each produceNext, page(pageCount()) is the page just produced.
    documento.restart();
    while (documento.produceNext()) {
        desenho << QStringLiteral("traços da página %1").arg(documento.pageCount());
        // Only rules and boxes are recorded here, since the words already come from the PDF; any
        // other item kind is skipped.
        for (const platform::report::PageItem& item : documento.page(documento.pageCount())->items)
            if (const auto* regra = std::get_if<platform::report::LineItem>(&item))
                desenho << QStringLiteral("regra %1,%2 %3,%4 %5")
                               .arg(numero(regra->from.x()), numero(regra->from.y()),
                                    numero(regra->to.x()), numero(regra->to.y()),
                                    numero(regra->width));
            else if (const auto* caixa = std::get_if<platform::report::BoxItem>(&item))
                desenho << QStringLiteral("caixa %1,%2 %3x%4 %5 %6")
                               .arg(numero(caixa->rect.x()), numero(caixa->rect.y()),
                                    numero(caixa->rect.width()), numero(caixa->rect.height()),
                                    caixa->fill.name(), numero(caixa->frameWidth));
    }
    return desenho;
}

::testing::AssertionResult mesmoDesenho(const QStringList& a, const QStringList& b) {
    // Items are compared up to the shorter length first, so the first differing item is reported
    // ahead of a size mismatch. For example, [x, y, z] against [x, y] gives "3 items / 2".
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return ::testing::AssertionFailure()
                   << "item " << i << ": " << a[i].toStdString() << " / " << b[i].toStdString();
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " items / " << b.size();
    return ::testing::AssertionSuccess();
}

void RegistroTest::mudaVisao(const QString& visao, const QString& de, const QString& para) {
    const QString marca = QStringLiteral("-- @view ") + visao + u'\n';
    const QString script = host::schemaScript(QStringLiteral("views.sql"));
    // When the marker is absent, indexOf gives -1 and inicio is one less than the marker's length,
    // which fails the check below. For a 20-character marker, inicio is 19, and 19 < 20.
    const qsizetype inicio = script.indexOf(marca) + marca.size();
    ASSERT_GE(inicio, marca.size()) << visao.toStdString();
    qsizetype fim = script.indexOf(QStringLiteral("-- @view "), inicio);
    // The body runs to the next view marker, or to the end of the script when fim is -1.
    QString corpo = script.mid(inicio, fim < 0 ? -1 : fim - inicio).trimmed();
    // A `de` missing from the body fails here instead of recreating the view unchanged.
    ASSERT_TRUE(corpo.contains(de)) << de.toStdString();
    corpo.replace(de, para);
    host::HostDatabase& banco = database->host();
    // On PostgreSQL the view is qualified with the vorda_fis schema and must be granted to
    // vorda_user again after being recreated. The other engine uses the bare name.
    const QString nome = banco.isPostgresql() ? QStringLiteral("vorda_fis.") + visao : visao;
    // The old view is dropped first because CREATE VIEW fails on a name that already exists.
    banco.exec(QStringLiteral("DROP VIEW %1").arg(nome));
    banco.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(nome, corpo));
    if (banco.isPostgresql())
        banco.exec(QStringLiteral("GRANT SELECT ON %1 TO vorda_user").arg(nome));
}

void RegistroTest::configuraFolhas(const QVariant& n, const QVariant& p) {
    // The two placeholders are bound in order, n then p. The UPDATE has no WHERE clause, so it
    // sets every row of config_vorda.
    database->host().exec(QStringLiteral("UPDATE config_vorda SET numero_pagina_livro_entrada = "
                                         "?, pagina_inicial_livro_entrada = ?"),
                          {n, p});
}

void JanelaRegistroTest::SetUp() {
    RegistroTest::SetUp();
    // Native-format user settings go to the temporary folder, so choices saved by a window never
    // reach another test or the real user.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes.path());
    // Exceptions reaching the application are turned into messages and collected, and TearDown
    // then requires the list to be empty.
    platform::ui::LibraryApplication::instance().setExceptionHandler(
        [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
}

void JanelaRegistroTest::TearDown() {
    // The check runs before the base TearDown and joins every error by newlines, so one failure
    // shows them all.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    RegistroTest::TearDown();
}

void JanelaRegistroTest::mostra(livros::TF_Relatorio_Icms_Ipi& janela) {
    janela.show();
    janela.activateWindow();
    // ASSERT_TRUE returns only from mostra, so after a failed activation abre still goes on to set
    // book and folio.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    janela.dtedtInicial->setDate(QDate(2026, 11, 1));
    janela.dtedtFinal->setDate(QDate(2026, 11, 30));
}

void JanelaRegistroTest::abre(livros::TF_Relatorio_Icms_Ipi& janela) {
    mostra(janela);
    janela.NumLivro->setValue(1);
    janela.NumFolha->setValue(2);
}

void LinhaComandoTest::SetUp() {
    EngineTest::SetUp();
    // A skipped test creates no database and leaves banco null, which TearDown's reset accepts.
    if (IsSkipped())
        return;
    banco =
        std::make_unique<TestHostDatabase>(GetParam(), TestHostDatabase::Content::Demo, m_objetos);
}

namespace {

Execucao executaComAmbiente(const QStringList& argumentos, const std::function<void()>& antes,
                            const QProcessEnvironment& ambiente) {
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    // The modifier runs in the child after the fork and before the program starts, as QProcess
    // does on Unix.
    if (antes)
        processo.setChildProcessModifier(antes);
    processo.start(QStringLiteral(LIVROS_CLI), argumentos);
    // The wait is 120000 ms. On timeout the expectation fails, but the exit code and whatever
    // output was read are still returned.
    EXPECT_TRUE(processo.waitForFinished(120000));
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
}

} // namespace

Execucao executaLinhaComando(const QStringList& argumentos, const std::function<void()>& antes) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QStringList semSenha = argumentos;
    // Only PostgreSQL URLs that carry a password are changed. If several do, the last one's
    // password is what PGPASSWORD holds, since insert overwrites.
    for (QString& argumento : semSenha) {
        if (!platform::db::isPostgresqlUrl(argumento) || !platform::db::hasPassword(argumento))
            continue;
        ambiente.insert(QStringLiteral("PGPASSWORD"), QUrl(argumento).password());
        argumento = platform::db::withoutPassword(argumento);
    }
    return executaComAmbiente(semSenha, antes, ambiente);
}

Execucao executaComoEscrito(const QStringList& argumentos, const std::function<void()>& antes) {
    return executaComAmbiente(argumentos, antes, QProcessEnvironment::systemEnvironment());
}

std::pair<int, int> folhasGravadas(const QString& saida) {
    // Only the first match is used. With no match, the captures are empty and toInt gives 0, so
    // {0, 0} comes back alongside the failure.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("livro 001 folha (\\d+) a livro 001 folha (\\d+)"))
            .match(saida);
    EXPECT_TRUE(m.hasMatch()) << saida.toStdString();
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

QStringList LinhaComandoTest::argumentos(const QString& arquivo,
                                         const QStringList& mudancas) const {
    QStringList a = {QStringLiteral("entrada"),   banco->target(),
                     QStringLiteral("--empresa"), QStringLiteral("2"),
                     QStringLiteral("--inicio"),  QStringLiteral("01/11/2026"),
                     QStringLiteral("--fim"),     QStringLiteral("30/11/2026"),
                     QStringLiteral("--livro"),   QStringLiteral("1"),
                     QStringLiteral("--folha"),   QStringLiteral("2"),
                     QStringLiteral("--pdf"),     arquivo};
    // The changes are read as pairs, and a trailing odd item is ignored. For example, {"--folha",
    // "7", "--uf", "SP"} replaces the value after --folha with 7 and appends --uf SP.
    for (qsizetype i = 0; i + 1 < mudancas.size(); i += 2) {
        const qsizetype onde = a.indexOf(mudancas[i]);
        if (onde >= 0)
            a[onde + 1] = mudancas[i + 1];
        else
            a << mudancas[i] << mudancas[i + 1];
    }
    return a;
}

QStringList LinhaComandoTest::continuacao(const QString& arquivo,
                                          const QStringList& mudancas) const {
    QStringList a = argumentos(arquivo, mudancas);
    // The four removed items are --livro, its value, --folha and its value. This relies on --folha
    // following --livro directly, which replacing values in place keeps true.
    a.remove(a.indexOf(QStringLiteral("--livro")), 4);
    a << QStringLiteral("--continuar");
    return a;
}

QStringList palavrasEntre(const PdfPage& pagina, double y, double deMm, double ateMm) {
    std::vector<PdfWord> linha;
    for (const PdfWord& palavra : pagina.words)
        if (std::abs(palavra.box.center().y() - y) < 1.5 && palavra.box.left() >= pontos(deMm) &&
            palavra.box.right() <= pontos(ateMm))
            linha.push_back(palavra);
    // Words are sorted by left edge, so the result reads left to right whatever order the PDF
    // lists them in.
    std::sort(linha.begin(), linha.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    QStringList textos;
    for (const PdfWord& palavra : linha)
        textos.append(palavra.text);
    return textos;
}

const PdfPage& paginaCom(const std::vector<PdfPage>& paginas, const QString& texto) {
    for (const PdfPage& p : paginas)
        if (p.contains(texto))
            return p;
    ADD_FAILURE() << texto.toStdString();
    return paginas.front();
}

double valor(const QString& texto) {
    QString t = texto;
    // A leading parenthesis or minus marks a negative amount. Dots are thousands separators and
    // the comma is the decimal point. For example, "(1.234,56)" becomes "1234.56" and then
    // -1234.56, while "abc" gives NaN.
    const bool negativo = t.startsWith(u'(') || t.startsWith(u'-');
    t.remove(u'(').remove(u')').remove(u'-').remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? (negativo ? -v : v) : std::nan("");
}

double somaLinhas(const std::vector<PdfPage>& paginas, const QString& tributo, ColunaMm tipo,
                  ColunaMm coluna) {
    double total = 0;
    for (const PdfPage& p : paginas)
        for (const PdfWord& palavra : p.words)
            if (palavra.text == tributo && palavra.box.left() >= pontos(tipo.de) &&
                palavra.box.right() <= pontos(tipo.ate))
                for (const QString& texto :
                     palavrasEntre(p, palavra.box.center().y(), coluna.de, coluna.ate))
                    if (!std::isnan(valor(texto))) // not the heading row
                        total += valor(texto);
    return total;
}

double totalSubstituicao(const std::vector<PdfPage>& paginas) {
    for (const PdfPage& pagina : paginas)
        for (const PdfWord& palavra : pagina.words)
            if (palavra.text == u"Total" && std::abs(palavra.box.right() - pontos(12.0)) < 1.0) {
                const QStringList total = palavrasEntre(pagina, palavra.box.center().y(), 48, 72);
                return total.size() == 1 ? valor(total.first()) : std::nan("");
            }
    return std::nan("");
}

void confereTotais(const std::vector<PdfPage>& paginas, ColunaMm data, ColunaMm tipo,
                   const QList<ColunaMm>& colunas) {
    const PdfPage* totais = nullptr;
    // The loop keeps overwriting, so the last page showing "Total Notas" is the one checked.
    for (const PdfPage& p : paginas)
        if (p.contains(QStringLiteral("Total Notas")))
            totais = &p;
    ASSERT_NE(totais, nullptr);
    // The box's rows: ICMS on the line of "Total Notas", IPI on the next labelled one.
    const double icms = totais->find(QStringLiteral("Total Notas")).center().y();
    double ipi = -1;
    // The nearest IPI row below the ICMS row is the IPI word with the smallest centre more than 1
    // point below it.
    for (const PdfWord& palavra : totais->words)
        if (palavra.text == u"IPI" && palavra.box.center().y() > icms + 1 &&
            (ipi < 0 || palavra.box.center().y() < ipi))
            ipi = palavra.box.center().y();
    ASSERT_GT(ipi, 0);
    int blocos = 0;
    // A block is counted for each valid dd/MM/yyyy date inside the data column, across every page.
    for (const PdfPage& p : paginas)
        for (const PdfWord& palavra : p.words)
            if (palavra.box.left() >= pontos(data.de) && palavra.box.right() <= pontos(data.ate) &&
                QDate::fromString(palavra.text, QStringLiteral("dd/MM/yyyy")).isValid())
                ++blocos;
    // "Total Notas <number>".
    EXPECT_EQ(valor(totais->lineAt(icms).split(u' ').value(2)), blocos);
    // More than 100 blocks guards against the count matching only because both sides found almost
    // nothing.
    EXPECT_GT(blocos, 100);
    for (const auto& [tributo, y] :
         {std::pair{QStringLiteral("ICMS"), icms}, std::pair{QStringLiteral("IPI"), ipi}})
        for (const ColunaMm& coluna : colunas) {
            SCOPED_TRACE(tributo.toStdString() + " " + std::to_string(coluna.de));
            const QStringList total = palavrasEntre(*totais, y, coluna.de, coluna.ate);
            // Each column of each row must show exactly one amount before it is compared with its
            // sum.
            ASSERT_EQ(total.size(), 1);
            const double soma = somaLinhas(paginas, tributo, tipo, coluna);
            EXPECT_NEAR(valor(total.first()), soma, 0.001);
        }
}

} // namespace support

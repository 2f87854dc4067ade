#pragma once

#include "platform/report/whole_file.h"
#include "registers/parametros_registro.h"
#include "registers/producao_registro.h"
#include "support/library_fixture.h"
#include "support/pdf_words.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace livros {
class TF_Relatorio_Icms_Ipi;
}

namespace support {

// The library bound to a demo host database, with a register's parameters of the demo's month
// and the register written to a PDF read back by word positions.
class RegistroTest : public LibraryTest {
protected:
    // The demo group (company 1), November 2026, book 1, first folio 2, no filters.
    livros::ParametrosRegistro novembro(livros::Livro livro = livros::Livro::Entrada) const;
    // Writes the register to a PDF (the file's options unless told otherwise) and reads it back.
    std::vector<PdfPage> pdf(const livros::ParametrosRegistro& parametros,
                             livros::RegistroIcmsIpi::Opcoes opcoes = {
                                 livros::RegistroIcmsIpi::LinhasImposto::UmaPassagem, false});
    std::vector<PdfPage> pdf(livros::ProducaoLivro& registro);
    // The register's text file (the file's options), one record a line.
    QStringList registrosTexto(const livros::ParametrosRegistro& parametros);
    // Everything the register's pages show, page by page: each word of the PDF with its place
    // (points) and each rule and box the pages draw (mm).
    QStringList desenho(const livros::ParametrosRegistro& parametros,
                        livros::RegistroIcmsIpi::Opcoes opcoes = {
                            livros::RegistroIcmsIpi::LinhasImposto::UmaPassagem, false});
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    // Gives the host's view `visao` its body in the host's schema with `de` replaced by `para`:
    // view rows that a host may give and the demo's tables never do.
    void mudaVisao(const QString& visao, const QString& de, const QString& para);
    // Sets the folio configuration (N, P); null values leave the column empty.
    void configuraFolhas(const QVariant& n, const QVariant& p);

    QTemporaryDir pasta;
};

// A register window under test: errors that reach the application's handler are kept in
// `erros`, not shown in a dialog, and none may be left at the end.
class JanelaRegistroTest : public RegistroTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window shown and active, on the demo's month.
    void mostra(livros::TF_Relatorio_Icms_Ipi& janela);
    // The same with a valid book and folio (1, 2).
    void abre(livros::TF_Relatorio_Icms_Ipi& janela);

    QStringList erros;
    // Where the windows remember the user's choices: nothing from another test.
    QTemporaryDir configuracoes;
};

// What a run of the command line left: its exit code and what it wrote.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;
};
// Runs livros-fiscais with the arguments, as a user runs it: the password of a server's URL
// (the test server's) goes in PGPASSWORD rather than in the arguments, as the program advises.
// `antes`, when given, runs in the child before the program (to set its limits).
Execucao executaLinhaComando(const QStringList& argumentos,
                             const std::function<void()>& antes = {});
// The same with the arguments exactly as given.
Execucao executaComoEscrito(const QStringList& argumentos, const std::function<void()>& antes = {});

// "... (N páginas, livro 001 folha 2 a livro 001 folha 5)": the first and last folio a run of
// the command line wrote.
std::pair<int, int> folhasGravadas(const QString& saida);

// The command line run as a user runs it, on a fresh demo host database of each engine
// (`banco`, with the library's own objects unless told otherwise), with a folder for its files.
class LinhaComandoTest : public EngineTest {
protected:
    explicit LinhaComandoTest(host::LibraryObjects objetos = host::LibraryObjects::Installed)
        : m_objetos(objetos) {}
    void SetUp() override;
    void TearDown() override { banco.reset(); }

    Execucao executa(const QStringList& argumentos) { return executaLinhaComando(argumentos); }
    // The entry register of the demo's month (company 2, book 1, folio 2) into `arquivo`, with
    // the options changed: a pair (option, value) replaces the option's value or adds both.
    QStringList argumentos(const QString& arquivo, const QStringList& mudancas = {}) const;
    // The same as a continuation: --livro and --folha give way to --continuar.
    QStringList continuacao(const QString& arquivo, const QStringList& mudancas = {}) const;

    std::unique_ptr<TestHostDatabase> banco;
    QTemporaryDir pasta;

private:
    host::LibraryObjects m_objetos;
};

// Two drawings (RegistroTest::desenho) alike, or where they first part.
::testing::AssertionResult mesmoDesenho(const QStringList& a, const QStringList& b);

// The page position (points) of a distance in mm from the left or top margin.
inline double pontos(double mm) {
    return (6.35 + mm) * pointsPerMm;
}
// The words of a line (centre within 1.5 points of y: texts of 5 and 6 pt on one row) whose boxes
// lie between two horizontal positions given in mm from the left margin, left to right.
QStringList palavrasEntre(const PdfPage& pagina, double y, double deMm, double ateMm);
// The first page that shows `texto` (a failure, and the first page, when none does).
const PdfPage& paginaCom(const std::vector<PdfPage>& paginas, const QString& texto);
// An amount as printed ("1.234,56", "(12,00)"); NaN when the text is not one.
double valor(const QString& texto);

// A column of a register, in mm from the left margin.
struct ColunaMm {
    double de;
    double ate;
};
// The amounts of `coluna` on the tax lines of one tax ("ICMS", "IPI"): the lines whose word in
// the tax column `tipo` is the tax, added up over every page.
double somaLinhas(const std::vector<PdfPage>& paginas, const QString& tributo, ColunaMm tipo,
                  ColunaMm coluna);
// The substitution statement's total ICMS ST: the first "Total" ending at 12 mm, its amount
// from 48 to 72 mm; NaN when there is none.
double totalSubstituicao(const std::vector<PdfPage>& paginas);
// Every total of the totals box against the sum of its column over the tax lines: base, tax,
// exempt and other, of ICMS and of IPI; and its number of documents against the blocks, each
// dated in the column `data`.
void confereTotais(const std::vector<PdfPage>& paginas, ColunaMm data, ColunaMm tipo,
                   const QList<ColunaMm>& colunas);

} // namespace support

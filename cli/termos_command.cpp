/*
 * Handles the command that writes a book's opening and closing terms to a PDF file. leOpcoes turns
 * the arguments into an Opcoes record and refuses a usage mistake before any database is opened.
 * runTermos then binds the library to the database, user, company and language, and runs emite
 * inside runOnLibrary. emite finds the company's group and checks the destination with
 * verificaDestinoLivro. Only then does it write the PDF through a WholeFile, which it commits
 * after the whole document is written.
 */
#include "termos_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "emissao_command.h"
#include "platform/options/arguments.h"
#include "platform/report/whole_file.h"
#include "registers/destino_livro.h"
#include "registers/grupos_empresa.h"
#include "registers/instalacao_biblioteca.h"
#include "registers/termos_livro.h"

#include <QFileInfo>

namespace {

struct Opcoes {
    livros::Livro livro = livros::Livro::Entrada;
    QString banco;
    QString usuario;
    int empresa = 0;
    std::optional<double> numeroLivro;
    std::optional<double> folhas;
    QDate data;
    QString pdf;
    bool substituir = false;
    int idioma = 1;
};

// Options are read first, then the positional LIVRO and BANCO. When --livro or --folhas is absent,
// numeroLivroOuFolha receives an empty string, so the matching Opcoes field is an optional. Each
// is bounded by its own limit: maiorNumeroLivro for the book, maiorNumeroFolha for the folios.
// --idioma defaults to 1 and must lie in 1..3.
Opcoes leOpcoes(const QStringList& argumentos) {
    platform::options::Arguments a(argumentos);
    Opcoes o;
    o.usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    o.empresa = cli::requiredCompany(a);
    const QString livro = a.value(QStringLiteral("--livro")).value_or(QString());
    const QString folhas = a.value(QStringLiteral("--folhas")).value_or(QString());
    const std::optional<QString> dia = a.value(QStringLiteral("--data"));
    o.pdf = cli::arquivoSaida(a, QStringLiteral("--pdf"));
    o.idioma = int(a.integer(QStringLiteral("--idioma"), 1, 1, 3));
    o.substituir = a.flag(QStringLiteral("--substituir"));
    const QStringList posicionais =
        a.positional({QStringLiteral("LIVRO"), QStringLiteral("BANCO")});
    o.livro = cli::livroDoArgumento(posicionais[0]);
    o.banco = posicionais[1];
    o.numeroLivro =
        cli::numeroLivroOuFolha(QStringLiteral("--livro"), livro, livros::maiorNumeroLivro);
    o.folhas =
        cli::numeroLivroOuFolha(QStringLiteral("--folhas"), folhas, livros::maiorNumeroFolha);
    if (dia)
        o.data = cli::leData(QStringLiteral("--data"), livros::CampoData::Termos, *dia);
    // The missing --pdf check comes last, so a refusal raised while reading LIVRO or the numbers
    // is reported before it.
    if (o.pdf.isEmpty())
        throw platform::options::UsageError(
            QStringLiteral("informe o arquivo de saída: --pdf ARQUIVO"));
    return o;
}

int emite(const Opcoes& o, QTextStream& out) {
    livros::ParametrosTermos p;
    p.livro = o.livro;
    p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), o.empresa);
    p.numeroLivro = o.numeroLivro;
    p.folhas = o.folhas;
    p.data = o.data;
    livros::TermosLivro termos(p);
    // The destination is checked before the WholeFile exists, so a refused destination is handed
    // to recusaDestino before the output file is opened.
    try {
        livros::verificaDestinoLivro(o.pdf, o.substituir, livros::registroEmissoesInstalado());
    } catch (const livros::EmissaoRecusada& recusada) {
        cli::recusaDestino(recusada);
    }
    using platform::report::WholeFile;
    // --substituir selects Replace, otherwise Keep. commit follows gravaPdf, so an exception
    // thrown while writing leaves the commit undone.
    WholeFile arquivo(o.pdf,
                      o.substituir ? WholeFile::Existing::Replace : WholeFile::Existing::Keep);
    termos.gravaPdf(arquivo);
    arquivo.commit();
    // The page count printed is the fixed text "2 páginas", one page for each term, whatever the
    // book.
    out << "arquivo gravado: " << QFileInfo(o.pdf).absoluteFilePath() << " (2 páginas)\n";
    return 0;
}

} // namespace

int runTermos(const QStringList& arguments, QTextStream& out) {
    const Opcoes o = leOpcoes(arguments);
    // The binding stays in scope for the whole runOnLibrary call. The lambda captures o and out by
    // reference, and both outlive that call.
    cli::BoundLibrary biblioteca(o.banco, o.usuario, o.empresa, o.idioma);
    return cli::runOnLibrary(QStringLiteral("a emissão dos termos do livro"),
                             [&] { return emite(o, out); });
}

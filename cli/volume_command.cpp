/*
 * Implements the command that binds a book's issued copies into one volume PDF. leOpcoes reads and
 * checks the options into Opcoes. runVolume binds the library with language fixed at 1 and runs
 * monta under runOnLibrary. monta passes the destination path and the --substituir choice to
 * montaVolume instead of opening a file here, then prints a summary from the VolumeRegistrado it
 * returns. Unlike the terms command, it takes neither --folhas nor --idioma.
 */
#include "volume_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "emissao_command.h"
#include "platform/options/arguments.h"
#include "registers/grupos_empresa.h"
#include "volume/volume_livro.h"

namespace {

struct Opcoes {
    livros::Livro livro = livros::Livro::Entrada;
    QString banco;
    QString usuario;
    int empresa = 0;
    std::optional<double> numeroLivro;
    QDate data;
    QString pdf;
    bool substituir = false;
};

// When --livro is absent, numeroLivroOuFolha receives an empty string, bounded by
// maiorNumeroLivro. The missing --pdf check comes only after LIVRO has been read, so a wrong book
// name is reported first.
Opcoes leOpcoes(const QStringList& argumentos) {
    platform::options::Arguments a(argumentos);
    Opcoes o;
    o.usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    o.empresa = cli::requiredCompany(a);
    o.numeroLivro = cli::numeroLivroOuFolha(QStringLiteral("--livro"),
                                            a.value(QStringLiteral("--livro")).value_or(QString()),
                                            livros::maiorNumeroLivro);
    if (const std::optional<QString> dia = a.value(QStringLiteral("--data")))
        o.data = cli::leData(QStringLiteral("--data"), livros::CampoData::Termos, *dia);
    o.pdf = cli::arquivoSaida(a, QStringLiteral("--pdf"));
    o.substituir = a.flag(QStringLiteral("--substituir"));
    const QStringList posicionais =
        a.positional({QStringLiteral("LIVRO"), QStringLiteral("BANCO")});
    o.livro = cli::livroDoArgumento(posicionais[0]);
    o.banco = posicionais[1];
    if (o.pdf.isEmpty())
        throw platform::options::UsageError(
            QStringLiteral("informe o arquivo do volume: --pdf ARQUIVO"));
    return o;
}

// Two distinct refusals are caught from montaVolume. A destination refusal goes to recusaDestino,
// as in the terms command. A volume refusal is rethrown as InputRefused carrying its own message.
int monta(const Opcoes& o, QTextStream& out) {
    livros::ParametrosVolume p;
    p.livro = o.livro;
    p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), o.empresa);
    p.numeroLivro = o.numeroLivro;
    p.arquivo = o.pdf;
    p.substituir = o.substituir;
    p.data = o.data;
    try {
        const livros::VolumeRegistrado v = livros::montaVolume(p);
        // The count chooses singular or plural: one emission prints "1 emissão", three print "3
        // emissões".
        out << "arquivo gravado: " << v.destino << " (" << v.paginas << " páginas, "
            << v.emissoes.size() << (v.emissoes.size() == 1 ? " emissão" : " emissões")
            << "; volume " << v.id << ", SHA-256 " << v.sha256 << ")\n";
    } catch (const livros::EmissaoRecusada& recusada) {
        cli::recusaDestino(recusada);
    } catch (const livros::VolumeRecusado& recusado) {
        throw platform::options::InputRefused(recusado.message());
    }
    return 0;
}

} // namespace

int runVolume(const QStringList& arguments, QTextStream& out) {
    const Opcoes o = leOpcoes(arguments);
    cli::BoundLibrary biblioteca(o.banco, o.usuario, o.empresa, 1);
    return cli::runOnLibrary(QStringLiteral("a montagem do volume do livro"),
                             [&] { return monta(o, out); });
}

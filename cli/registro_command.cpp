/*
 * Runs the entrada and saida commands. leOpcoes turns the arguments into an Opcoes record and
 * checks what needs no database, including the output files and the --resumos words, so those
 * mistakes fail before any session opens. runRegistro then binds the library and, inside
 * runOnLibrary, parametros converts the options into ParametrosRegistro, checking dates, book and
 * folio numbers, codes and the state against the database. emiteLivro finally builds a
 * RegistroIcmsIpi from those parameters and writes the output.
 */
#include "registro_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "emissao_command.h"
#include "platform/options/arguments.h"
#include "registers/codigos_filtro.h"
#include "registers/grupos_empresa.h"
#include "registers/producao_registro.h"
#include "registers/validacao_registro.h"
#include "session/consultas.h"

namespace {

using livros::ParametrosRegistro;

// Holds the option texts as given: dates, codes and the state stay raw until parametros checks
// them inside the library session.
struct Opcoes {
    QString banco;
    QString usuario;
    int empresa = 0;
    QString inicio;
    QString fim;
    QStringList cfop;
    QStringList categorias;
    QString uf;
    QStringList resumos;
    int idioma = 1;
    cli::OpcoesEmissao emissao;
    bool linhasPorDocumento = false;
};

// An absent option gives an empty list. A given one is split at commas without trimming, so "5102,
// 5405" keeps the leading space in the second code.
QStringList lista(platform::options::Arguments& a, const char* nome) {
    const std::optional<QString> valor = a.value(QString::fromLatin1(nome));
    return valor ? valor->split(u',') : QStringList();
}

Opcoes leOpcoes(const QStringList& argumentos) {
    platform::options::Arguments a(argumentos);
    Opcoes o;
    o.usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    o.empresa = cli::requiredCompany(a);
    o.inicio = a.value(QStringLiteral("--inicio")).value_or(QString());
    o.fim = a.value(QStringLiteral("--fim")).value_or(QString());
    o.cfop = lista(a, "--cfop");
    o.categorias = lista(a, "--categoria");
    o.uf = a.value(QStringLiteral("--uf")).value_or(QString());
    o.resumos = lista(a, "--resumos");
    // --idioma defaults to 1 and must be between 1 and 3.
    o.idioma = int(a.integer(QStringLiteral("--idioma"), 1, 1, 3));
    o.emissao = cli::leOpcoesEmissao(a);
    o.linhasPorDocumento = a.flag(QStringLiteral("--linhas-por-documento"));
    o.banco = a.positional({QStringLiteral("BANCO")}).first();
    // At least one of --pdf and --txt must be given.
    if (o.emissao.pdf.isEmpty() && o.emissao.txt.isEmpty())
        throw platform::options::UsageError(
            QStringLiteral("informe um arquivo de saída: --pdf ARQUIVO ou --txt ARQUIVO"));
    // Each --resumos word must be exactly uf, cfop or st. Matching is case-sensitive, so
    // "--resumos uf,CFOP" is refused at "CFOP".
    for (const QString& resumo : o.resumos)
        if (!QStringList{QStringLiteral("uf"), QStringLiteral("cfop"), QStringLiteral("st")}
                 .contains(resumo))
            throw platform::options::UsageError(
                QStringLiteral("valor inválido para --resumos: \"%1\" (uf, cfop, st)")
                    .arg(platform::options::shown(resumo)));
    return o;
}

// A date as typed in the window's date edit: empty is "not informed".
QDate data(const QString& opcao, livros::CampoData campo, const QString& texto) {
    return texto.isEmpty() ? QDate() : cli::leData(opcao, campo, texto);
}

// A list of codes, each checked as the book takes it; a refusal names the option.
QStringList codigos(const QString& opcao, const QStringList& valores,
                    const std::optional<livros::FalhaValidacao>& falha) {
    // The caller computes the validation result. A failure is reported with the option name
    // prefixed, as in "--cfop: " plus the message; otherwise the codes pass through unchanged.
    if (falha)
        throw platform::options::InputRefused(QStringLiteral("%1: %2").arg(opcao, falha->mensagem));
    return valores;
}

ParametrosRegistro parametros(livros::Livro livro, const Opcoes& o) {
    ParametrosRegistro p;
    p.livro = livro;
    p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), o.empresa);
    p.inicial = data(QStringLiteral("--inicio"), livros::CampoData::Inicial, o.inicio);
    p.final = data(QStringLiteral("--fim"), livros::CampoData::Final, o.fim);
    // The book and folio numbers are each bounded by their own maximum and refused under their own
    // option name.
    p.numeroLivro = cli::numeroLivroOuFolha(QStringLiteral("--livro"), o.emissao.livro,
                                            livros::maiorNumeroLivro);
    p.numeroFolha = cli::numeroLivroOuFolha(QStringLiteral("--folha"), o.emissao.folha,
                                            livros::maiorNumeroFolha);
    p.linhasCfop =
        codigos(QStringLiteral("--cfop"), o.cfop, livros::validaCodigosCfop(livro, o.cfop));
    p.linhasCategorias = codigos(QStringLiteral("--categoria"), o.categorias,
                                 livros::validaCodigosCategoria(livro, o.categorias));
    // The state is trimmed and upper-cased before lookup, so " ms " is checked as "MS". An empty
    // value skips the lookup entirely.
    p.uf = o.uf.trimmed().toUpper();
    if (!p.uf.isEmpty() && livros::BuscaValor("estado", "nome", "uf", "", p.uf).isNull())
        throw platform::options::InputRefused(
            QStringLiteral("--uf: UF inválida ou não cadastrada: '%1'.").arg(p.uf));
    p.resumoUf = o.resumos.contains(QStringLiteral("uf"));
    p.resumoCfop = o.resumos.contains(QStringLiteral("cfop"));
    p.resumoSubstituicao = o.resumos.contains(QStringLiteral("st"));
    return p;
}

} // namespace

int runRegistro(livros::Livro livro, const QStringList& arguments, QTextStream& out,
                QTextStream& err) {
    const Opcoes o = leOpcoes(arguments);
    // --txt is refused for Saida before the library is bound, so no session is opened for a
    // request that cannot be met.
    if (livro == livros::Livro::Saida && !o.emissao.txt.isEmpty())
        throw platform::options::UsageError(
            QStringLiteral("o Registro de Saídas não tem arquivo texto: use --pdf ARQUIVO"));
    const cli::BoundLibrary biblioteca(o.banco, o.usuario, o.empresa, o.idioma);
    using livros::RegistroIcmsIpi;
    // --linhas-por-documento selects per-document tax lines instead of a single pass; the second
    // field is always false for these commands.
    const RegistroIcmsIpi::Opcoes opcoes{o.linhasPorDocumento
                                             ? RegistroIcmsIpi::LinhasImposto::PorDocumento
                                             : RegistroIcmsIpi::LinhasImposto::UmaPassagem,
                                         false};
    return cli::runOnLibrary(livro == livros::Livro::Entrada
                                 ? QStringLiteral("a emissão do Registro de Entradas")
                                 : QStringLiteral("a emissão do Registro de Saídas"),
                             [&] {
                                 // parametros runs inside runOnLibrary because its checks query
                                 // the database. The factory captures opcoes by value, so every
                                 // register emiteLivro builds uses the same layout.
                                 return cli::emiteLivro(
                                     parametros(livro, o), o.emissao,
                                     [opcoes](const ParametrosRegistro& p) {
                                         return std::make_unique<RegistroIcmsIpi>(p, opcoes);
                                     },
                                     out, err);
                             });
}

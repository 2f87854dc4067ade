/*
 * Implements two commands over a company's group for one assessment month. runApuracao reads and
 * checks every option, builds the assessment's parameters and hands them to the shared
 * book-issuing routine inside runOnLibrary. runAjustes applies at most one inclusion or removal of
 * an adjustment or payment guide, then lists both. In both commands all options and positional
 * values are read before BoundLibrary opens the session, so a malformed argument is refused before
 * the database is touched. The group is looked up only inside the runOnLibrary callback, after the
 * library is bound, where library refusals are translated for the command line.
 */
#include "apuracao_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "emissao_command.h"
#include "platform/options/amount.h"
#include "platform/options/arguments.h"
#include "platform/options/dates.h"
#include "registers/apuracao_guias.h"
#include "registers/apuracao_producao.h"
#include "registers/apuracao_quadros.h"
#include "registers/grupos_empresa.h"
#include "registers/validacao_registro.h"

#include <limits>

namespace {

// An amount typed in an option, in reais as the assessment keeps it: read in exact cents.
double valor(const QString& opcao, const QString& texto) {
    // The text is first parsed into a whole number of cents, with the option's name passed along.
    // Only then does livros::reais turn it into the double the assessment stores, so that double
    // always comes from an exact cent count.
    return livros::reais(platform::options::amountInCents(opcao, texto));
}

// Looks the company up among all the groups gruposEmpresa returns, and the optional may come back
// empty. Each caller decides what that means: runApuracao passes it on as it is, while runAjustes
// goes through grupoPermitido.
std::optional<livros::GrupoEmpresa> grupo(int empresa) {
    return livros::grupoDaEmpresa(livros::gruposEmpresa(), empresa);
}

// Dereferencing *g relies on validaGrupo returning a failure for every group it rejects. That
// failure's message becomes an InputRefused, which runOnLibrary rethrows unchanged.
livros::GrupoEmpresa grupoPermitido(int empresa) {
    const std::optional<livros::GrupoEmpresa> g = grupo(empresa);
    if (std::optional<livros::FalhaValidacao> falha = livros::validaGrupo(g))
        throw platform::options::InputRefused(falha->mensagem);
    return *g;
}

// Prints the month's adjustments as a fixed-width table followed by a count, then the payment
// guides the same way. The heading shows the month as MM/yyyy with the group's cgc and ie.
void listaAjustes(const livros::GrupoEmpresa& grupo, QDate dia, QTextStream& out) {
    const QList<livros::AjusteApuracao> ajustes = livros::ajustesApuracao(grupo, dia);
    out << "Ajustes da apuração de " << dia.toString(QStringLiteral("MM/yyyy")) << " (" << grupo.cgc
        << " / " << grupo.ie << ")\n";
    // With QString::arg, a positive width pads on the left and a negative one on the right. So ID
    // and Valor are right-aligned, Item is left-aligned and the last column has no width.
    const QString formato = QStringLiteral("%1  %2  %3  %4\n");
    out << formato.arg(QStringLiteral("ID"), 8)
               .arg(QStringLiteral("Item"), -4)
               .arg(QStringLiteral("Valor"), 16)
               .arg(QStringLiteral("Descrição"));
    for (const livros::AjusteApuracao& a : ajustes)
        out << formato.arg(a.id, 8)
                   .arg(a.item, -4)
                   .arg(livros::formataValor(livros::centavos(a.valor)), 16)
                   .arg(livros::descricaoComCodigo(a));
    // The singular is used only for exactly one, so an empty month reads "0 ajustes".
    out << ajustes.size() << (ajustes.size() == 1 ? " ajuste\n" : " ajustes\n");
    const QList<livros::GuiaRecolhimento> guias = livros::guiasApuracao(grupo, dia);
    // With no guides nothing more is written, not even a zero count as the adjustments get.
    if (guias.isEmpty())
        return;
    const QString colunas = QStringLiteral("%1  %2  %3  %4  %5\n");
    out << colunas.arg(QStringLiteral("ID"), 8)
               .arg(QStringLiteral("Guia"), -20)
               .arg(QStringLiteral("Vencimento"), -10)
               .arg(QStringLiteral("Valor"), 16)
               .arg(QStringLiteral("Órgão arrecadador"));
    for (const livros::GuiaRecolhimento& g : guias)
        out << colunas.arg(g.id, 8)
                   .arg(g.numero, -20)
                   .arg(livros::dataTexto(g.vencimento), -10)
                   .arg(livros::formataValor(livros::centavos(g.valor)), 16)
                   .arg(g.orgao);
    out << guias.size() << (guias.size() == 1 ? " guia\n" : " guias\n");
}

// --excluir ID or --excluir-guia ID.
std::optional<qint64> identificador(platform::options::Arguments& a, const QString& opcao) {
    const std::optional<QString> texto = a.value(opcao);
    if (!texto)
        return std::nullopt;
    return platform::options::wholeNumber(opcao, *texto, 1, std::numeric_limits<qint64>::max());
}

} // namespace

int runApuracao(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    platform::options::Arguments a(arguments);
    // Without --usuario the session is opened for the demo user.
    const QString usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    const int empresa = cli::requiredCompany(a);
    const std::optional<QString> textoMes = a.required(QStringLiteral("--mes"));
    const std::optional<QString> saldo = a.value(QStringLiteral("--saldo-anterior"));
    const bool substituicao = a.flag(QStringLiteral("--substituicao"));
    // --idioma defaults to 1 within 1..3. It only reaches the LANGUAGE session row written by
    // BoundLibrary.
    const int idioma = int(a.integer(QStringLiteral("--idioma"), 1, 1, 3));
    const cli::OpcoesEmissao emissao = cli::leOpcoesEmissao(a);
    const QString banco = a.positional({QStringLiteral("BANCO")}).first();
    const QDate dia =
        cli::leData(QStringLiteral("--mes"), livros::CampoData::MesApuracao, *textoMes);
    // The assessment book has only a PDF form, so a --txt file is a usage error and a --pdf file
    // is required. Both checks run before the database is opened.
    if (!emissao.txt.isEmpty())
        throw platform::options::UsageError(QStringLiteral(
            "o Registro de Apuração do ICMS não tem arquivo texto: use --pdf ARQUIVO"));
    if (emissao.pdf.isEmpty())
        throw platform::options::UsageError(
            QStringLiteral("informe um arquivo de saída: --pdf ARQUIVO"));
    // The month is the first day that leData parsed, passed through mesApuracao. The balance is
    // set below only when --saldo-anterior is given.
    livros::ParametrosApuracao p{livros::mesApuracao(dia), std::nullopt};
    // An empty --livro or --folha text becomes nullopt, which is what --continuar leaves.
    // Otherwise the text must be a whole number up to the library's maximum.
    p.registro.numeroLivro =
        cli::numeroLivroOuFolha(QStringLiteral("--livro"), emissao.livro, livros::maiorNumeroLivro);
    p.registro.numeroFolha =
        cli::numeroLivroOuFolha(QStringLiteral("--folha"), emissao.folha, livros::maiorNumeroFolha);
    p.registro.resumoSubstituicao = substituicao;
    if (saldo)
        p.saldoAnterior = valor(QStringLiteral("--saldo-anterior"), *saldo);
    const cli::BoundLibrary biblioteca(banco, usuario, empresa, idioma);
    return cli::runOnLibrary(QStringLiteral("a emissão do Registro de Apuração do ICMS"), [&] {
        // The group is looked up here, once the library is bound. Unlike in runAjustes it is not
        // validated at this point and may be empty, but it travels in the register parameters.
        p.registro.grupo = grupo(empresa);
        return cli::emiteLivro(
            p.registro, emissao,
            [&p](const livros::ParametrosRegistro& seguida) {
                livros::ParametrosApuracao a = p;
                a.registro = seguida;
                return std::make_unique<livros::ApuracaoIcms>(a);
            },
            out, err);
    });
}

int runAjustes(const QStringList& arguments, QTextStream& out) {
    platform::options::Arguments a(arguments);
    const QString usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    const int empresa = cli::requiredCompany(a);
    const std::optional<QString> textoMes = a.required(QStringLiteral("--mes"));
    const std::optional<QString> item = a.value(QStringLiteral("--incluir"));
    const std::optional<QString> codigo = a.value(QStringLiteral("--codigo"));
    const std::optional<QString> guia = a.value(QStringLiteral("--guia"));
    const std::optional<qint64> excluir = identificador(a, QStringLiteral("--excluir"));
    const std::optional<qint64> excluirGuia = identificador(a, QStringLiteral("--excluir-guia"));
    // The four actions exclude one another. Counting the present ones allows none, which only
    // lists, or exactly one.
    if (int(item.has_value()) + int(excluir.has_value()) + int(guia.has_value()) +
            int(excluirGuia.has_value()) >
        1)
        throw platform::options::UsageError(
            QStringLiteral("--incluir, --excluir, --guia e --excluir-guia não vão juntos"));
    // --codigo belongs only to an inclusion.
    if (codigo && !item)
        throw platform::options::UsageError(QStringLiteral("--codigo vai com --incluir"));
    // The positional names depend on the action: an inclusion takes BANCO VALOR DESCRIÇÃO, a guide
    // BANCO VENCIMENTO VALOR ÓRGÃO, and otherwise only BANCO is taken. The indexes used below
    // follow these orders, with BANCO always first.
    const QStringList posicionais =
        item ? a.positional(
                   {QStringLiteral("BANCO"), QStringLiteral("VALOR"), QStringLiteral("DESCRIÇÃO")})
        : guia ? a.positional({QStringLiteral("BANCO"), QStringLiteral("VENCIMENTO"),
                               QStringLiteral("VALOR"), QStringLiteral("ÓRGÃO")})
               : a.positional({QStringLiteral("BANCO")});
    const QDate dia =
        cli::leData(QStringLiteral("--mes"), livros::CampoData::MesApuracao, *textoMes);
    livros::AjusteApuracao ajuste;
    if (item) {
        ajuste.item = *item;
        ajuste.valor = valor(QStringLiteral("--incluir"), posicionais.at(1));
        ajuste.descricao = posicionais.at(2);
        ajuste.codigo = codigo.value_or(QString());
    }
    livros::GuiaRecolhimento novaGuia;
    if (guia) {
        novaGuia.numero = *guia;
        // An invalid due date is a usage error that quotes the shown value and the DD/MM/AAAA
        // form.
        novaGuia.vencimento = platform::options::readDay(posicionais.at(1));
        if (!novaGuia.vencimento.isValid())
            throw platform::options::UsageError(
                QStringLiteral("vencimento inválido para --guia: \"%1\" (DD/MM/AAAA)")
                    .arg(platform::options::shown(posicionais.at(1))));
        // The amount comes from a positional value, yet a refusal names --guia, just as the
        // adjustment's amount is reported under --incluir.
        novaGuia.valor = valor(QStringLiteral("--guia"), posicionais.at(2));
        novaGuia.orgao = posicionais.at(3);
    }
    // This command always binds with language 1.
    const cli::BoundLibrary biblioteca(posicionais.first(), usuario, empresa, 1);
    return cli::runOnLibrary(QStringLiteral("os ajustes da apuração"), [&] {
        // The group must exist and pass validaGrupo before anything is changed.
        const livros::GrupoEmpresa g = grupoPermitido(empresa);
        // At most one of the four branches below runs, per the check above. The listing afterwards
        // shows the month after the change.
        if (item)
            livros::incluiAjuste(g, dia, ajuste);
        if (excluir)
            livros::excluiAjuste(g, dia, *excluir);
        if (guia)
            livros::incluiGuia(g, dia, novaGuia);
        if (excluirGuia)
            livros::excluiGuia(g, dia, *excluirGuia);
        listaAjustes(g, dia, out);
        return 0;
    });
}

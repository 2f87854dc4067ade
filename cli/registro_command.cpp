#include "registro_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "platform/options/arguments.h"
#include "registers/emissor_registro.h"
#include "registers/grupos_empresa.h"
#include "registers/validacao_registro.h"
#include "session/consultas.h"

#include <malloc.h>

namespace {

using livros::ParametrosRegistro;

struct Opcoes {
    QString banco;
    QString usuario;
    int empresa = 0;
    QString inicio;
    QString fim;
    QString livro;
    QString folha;
    QStringList cfop;
    QStringList categorias;
    QString uf;
    QStringList resumos;
    QString pdf;
    QString txt;
    int idioma = 1;
    bool continuar = false;
    bool reemitir = false;
    bool substituir = false;
    int espera = 30;
    bool linhasPorDocumento = false;
};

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
    o.livro = a.value(QStringLiteral("--livro")).value_or(QString());
    o.folha = a.value(QStringLiteral("--folha")).value_or(QString());
    o.cfop = lista(a, "--cfop");
    o.categorias = lista(a, "--categoria");
    o.uf = a.value(QStringLiteral("--uf")).value_or(QString());
    o.resumos = lista(a, "--resumos");
    o.pdf = a.value(QStringLiteral("--pdf")).value_or(QString());
    o.txt = a.value(QStringLiteral("--txt")).value_or(QString());
    o.idioma = int(a.integer(QStringLiteral("--idioma"), 1, 1, 3));
    o.continuar = a.flag(QStringLiteral("--continuar"));
    o.reemitir = a.flag(QStringLiteral("--reemitir"));
    o.substituir = a.flag(QStringLiteral("--substituir"));
    o.espera = int(a.integer(QStringLiteral("--espera"), 30, 0, 3600));
    o.linhasPorDocumento = a.flag(QStringLiteral("--linhas-por-documento"));
    o.banco = a.positional({QStringLiteral("BANCO")}).first();
    if (o.continuar && !(o.livro.isEmpty() && o.folha.isEmpty()))
        throw platform::options::UsageError(
            QStringLiteral("--continuar toma o lugar de --livro e --folha"));
    if (o.pdf.isEmpty() == o.txt.isEmpty())
        throw platform::options::UsageError(
            QStringLiteral("informe um arquivo de saída: --pdf ARQUIVO ou --txt ARQUIVO"));
    for (const QString& resumo : o.resumos)
        if (!QStringList{QStringLiteral("uf"), QStringLiteral("cfop"), QStringLiteral("st")}
                 .contains(resumo))
            throw platform::options::UsageError(
                QStringLiteral("valor inválido para --resumos: \"%1\" (uf, cfop, st)")
                    .arg(platform::options::shown(resumo)));
    return o;
}

// A date as typed in the window's date edit: empty is "not informed", anything else must be
// a real date.
QDate data(const QString& texto) {
    if (texto.isEmpty())
        return {};
    const QDate lida = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!lida.isValid())
        throw platform::options::InputRefused(QStringLiteral("Data Inválida"));
    return lida;
}

// A book or folio number as typed: empty is "not informed".
std::optional<double> numero(const QString& opcao, const QString& texto, int maximo) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return double(platform::options::wholeNumber(opcao, texto, 0, maximo));
}

QStringList codigos(const QString& opcao, const QStringList& valores) {
    for (const QString& valor : valores) {
        bool valido = false;
        valor.trimmed().toInt(&valido);
        if (!valido)
            throw platform::options::InputRefused(
                QStringLiteral("%1: '%2' não é um número inteiro válido.")
                    .arg(opcao, platform::options::shown(valor)));
    }
    return valores;
}

ParametrosRegistro parametros(livros::Livro livro, const Opcoes& o) {
    ParametrosRegistro p;
    p.livro = livro;
    p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), o.empresa);
    p.inicial = data(o.inicio);
    p.final = data(o.fim);
    p.numeroLivro = numero(QStringLiteral("--livro"), o.livro, livros::maiorNumeroLivro);
    p.numeroFolha = numero(QStringLiteral("--folha"), o.folha, livros::maiorNumeroFolha);
    p.linhasCfop = codigos(QStringLiteral("--cfop"), o.cfop);
    p.linhasCategorias = codigos(QStringLiteral("--categoria"), o.categorias);
    p.uf = o.uf.trimmed().toUpper();
    if (!p.uf.isEmpty() && livros::BuscaValor("estado", "nome", "uf", "", p.uf).isNull())
        throw platform::options::InputRefused(QStringLiteral("UF inválida ou não cadastrada."));
    p.resumoUf = o.resumos.contains(QStringLiteral("uf"));
    p.resumoCfop = o.resumos.contains(QStringLiteral("cfop"));
    p.resumoSubstituicao = o.resumos.contains(QStringLiteral("st"));
    return p;
}

// Answers the questions from the options: folios or a period issued before are
// refused without --reemitir; notices go to standard error.
class InterlocutorLinhaComando : public livros::InterlocutorEmissao {
public:
    InterlocutorLinhaComando(bool reemitir, QTextStream& err) : m_reemitir(reemitir), m_err(err) {}
    bool reemite(const QString& pergunta) override {
        if (!m_reemitir)
            throw platform::options::InputRefused(
                pergunta + QStringLiteral(" (use --reemitir para emitir novamente)"));
        return true;
    }
    void avisa(const QString& aviso) override { m_err << "aviso: " << aviso << Qt::endl; }

private:
    bool m_reemitir;
    QTextStream& m_err;
};

int emite(livros::Livro livro, const Opcoes& o, QTextStream& out, QTextStream& err) {
    using livros::PedidoEmissao;
    PedidoEmissao pedido;
    pedido.formato = o.pdf.isEmpty() ? PedidoEmissao::Formato::Texto : PedidoEmissao::Formato::Pdf;
    pedido.arquivo = o.pdf.isEmpty() ? o.txt : o.pdf;
    pedido.substituir = o.substituir;
    pedido.espera = std::chrono::seconds(o.espera);
    pedido.continuar = o.continuar;
    pedido.progresso = [&err](int pagina) {
        if (pagina % 100 != 0)
            return;
        err << "página " << pagina << Qt::endl;
        // The PDF writer's page buffers land elsewhere in the heap from page to page: the
        // pages they leave behind go back to the system, so the process keeps its size however
        // long the register.
        malloc_trim(0);
    };
    InterlocutorLinhaComando interlocutor(o.reemitir, err);
    std::optional<livros::ResultadoEmissao> resultado;
    using livros::RegistroIcmsIpi;
    try {
        resultado = livros::EmissorRegistro(interlocutor)
                        .emite(parametros(livro, o), pedido,
                               {o.linhasPorDocumento ? RegistroIcmsIpi::LinhasImposto::PorDocumento
                                                     : RegistroIcmsIpi::LinhasImposto::UmaPassagem,
                                false});
    } catch (const livros::EmissaoRecusada& recusada) {
        if (recusada.motivo() == livros::EmissaoRecusada::Motivo::ArquivoExiste)
            throw platform::options::InputRefused(
                recusada.message() + QStringLiteral(" Use --substituir para substituí-lo."));
        throw platform::options::InputRefused(recusada.message());
    }
    if (!resultado)
        throw platform::Error(QStringLiteral("a emissão foi cancelada"));
    const livros::EmissaoLivro* emissao = &resultado->emissao;
    out << (resultado->semMovimentacao ? "sem movimentação no período; " : "")
        << "arquivo gravado: " << emissao->destino;
    if (emissao->folhas)
        out << " (" << emissao->paginas << (emissao->paginas == 1 ? " página" : " páginas")
            << ", livro " << livros::formataNumeroLivro(emissao->folhas->primeira.livro)
            << " folha " << emissao->folhas->primeira.folha << " a livro "
            << livros::formataNumeroLivro(emissao->folhas->ultima.livro) << " folha "
            << emissao->folhas->ultima.folha << ")";
    out << '\n';
    return 0;
}

} // namespace

int runRegistro(livros::Livro livro, const QStringList& arguments, QTextStream& out,
                QTextStream& err) {
    const Opcoes o = leOpcoes(arguments);
    if (livro == livros::Livro::Saida && !o.txt.isEmpty())
        throw platform::options::UsageError(
            QStringLiteral("o Registro de Saídas não tem arquivo texto: use --pdf ARQUIVO"));
    const cli::BoundLibrary biblioteca(o.banco, o.usuario, o.empresa, o.idioma);
    return cli::runOnLibrary([&] { return emite(livro, o, out, err); });
}

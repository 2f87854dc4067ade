#include "registro_command.h"

#include "arguments.h"
#include "bound_library.h"
#include "demo_data.h"
#include "platform/report/report_document.h"
#include "platform/report/whole_file.h"
#include "registers/emissoes_livro.h"
#include "registers/grupos_empresa.h"
#include "registers/registro_icms_ipi.h"
#include "registers/trava_livro.h"
#include "session/consultas.h"

#include <QFileInfo>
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
    bool linhasPorDocumento = false;
};

QStringList lista(cli::Arguments& a, const char* nome) {
    const std::optional<QString> valor = a.value(QString::fromLatin1(nome));
    return valor ? valor->split(u',') : QStringList();
}

Opcoes leOpcoes(const QStringList& argumentos) {
    cli::Arguments a(argumentos);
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
    o.linhasPorDocumento = a.flag(QStringLiteral("--linhas-por-documento"));
    o.banco = a.positional({QStringLiteral("BANCO")}).first();
    if (o.continuar && !(o.livro.isEmpty() && o.folha.isEmpty()))
        throw cli::UsageError(QStringLiteral("--continuar toma o lugar de --livro e --folha"));
    if (o.pdf.isEmpty() == o.txt.isEmpty())
        throw cli::UsageError(
            QStringLiteral("informe um arquivo de saída: --pdf ARQUIVO ou --txt ARQUIVO"));
    for (const QString& resumo : o.resumos)
        if (!QStringList{QStringLiteral("uf"), QStringLiteral("cfop"), QStringLiteral("st")}
                 .contains(resumo))
            throw cli::UsageError(
                QStringLiteral("valor inválido para --resumos: \"%1\" (uf, cfop, st)").arg(resumo));
    return o;
}

// A date as typed in the window's date edit: empty is "not informed", anything else must be
// a real date.
QDate data(const QString& texto) {
    if (texto.isEmpty())
        return {};
    const QDate lida = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!lida.isValid())
        throw cli::InputRefused(QStringLiteral("Data Inválida"));
    return lida;
}

std::optional<double> numero(const QString& opcao, const QString& texto) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool valido = false;
    const double lido = texto.toDouble(&valido);
    if (!valido)
        throw cli::UsageError(QStringLiteral("valor inválido para %1: \"%2\"").arg(opcao, texto));
    return lido;
}

QStringList codigos(const QString& opcao, const QStringList& valores) {
    for (const QString& valor : valores) {
        bool valido = false;
        valor.trimmed().toInt(&valido);
        if (!valido)
            throw cli::InputRefused(
                QStringLiteral("%1: '%2' não é um número inteiro válido.").arg(opcao, valor));
    }
    return valores;
}

ParametrosRegistro parametros(livros::Livro livro, const Opcoes& o) {
    ParametrosRegistro p;
    p.livro = livro;
    p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), o.empresa);
    p.inicial = data(o.inicio);
    p.final = data(o.fim);
    p.numeroLivro = numero(QStringLiteral("--livro"), o.livro);
    p.numeroFolha = numero(QStringLiteral("--folha"), o.folha);
    p.linhasCfop = codigos(QStringLiteral("--cfop"), o.cfop);
    p.linhasCategorias = codigos(QStringLiteral("--categoria"), o.categorias);
    p.uf = o.uf.trimmed().toUpper();
    if (!p.uf.isEmpty() && livros::BuscaValor("estado", "nome", "uf", "", p.uf).isNull())
        throw cli::InputRefused(QStringLiteral("UF inválida ou não cadastrada."));
    p.resumoUf = o.resumos.contains(QStringLiteral("uf"));
    p.resumoCfop = o.resumos.contains(QStringLiteral("cfop"));
    p.resumoSubstituicao = o.resumos.contains(QStringLiteral("st"));
    return p;
}

// The folios that follow the group's last issue of the book; a book never issued starts at
// book 1, folio 2 (folio 1 is its opening term).
void continua(ParametrosRegistro& p) {
    p.numeroLivro = 1;
    p.numeroFolha = 2;
    if (!p.grupo)
        return;
    if (const std::optional<livros::EmissaoLivro> ultima =
            livros::ultimaEmissao(p.livro, *p.grupo)) {
        const livros::FolhaLivro seguinte =
            livros::continuacao(*ultima, livros::leConfiguracaoFolhas());
        p.numeroLivro = seguinte.livro;
        p.numeroFolha = seguinte.folha;
    }
}

int emite(livros::Livro livro, const Opcoes& o, QTextStream& out, QTextStream& err) {
    ParametrosRegistro p = parametros(livro, o);
    // The group's book is held from the continuation to the record of the issue.
    std::optional<livros::TravaLivro> trava;
    if (p.grupo)
        trava.emplace(livro, *p.grupo, livros::TravaLivro::Espera::Aguarda);
    if (o.continuar)
        continua(p);
    using livros::RegistroIcmsIpi;
    RegistroIcmsIpi registro(p, {o.linhasPorDocumento ? RegistroIcmsIpi::LinhasImposto::PorDocumento
                                                      : RegistroIcmsIpi::LinhasImposto::UmaPassagem,
                                 false});
    const QString arquivo = QFileInfo(o.pdf.isEmpty() ? o.txt : o.pdf).absoluteFilePath();
    livros::EmissaoLivro emissao = registro.emissao();
    platform::report::WholeFile gravado(arquivo);
    if (o.pdf.isEmpty()) {
        registro.gravaTexto(gravado);
    } else {
        const auto recusaEmissaoRepetida = [&](int paginas) {
            if (o.reemitir)
                return;
            if (const std::optional<QString> pergunta = livros::conflitoEmissao(
                    livro, *p.grupo, p.inicial, p.final, registro.folhas(1, paginas)))
                throw cli::InputRefused(*pergunta +
                                        QStringLiteral(" (use --reemitir para emitir novamente)"));
        };
        // Without issued folios from the first one on, only the period can have been issued:
        // that is told before any page is produced.
        if (!livros::emissaoDesde(livro, *p.grupo, registro.folhas(1, 1).primeira))
            recusaEmissaoRepetida(1);
        registro.gravaPdf(gravado, [&err](int pagina) {
            if (pagina % 100 != 0)
                return;
            err << "página " << pagina << Qt::endl;
            // The PDF writer's page buffers land elsewhere in the heap from page to page: the
            // pages they leave behind go back to the system, so the process keeps its size
            // however long the register.
            malloc_trim(0);
        });
        // Every page is written: the folios they take are known before the file takes its
        // place.
        recusaEmissaoRepetida(registro.documento().pageCount());
        emissao = registro.emissao(1, registro.documento().pageCount());
    }
    gravado.commit();
    emissao.destino = arquivo;
    emissao.sha256 = gravado.sha256();
    try {
        livros::registraEmissao(emissao);
    } catch (const platform::Error& erro) {
        throw platform::Error(QStringLiteral("O arquivo %1 foi gravado, mas a emissão não foi "
                                             "registrada: %2")
                                  .arg(arquivo, erro.message()));
    }
    out << (registro.semMovimentacao() ? "sem movimentação no período; " : "")
        << "arquivo gravado: " << arquivo;
    if (emissao.folhas)
        out << " (" << emissao.paginas << (emissao.paginas == 1 ? " página" : " páginas")
            << ", livro " << livros::formataNumeroLivro(emissao.folhas->primeira.livro) << " folha "
            << emissao.folhas->primeira.folha << " a livro "
            << livros::formataNumeroLivro(emissao.folhas->ultima.livro) << " folha "
            << emissao.folhas->ultima.folha << ")";
    out << '\n';
    return 0;
}

} // namespace

int runRegistro(livros::Livro livro, const QStringList& arguments, QTextStream& out,
                QTextStream& err) {
    const Opcoes o = leOpcoes(arguments);
    if (livro == livros::Livro::Saida && !o.txt.isEmpty())
        throw cli::UsageError(
            QStringLiteral("o Registro de Saídas não tem arquivo texto: use --pdf ARQUIVO"));
    const cli::BoundLibrary biblioteca(o.banco, o.usuario, o.empresa, o.idioma);
    return cli::runOnLibrary([&] { return emite(livro, o, out, err); });
}

#include "registro_command.h"

#include "arguments.h"
#include "demo_data.h"
#include "errors/mensagem_banco.h"
#include "host_database.h"
#include "platform/report/report_document.h"
#include "plugin/lifecycle.h"
#include "registers/grupos_empresa.h"
#include "registers/registro_icms_ipi.h"
#include "registers/validacao_registro.h"
#include "session/consultas.h"

#include <QFileInfo>
#include <QUrl>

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
    // Reading an option uses it up: the company is read once, -1 when it is missing.
    o.empresa = int(a.integer(QStringLiteral("--empresa"), -1, 0, 999999999));
    if (o.empresa < 0)
        throw cli::UsageError(QStringLiteral("falta a opção --empresa"));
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
    o.linhasPorDocumento = a.flag(QStringLiteral("--linhas-por-documento"));
    o.banco = a.positional({QStringLiteral("BANCO")}).first();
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

int emite(livros::Livro livro, const Opcoes& o, QTextStream& out, QTextStream& err) {
    const ParametrosRegistro p = parametros(livro, o);
    using livros::RegistroIcmsIpi;
    RegistroIcmsIpi registro(p, {o.linhasPorDocumento ? RegistroIcmsIpi::LinhasImposto::PorDocumento
                                                      : RegistroIcmsIpi::LinhasImposto::UmaPassagem,
                                 false});
    const QString arquivo = o.pdf.isEmpty() ? o.txt : o.pdf;
    if (o.pdf.isEmpty()) {
        registro.gravaTexto(arquivo);
    } else {
        registro.gravaPdf(arquivo, [&err](int pagina) {
            if (pagina % 100 == 0)
                err << "página " << pagina << Qt::endl;
        });
    }
    out << (registro.semMovimentacao() ? "sem movimentação no período; " : "")
        << "arquivo gravado: " << QFileInfo(arquivo).absoluteFilePath();
    if (!o.pdf.isEmpty())
        out << " (" << registro.documento().pageCount() << " páginas)";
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
    host::HostDatabase database(o.banco);
    database.openSession(o.usuario, o.empresa);
    database.writeSessionRows(
        {{QStringLiteral("SERVER NAME"), QUrl(o.banco).toString(QUrl::RemovePassword)},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(o.empresa)},
         {QStringLiteral("LANGUAGE"), QString::number(o.idioma)}});
    livros::startUp();
    livros::dbSync(database.handle());
    struct Encerra {
        ~Encerra() { livros::libExit(); }
    } encerra;
    try {
        return emite(livro, o, out, err);
    } catch (const livros::ParametrosRecusados& recusa) {
        throw cli::InputRefused(recusa.message());
    } catch (const cli::InputRefused&) {
        throw;
    } catch (const cli::UsageError&) {
        throw;
    } catch (const platform::Error& erro) {
        const QString mensagem = livros::mensagemDoBanco(erro.message());
        throw std::runtime_error(
            (mensagem == erro.message() ? mensagem : mensagem + u'\n' + erro.message())
                .toStdString());
    }
}

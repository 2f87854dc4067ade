#include "registro_command.h"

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
#include <stdexcept>

namespace {

using livros::ParametrosRegistro;

const char uso[] =
    "uso: livros-fiscais (entrada | saida) (ARQUIVO | postgresql://URL) --empresa N\n"
    "         --inicio DD/MM/AAAA --fim DD/MM/AAAA --livro N --folha N [--usuario U]\n"
    "         [--cfop C,C...] [--categoria C,C...] [--uf UF] [--resumos uf,cfop,st]\n"
    "         (--pdf ARQUIVO | --txt ARQUIVO) [--idioma 1|2|3] [--linhas-por-documento]\n";

// Input the register cannot take: its message, exit code 2.
struct Recusa : std::invalid_argument {
    explicit Recusa(const QString& mensagem) : std::invalid_argument(mensagem.toStdString()) {}
};

struct Opcoes {
    QString banco;
    QString usuario = host::demoUsuario;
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
    QString idioma = QStringLiteral("1");
    bool linhasPorDocumento = false;
};

Opcoes leOpcoes(const QStringList& argumentos) {
    if (argumentos.isEmpty() || argumentos.first().startsWith(u"--"))
        throw Recusa(QString::fromUtf8(uso));
    Opcoes o;
    o.banco = argumentos.first();
    const QHash<QString, QString*> textos = {
        {QStringLiteral("--usuario"), &o.usuario}, {QStringLiteral("--inicio"), &o.inicio},
        {QStringLiteral("--fim"), &o.fim},         {QStringLiteral("--livro"), &o.livro},
        {QStringLiteral("--folha"), &o.folha},     {QStringLiteral("--uf"), &o.uf},
        {QStringLiteral("--pdf"), &o.pdf},         {QStringLiteral("--txt"), &o.txt},
        {QStringLiteral("--idioma"), &o.idioma}};
    const QHash<QString, QStringList*> listas = {{QStringLiteral("--cfop"), &o.cfop},
                                                 {QStringLiteral("--categoria"), &o.categorias},
                                                 {QStringLiteral("--resumos"), &o.resumos}};
    QString empresa;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& opcao = argumentos.at(i);
        if (opcao == u"--linhas-por-documento") {
            o.linhasPorDocumento = true;
            continue;
        }
        if (!textos.contains(opcao) && !listas.contains(opcao) && opcao != u"--empresa")
            throw Recusa(QStringLiteral("opção desconhecida: %1\n%2").arg(opcao, uso));
        if (i + 1 >= argumentos.size())
            throw Recusa(QStringLiteral("%1: falta o valor").arg(opcao));
        const QString valor = argumentos.at(++i);
        if (opcao == u"--empresa")
            empresa = valor;
        else if (textos.contains(opcao))
            *textos.value(opcao) = valor;
        else
            *listas.value(opcao) = valor.split(u',');
    }
    bool numero = false;
    o.empresa = empresa.toInt(&numero);
    if (!numero)
        throw Recusa(empresa.isEmpty()
                         ? QStringLiteral("--empresa: informe o código da empresa")
                         : QStringLiteral("--empresa: valor inválido '%1'").arg(empresa));
    if (o.pdf.isEmpty() == o.txt.isEmpty())
        throw Recusa(QStringLiteral("informe um arquivo de saída: --pdf ARQUIVO ou --txt ARQUIVO"));
    if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(
            o.idioma))
        throw Recusa(QStringLiteral("--idioma: valor inválido '%1' (1, 2 ou 3)").arg(o.idioma));
    for (const QString& resumo : o.resumos)
        if (!QStringList{QStringLiteral("uf"), QStringLiteral("cfop"), QStringLiteral("st")}
                 .contains(resumo))
            throw Recusa(
                QStringLiteral("--resumos: valor inválido '%1' (uf, cfop, st)").arg(resumo));
    return o;
}

// A date as typed in the window's date edit: empty is "not informed", anything else must be
// a real date.
QDate data(const QString& texto) {
    if (texto.isEmpty())
        return {};
    const QDate lida = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!lida.isValid())
        throw Recusa(QStringLiteral("Data Inválida"));
    return lida;
}

std::optional<double> numero(const QString& opcao, const QString& texto) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool valido = false;
    const double lido = texto.toDouble(&valido);
    if (!valido)
        throw Recusa(QStringLiteral("%1: valor inválido '%2'").arg(opcao, texto));
    return lido;
}

QStringList codigos(const QString& opcao, const QStringList& valores) {
    for (const QString& valor : valores) {
        bool valido = false;
        valor.trimmed().toInt(&valido);
        if (!valido)
            throw Recusa(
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
        throw Recusa(QStringLiteral("UF inválida ou não cadastrada."));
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
    host::HostDatabase database(o.banco);
    database.openSession(o.usuario, o.empresa);
    database.writeSessionRows(
        {{QStringLiteral("SERVER NAME"), QUrl(o.banco).toString(QUrl::RemovePassword)},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(o.empresa)},
         {QStringLiteral("LANGUAGE"), o.idioma}});
    livros::startUp();
    livros::dbSync(database.handle());
    struct Encerra {
        ~Encerra() { livros::libExit(); }
    } encerra;
    try {
        return emite(livro, o, out, err);
    } catch (const livros::ParametrosRecusados& recusa) {
        throw Recusa(recusa.message());
    } catch (const Recusa&) {
        throw;
    } catch (const platform::Error& erro) {
        const QString mensagem = livros::mensagemDoBanco(erro.message());
        throw std::runtime_error(
            (mensagem == erro.message() ? mensagem : mensagem + u'\n' + erro.message())
                .toStdString());
    }
}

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
    QString data;
    QString pdf;
    bool substituir = false;
    int idioma = 1;
};

// A whole number as typed; empty when the option is absent.
std::optional<double> inteiro(platform::options::Arguments& a, const QString& opcao) {
    const std::optional<QString> texto = a.value(opcao);
    if (!texto)
        return std::nullopt;
    bool valido = false;
    const qint64 lido = texto->toLongLong(&valido);
    if (!valido)
        throw platform::options::UsageError(QStringLiteral("valor inválido para %1: \"%2\"")
                                                .arg(opcao, platform::options::shown(*texto)));
    return double(lido);
}

Opcoes leOpcoes(const QStringList& argumentos) {
    platform::options::Arguments a(argumentos);
    Opcoes o;
    o.usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    o.empresa = cli::requiredCompany(a);
    o.numeroLivro = inteiro(a, QStringLiteral("--livro"));
    o.folhas = inteiro(a, QStringLiteral("--folhas"));
    o.data = a.value(QStringLiteral("--data")).value_or(QString());
    o.pdf = a.value(QStringLiteral("--pdf")).value_or(QString());
    o.idioma = int(a.integer(QStringLiteral("--idioma"), 1, 1, 3));
    o.substituir = a.flag(QStringLiteral("--substituir"));
    const QStringList posicionais =
        a.positional({QStringLiteral("LIVRO"), QStringLiteral("BANCO")});
    if (posicionais[0] == u"entrada")
        o.livro = livros::Livro::Entrada;
    else if (posicionais[0] == u"saida")
        o.livro = livros::Livro::Saida;
    else if (posicionais[0] == u"apuracao")
        o.livro = livros::Livro::Apuracao;
    else
        throw platform::options::UsageError(
            QStringLiteral("valor inválido para LIVRO: \"%1\" (entrada, saida, apuracao)")
                .arg(platform::options::shown(posicionais[0])));
    o.banco = posicionais[1];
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
    if (!o.data.isEmpty()) {
        p.data = QDate::fromString(o.data, QStringLiteral("dd/MM/yyyy"));
        if (!p.data.isValid())
            throw platform::options::InputRefused(QStringLiteral("Data Inválida"));
    }
    livros::TermosLivro termos(p);
    try {
        livros::verificaDestinoLivro(o.pdf, o.substituir, livros::registroEmissoesInstalado());
    } catch (const livros::EmissaoRecusada& recusada) {
        cli::recusaDestino(recusada);
    }
    using platform::report::WholeFile;
    WholeFile arquivo(o.pdf,
                      o.substituir ? WholeFile::Existing::Replace : WholeFile::Existing::Keep);
    termos.gravaPdf(arquivo);
    arquivo.commit();
    out << "arquivo gravado: " << QFileInfo(o.pdf).absoluteFilePath() << " (2 páginas)\n";
    return 0;
}

} // namespace

int runTermos(const QStringList& arguments, QTextStream& out) {
    const Opcoes o = leOpcoes(arguments);
    cli::BoundLibrary biblioteca(o.banco, o.usuario, o.empresa, o.idioma);
    return cli::runOnLibrary(QStringLiteral("a emissão dos termos do livro"),
                             [&] { return emite(o, out); });
}

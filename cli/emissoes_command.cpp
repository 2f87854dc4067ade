#include "emissoes_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "platform/options/arguments.h"
#include "registers/apuracao_cadeia.h"
#include "registers/emissoes_livro.h"
#include "registers/grupos_empresa.h"
#include "registers/pendencias_emissao.h"

#include <algorithm>

namespace {

QString folhas(const livros::EmissaoLivro& e) {
    if (!e.folhas)
        return QStringLiteral("(arquivo texto)");
    const auto folha = [](const livros::FolhaLivro& f) {
        return livros::formataNumeroLivro(f.livro) + u'/' + QString::number(qint64(f.folha));
    };
    return folha(e.folhas->primeira) + QStringLiteral(" a ") + folha(e.folhas->ultima);
}

// The assessments among `emissoes` that the group's chain of months leaves to be issued again.
QList<qint64> aReemitir(const livros::GrupoEmpresa& grupo,
                        const QList<livros::EmissaoLivro>& emissoes) {
    QList<qint64> ids;
    if (std::none_of(emissoes.begin(), emissoes.end(), [](const livros::EmissaoLivro& e) {
            return e.livro == livros::Livro::Apuracao;
        }))
        return ids;
    for (const livros::MesEmitido& m : livros::cadeiaApuracao(grupo))
        if (m.reemitir)
            ids << m.emissao.id;
    return ids;
}

void lista(const QList<livros::GrupoEmpresa>& grupos, QTextStream& out) {
    const QString formato = QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8\n");
    out << formato.arg(QStringLiteral("Livro"), -20)
               .arg(QStringLiteral("CNPJ / IE"), -40)
               .arg(QStringLiteral("Período"), -23)
               .arg(QStringLiteral("Folhas"), -19)
               .arg(QStringLiteral("Páginas"), 7)
               .arg(QStringLiteral("Usuário"), -12)
               .arg(QStringLiteral("Emitido em"), -19)
               .arg(QStringLiteral("Destino"));
    int total = 0;
    for (const livros::GrupoEmpresa& grupo : grupos) {
        const QList<livros::EmissaoLivro> emissoes = livros::emissoesLivro(grupo);
        const QList<qint64> reemitir = aReemitir(grupo, emissoes);
        for (const livros::EmissaoLivro& e : emissoes) {
            out << formato.arg(livros::nomeLivro(e.livro), -20)
                       .arg(e.cgc + QStringLiteral(" / ") + e.ie, -40)
                       .arg(e.inicial.toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral(" a ") +
                                e.final.toString(QStringLiteral("dd/MM/yyyy")),
                            -23)
                       .arg(folhas(e), -19)
                       .arg(e.paginas, 7)
                       .arg(e.usuario, -12)
                       .arg(e.emitidoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), -19)
                       .arg(e.sha256.isEmpty() ? e.destino
                                               : e.destino + QStringLiteral(" sha256:") + e.sha256);
            // Not issued yet: what its run is doing, or what the next issue will do with it.
            if (e.pendente)
                out << "    " << livros::textoPendente(e) << '\n';
            if (reemitir.contains(e.id))
                out << "    a emitir de novo: o saldo credor do período anterior não é mais o "
                       "que o mês anterior transporta\n";
            ++total;
        }
    }
    out << total << (total == 1 ? " emissão\n" : " emissões\n");
}

} // namespace

int runEmissoes(const QStringList& arguments, QTextStream& out) {
    platform::options::Arguments a(arguments);
    const QString usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    const int empresa = int(a.integer(QStringLiteral("--empresa"), 0, 1, 999999999));
    const QString banco = a.positional({QStringLiteral("BANCO")}).first();
    const cli::BoundLibrary biblioteca(banco, usuario, empresa ? empresa : host::demoEmpresa, 1);
    return cli::runOnLibrary([&] {
        // Only the groups the user may see: the log of other companies is not theirs to read.
        QList<livros::GrupoEmpresa> grupos = livros::gruposEmpresa();
        if (empresa) {
            const std::optional<livros::GrupoEmpresa> grupo =
                livros::grupoDaEmpresa(grupos, empresa);
            if (!grupo)
                throw platform::options::InputRefused(
                    QStringLiteral("A empresa %1 não existe ou não é permitida ao usuário.")
                        .arg(empresa));
            grupos = {*grupo};
        }
        lista(grupos, out);
        return 0;
    });
}

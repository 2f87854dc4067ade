/*
 * Runs the emissoes command. It reads the options, binds the library to the host database and,
 * inside runOnLibrary, either voids one logged issue (anula) or prints the log as an aligned table
 * (lista). When --empresa is given, the group list is first narrowed to that company's group, and
 * both paths work only on the groups left in it. lista gathers every row before printing anything,
 * so the column widths can come from all cells. It then prints the per-issue notes under each row,
 * then the unused-folio ranges and volume problems collected per book, and ends with a count.
 */
#include "emissoes_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "platform/options/arguments.h"
#include "registers/anulacao_emissao.h"
#include "registers/apuracao_cadeia.h"
#include "registers/emissoes_livro.h"
#include "registers/folhas_sem_uso.h"
#include "registers/grupos_empresa.h"
#include "registers/pendencias_emissao.h"
#include "volume/volume_livro.h"

#include <algorithm>

namespace {

// An issue without recorded folios shows the text-file marker in place of a range; otherwise the
// cell reads first book/folio " a " last book/folio.
QString folhas(const livros::EmissaoLivro& e) {
    if (!e.folhas)
        return QStringLiteral("(arquivo texto)");
    const auto folha = [](const livros::FolhaLivro& f) {
        return livros::formataNumeroLivro(f.livro) + u'/' + QString::number(qint64(f.folha));
    };
    return folha(e.folhas->primeira) + QStringLiteral(" a ") + folha(e.folhas->ultima);
}

// One issue as a line of the list, a cell a column; the last (the destination) is not padded.
QStringList celulas(const livros::EmissaoLivro& e) {
    // There are exactly ten cells, in the order of the titles in lista. linha pads cells by index,
    // so index 5 must stay the page count and the destination must stay last. The SHA-256 is
    // appended to the destination only when one is recorded.
    return {QString::number(e.id),
            livros::nomeLivro(e.livro),
            e.cgc + QStringLiteral(" / ") + e.ie,
            livros::dataTexto(e.inicial) + QStringLiteral(" a ") + livros::dataTexto(e.final),
            folhas(e),
            QString::number(e.paginas),
            livros::situacaoEmissao(e),
            e.usuario,
            e.emitidoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            e.sha256.isEmpty() ? e.destino : e.destino + QStringLiteral(" sha256:") + e.sha256};
}

// The columns as wide as their widest cell, whatever the book's name; the pages to the right.
QString linha(const QStringList& celulas, const QList<qsizetype>& larguras) {
    QStringList alinhadas;
    for (qsizetype i = 0; i < celulas.size(); ++i) {
        // The last cell is written unpadded so no trailing spaces end the line. Index 5, the page
        // count, is right-aligned as a number, and every other cell is left-aligned.
        if (i == celulas.size() - 1)
            alinhadas << celulas[i];
        else if (i == 5)
            alinhadas << celulas[i].rightJustified(larguras[i]);
        else
            alinhadas << celulas[i].leftJustified(larguras[i]);
    }
    // Cells are joined by two spaces. For example, ID "7" in a column two wide becomes "7 " and is
    // followed by the separator.
    return alinhadas.join(QStringLiteral("  ")) + u'\n';
}

// The assessments among `emissoes` that the group's chain of months leaves to be issued again.
QList<qint64> aReemitir(const livros::GrupoEmpresa& grupo,
                        const QList<livros::EmissaoLivro>& emissoes) {
    QList<qint64> ids;
    // When no Apuracao issue is among them, nothing can need reissuing, so the group's chain is
    // not computed at all.
    if (std::none_of(emissoes.begin(), emissoes.end(), [](const livros::EmissaoLivro& e) {
            return e.livro == livros::Livro::Apuracao;
        }))
        return ids;
    // The chain spans the whole group, so the ids returned can belong to months outside
    // `emissoes`. lista only asks about ids of its own rows, so the extra ids are harmless.
    for (const livros::MesEmitido& m : livros::cadeiaApuracao(grupo))
        if (m.reemitir)
            ids << m.emissao.id;
    return ids;
}

void lista(const QList<livros::GrupoEmpresa>& grupos, QTextStream& out) {
    // Each row keeps its issue for the notes printed beneath it, its cells for the width pass, and
    // whether the chain marks it for reissue.
    struct Linha {
        livros::EmissaoLivro emissao;
        QStringList celulas;
        bool reemitir;
    };
    QList<Linha> linhas;
    // Of each group's book with issues, the folios between them that no issue took.
    QStringList semUso;
    // Of each such book, what stands in the way of its volumes.
    QStringList volumes;
    for (const livros::GrupoEmpresa& grupo : grupos) {
        const QList<livros::EmissaoLivro> emissoes = livros::emissoesLivro(grupo);
        const QList<qint64> reemitir = aReemitir(grupo, emissoes);
        for (const livros::EmissaoLivro& e : emissoes)
            linhas.append({e, celulas(e), reemitir.contains(e.id)});
        // Only these three books are examined, and a book with no issue in this group is skipped.
        // As a result, no folio or volume report is ever made for a book that was never issued.
        for (const livros::Livro livro :
             {livros::Livro::Entrada, livros::Livro::Saida, livros::Livro::Apuracao}) {
            // The copy is filtered down to this book's issues; the full list is still needed for
            // the next book.
            QList<livros::EmissaoLivro> doLivro = emissoes;
            doLivro.removeIf([livro](const livros::EmissaoLivro& e) { return e.livro != livro; });
            if (doLivro.isEmpty())
                continue;
            const QList<livros::FaixaFolhas> faixas = livros::folhasSemUso(livro, grupo);
            if (!faixas.isEmpty())
                semUso << QStringLiteral("Folhas sem uso do %1 de %2 / %3: %4\n")
                              .arg(livros::nomeLivro(livro), grupo.cgc, grupo.ie,
                                   livros::textoFaixas(faixas));
            for (const QString& problema : livros::problemasVolumes(livro, grupo))
                volumes << problema + u'\n';
        }
    }
    // The ten titles match the ten cells of celulas. Widths start at the title lengths, so a
    // column is never narrower than its header.
    const QStringList titulos = {QStringLiteral("ID"),         QStringLiteral("Livro"),
                                 QStringLiteral("CNPJ / IE"),  QStringLiteral("Período"),
                                 QStringLiteral("Folhas"),     QStringLiteral("Páginas"),
                                 QStringLiteral("Situação"),   QStringLiteral("Usuário"),
                                 QStringLiteral("Emitido em"), QStringLiteral("Destino")};
    QList<qsizetype> larguras;
    for (const QString& titulo : titulos)
        larguras << titulo.size();
    // larguras is indexed by cell position, which relies on every row having no more cells than
    // there are titles.
    for (const Linha& l : linhas)
        for (qsizetype i = 0; i < l.celulas.size(); ++i)
            larguras[i] = std::max(larguras[i], l.celulas[i].size());
    out << linha(titulos, larguras);
    for (const Linha& l : linhas) {
        out << linha(l.celulas, larguras);
        const livros::EmissaoLivro& e = l.emissao;
        // Not issued yet: what its run is doing, or what the next issue will do with it.
        if (e.pendente)
            out << "    " << livros::textoPendente(e) << '\n';
        // The reissue note comes from aReemitir's reading of the Apuracao chain, not from the
        // issue's own fields.
        if (l.reemitir)
            out << "    a emitir de novo: o saldo credor do período anterior não é mais o que o "
                   "mês anterior transporta\n";
        if (e.anulacao)
            out << "    anulada em "
                << e.anulacao->em.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << " por "
                << e.anulacao->usuario << ": " << e.anulacao->motivo << '\n';
    }
    for (const QString& texto : semUso)
        out << texto;
    for (const QString& texto : volumes)
        out << texto;
    // The singular form is used only for exactly one row; an empty log prints "0 emissões".
    out << linhas.size() << (linhas.size() == 1 ? " emissão\n" : " emissões\n");
}

// Marks a visible group's issue void; an issue of a group the user may not see is unknown.
void anula(const QList<livros::GrupoEmpresa>& grupos, qint64 id, const QString& motivo,
           QTextStream& out) {
    // An id missing from the log and an id of a group the user cannot see get the same refusal, so
    // the message does not reveal whether the issue exists.
    const std::optional<livros::EmissaoLivro> emissao = livros::emissaoRegistrada(id);
    const bool visivel =
        emissao && std::any_of(grupos.begin(), grupos.end(), [&](const livros::GrupoEmpresa& g) {
            return g.cgc == emissao->cgc && g.ie == emissao->ie;
        });
    if (!visivel)
        throw platform::options::InputRefused(
            QStringLiteral("A emissão %1 não consta do registro de emissões dos grupos de "
                           "empresas que o usuário vê.")
                .arg(id));
    // A refusal from anulaEmissao is rethrown as refused input, which main reports with exit code
    // 2 rather than as a program error.
    try {
        const livros::EmissaoLivro anulada = livros::anulaEmissao(id, motivo);
        out << "emissão " << id << " anulada: " << livros::descricaoEmissao(anulada)
            << "; motivo: " << anulada.anulacao->motivo << '\n';
    } catch (const livros::AnulacaoRecusada& recusa) {
        throw platform::options::InputRefused(recusa.message());
    }
}

} // namespace

int runEmissoes(const QStringList& arguments, QTextStream& out) {
    platform::options::Arguments a(arguments);
    const QString usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    // An --empresa of 0, the default, means every visible group; any given value must lie between
    // 1 and 999999999.
    const int empresa = int(a.integer(QStringLiteral("--empresa"), 0, 1, 999999999));
    const std::optional<QString> anular = a.value(QStringLiteral("--anular"));
    const std::optional<QString> motivo = a.value(QStringLiteral("--motivo"));
    // --motivo and --anular must come together; either one alone is a usage error.
    if (motivo && !anular)
        throw platform::options::UsageError(QStringLiteral("--motivo só vale com --anular ID"));
    if (anular && !motivo)
        throw platform::options::UsageError(
            QStringLiteral("--anular pede o motivo da anulação: --motivo TEXTO"));
    // id is 0 only when nothing is being voided. A given --anular must be a whole number from 1
    // up.
    const qint64 id = anular ? platform::options::wholeNumber(QStringLiteral("--anular"), *anular,
                                                              1, std::numeric_limits<qint64>::max())
                             : 0;
    const QString banco = a.positional({QStringLiteral("BANCO")}).first();
    // Without --empresa, the session opens on the demo company even though all visible groups are
    // listed.
    const cli::BoundLibrary biblioteca(banco, usuario, empresa ? empresa : host::demoEmpresa, 1);
    return cli::runOnLibrary(QStringLiteral("a leitura das emissões registradas"), [&] {
        // Only the groups the user may see: the log of other companies is not theirs to read.
        QList<livros::GrupoEmpresa> grupos = livros::gruposEmpresa();
        // The group is looked up among those already visible, so an existing company outside them
        // is refused with the same message as an unknown one.
        if (empresa) {
            const std::optional<livros::GrupoEmpresa> grupo =
                livros::grupoDaEmpresa(grupos, empresa);
            if (!grupo)
                throw platform::options::InputRefused(
                    QStringLiteral("A empresa %1 não existe ou não é permitida ao usuário.")
                        .arg(empresa));
            // From here on, both listing and voiding see only this one group.
            grupos = {*grupo};
        }
        if (anular)
            anula(grupos, id, *motivo, out);
        else
            lista(grupos, out);
        return 0;
    });
}

/*
 * Holds the helpers every book-issuing command shares: reading the issuing options, file names,
 * dates and book or folio numbers into checked values. It also holds emiteLivro, which drives
 * livros::EmissorRegistro with a command-line interlocutor and a progress callback. Refusals are
 * thrown as InputRefused and option misuse as UsageError, and the exit codes are left to the
 * caller. emiteLivro owns the progress line on standard error and closes it on every path before
 * it writes the result or lets an exception through.
 */
#include "emissao_command.h"

#include "platform/options/arguments.h"
#include "platform/options/dates.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace cli {

using platform::options::InputRefused;
using platform::options::UsageError;
using platform::options::wholeNumber;

namespace {

// Answers the questions from the options: folios or a period issued before are
// refused without --reemitir; notices go to standard error.
class InterlocutorLinhaComando : public livros::InterlocutorEmissao {
public:
    InterlocutorLinhaComando(const OpcoesEmissao& opcoes, QTextStream& err)
        : m_reemitir(opcoes.reemitir), m_pularFolhas(opcoes.pularFolhas), m_err(err) {}
    // Without --reemitir the question itself becomes the refusal, with a hint added, so issuing
    // stops instead of waiting for an answer.
    bool reemite(const QString& pergunta) override {
        if (!m_reemitir)
            throw InputRefused(pergunta +
                               QStringLiteral(" (use --reemitir para emitir novamente)"));
        return true;
    }
    // Works like reemite, but an accepted skip is also echoed to standard error as a notice.
    bool pulaFolhas(const QString& aviso) override {
        if (!m_pularFolhas)
            throw InputRefused(aviso +
                               QStringLiteral(" Use --pular-folhas para emitir assim mesmo."));
        m_err << "aviso: " << aviso << Qt::endl;
        return true;
    }
    // Notices are only written out and never stop the issue.
    void avisa(const QString& aviso) override { m_err << "aviso: " << aviso << Qt::endl; }

private:
    bool m_reemitir;
    bool m_pularFolhas;
    QTextStream& m_err;
};

// "página 120 de 1459", or "de cerca de 1459" while the total is estimated, "página 120" before
// it can be told.
QString textoProgresso(int pagina, std::optional<int> total) {
    // Without a total only the page number is given. For example, (120, 1459) gives "página 120 de
    // cerca de 1459".
    if (!total)
        return QStringLiteral("página %1").arg(pagina);
    return QStringLiteral("página %1 de cerca de %2").arg(pagina).arg(*total);
}

} // namespace

QString arquivoSaida(Arguments& a, const QString& opcao) {
    const std::optional<QString> nome = a.value(opcao);
    // Only a present name made of whitespace is refused. An absent option returns an empty string,
    // which callers read as "no such file requested".
    if (nome && nome->trimmed().isEmpty())
        throw InputRefused(QStringLiteral("valor inválido para %1: \"%2\" (um nome de arquivo)")
                               .arg(opcao, *nome));
    return nome.value_or(QString());
}

livros::Livro livroDoArgumento(const QString& texto) {
    // The match is exact and case-sensitive, and the refusal quotes the text through shown().
    if (texto == u"entrada")
        return livros::Livro::Entrada;
    if (texto == u"saida")
        return livros::Livro::Saida;
    if (texto == u"apuracao")
        return livros::Livro::Apuracao;
    throw UsageError(QStringLiteral("valor inválido para LIVRO: \"%1\" (entrada, saida, apuracao)")
                         .arg(platform::options::shown(texto)));
}

QDate leData(const QString& opcao, livros::CampoData campo, const QString& texto) {
    // A month field is parsed as MM/AAAA, and every other field as a full DD/MM/AAAA date. Format
    // errors and range errors are refused separately, both prefixed with the option.
    const bool mes = campo == livros::CampoData::MesApuracao;
    const QDate dia = mes ? platform::options::readMonth(texto) : platform::options::readDay(texto);
    if (!dia.isValid())
        throw InputRefused(
            QStringLiteral("%1: %2 (%3)")
                .arg(opcao, livros::mensagemDataInvalida(campo, platform::options::shown(texto)),
                     mes ? QStringLiteral("MM/AAAA") : QStringLiteral("DD/MM/AAAA")));
    // validaDataLivro then checks the well-formed date against the days the field allows.
    if (std::optional<livros::FalhaValidacao> fora = livros::validaDataLivro(campo, dia))
        throw InputRefused(QStringLiteral("%1: %2").arg(opcao, fora->mensagem));
    return dia;
}

OpcoesEmissao leOpcoesEmissao(Arguments& a) {
    OpcoesEmissao o;
    o.livro = a.value(QStringLiteral("--livro")).value_or(QString());
    o.folha = a.value(QStringLiteral("--folha")).value_or(QString());
    o.pdf = arquivoSaida(a, QStringLiteral("--pdf"));
    o.txt = arquivoSaida(a, QStringLiteral("--txt"));
    // Both file options are read before this check, so a blank name is refused before the conflict
    // is reported.
    if (!o.pdf.isEmpty() && !o.txt.isEmpty())
        throw UsageError(QStringLiteral("--pdf e --txt não vão juntos: o livro é gravado num só "
                                        "arquivo, informe um deles"));
    o.continuar = a.flag(QStringLiteral("--continuar"));
    o.reemitir = a.flag(QStringLiteral("--reemitir"));
    o.pularFolhas = a.flag(QStringLiteral("--pular-folhas"));
    o.substituir = a.flag(QStringLiteral("--substituir"));
    // --espera defaults to 30 seconds, within 0..3600.
    o.espera = int(a.integer(QStringLiteral("--espera"), 30, 0, 3600));
    // --continuar forbids only non-empty --livro and --folha texts.
    if (o.continuar && !(o.livro.isEmpty() && o.folha.isEmpty()))
        throw UsageError(QStringLiteral("--continuar toma o lugar de --livro e --folha"));
    return o;
}

std::optional<double> numeroLivroOuFolha(const QString& opcao, const QString& texto, int maximo) {
    // A blank text gives nullopt. Any other text must be a whole number from 0 to maximo, returned
    // as a double.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return double(wholeNumber(opcao, texto, 0, maximo));
}

void recusaDestino(const livros::EmissaoRecusada& recusada) {
    // Only an existing file gets the --substituir hint. Every other reason keeps the issuing
    // unit's own message.
    if (recusada.motivo() == livros::EmissaoRecusada::Motivo::ArquivoExiste)
        throw InputRefused(recusada.message() +
                           QStringLiteral(" Use --substituir para substituí-lo."));
    throw InputRefused(recusada.message());
}

int emiteLivro(const livros::ParametrosRegistro& parametros, const OpcoesEmissao& o,
               const livros::EmissorRegistro::FabricaLivro& fabrica, QTextStream& out,
               QTextStream& err) {
    using livros::PedidoEmissao;
    PedidoEmissao pedido;
    // Without --pdf the text format is chosen with the --txt name, possibly empty. runApuracao
    // refuses that case beforehand.
    pedido.formato = o.pdf.isEmpty() ? PedidoEmissao::Formato::Texto : PedidoEmissao::Formato::Pdf;
    pedido.arquivo = o.pdf.isEmpty() ? o.txt : o.pdf;
    pedido.substituir = o.substituir;
    pedido.espera = std::chrono::seconds(o.espera);
    pedido.continuar = o.continuar;
    // On a terminal one line, rewritten every ten pages; elsewhere a line every hundred.
    const bool terminal = ::isatty(::fileno(stderr)) == 1;
    // Set when a progress line was written without a newline, so that fechaLinha knows whether to
    // end it.
    bool linhaAberta = false;
    pedido.progresso = [&err, terminal, &linhaAberta](int pagina, std::optional<int> total) {
        // On a terminal every tenth page rewrites the same line: \r returns to column 0, and ESC[K
        // erases what is left of a longer earlier text. Page 120, for example, rewrites the line
        // and, being a multiple of 100, also trims the heap.
        if (terminal && pagina % 10 == 0) {
            err << '\r' << textoProgresso(pagina, total) << "\x1b[K" << Qt::flush;
            linhaAberta = true;
        }
        if (pagina % 100 != 0)
            return;
        // Off a terminal, only every hundredth page gets a line of its own.
        if (!terminal)
            err << textoProgresso(pagina, total) << Qt::endl;
        // The PDF writer's page buffers land elsewhere in the heap from page to page: the
        // pages they leave behind go back to the system, so the process keeps its size however
        // long the register.
        malloc_trim(0);
    };
    InterlocutorLinhaComando interlocutor(o, err);
    std::optional<livros::ResultadoEmissao> resultado;
    // Ends an open progress line so that later messages start on a fresh line. It runs on every
    // way out of the issue.
    const auto fechaLinha = [&] {
        if (linhaAberta)
            err << '\n' << Qt::flush;
        linhaAberta = false;
    };
    try {
        // recusaDestino always throws, so a refused destination never reaches the code below. Any
        // other exception passes on unchanged once the line is closed.
        resultado = livros::EmissorRegistro(interlocutor).emite(parametros, pedido, fabrica);
    } catch (const livros::EmissaoRecusada& recusada) {
        fechaLinha();
        recusaDestino(recusada);
    } catch (...) {
        fechaLinha();
        throw;
    }
    fechaLinha();
    // A normal return with no result is reported as a cancelled issue.
    if (!resultado)
        throw platform::Error(QStringLiteral("a emissão foi cancelada"));
    const livros::EmissaoLivro* emissao = &resultado->emissao;
    out << (resultado->semMovimentacao ? "sem movimentação no período; " : "")
        << "arquivo gravado: " << emissao->destino;
    // Folios are printed only when the result has them, as the first and last book and folio. The
    // page count takes the singular only for exactly one.
    if (emissao->folhas)
        out << " (" << emissao->paginas << (emissao->paginas == 1 ? " página" : " páginas")
            << ", livro " << livros::formataNumeroLivro(emissao->folhas->primeira.livro)
            << " folha " << emissao->folhas->primeira.folha << " a livro "
            << livros::formataNumeroLivro(emissao->folhas->ultima.livro) << " folha "
            << emissao->folhas->ultima.folha << ")";
    out << '\n';
    return 0;
}

} // namespace cli

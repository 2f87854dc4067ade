#include "emissao_command.h"

#include "platform/options/arguments.h"

#include <malloc.h>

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
    bool reemite(const QString& pergunta) override {
        if (!m_reemitir)
            throw InputRefused(pergunta +
                               QStringLiteral(" (use --reemitir para emitir novamente)"));
        return true;
    }
    bool pulaFolhas(const QString& aviso) override {
        if (!m_pularFolhas)
            throw InputRefused(aviso +
                               QStringLiteral(" Use --pular-folhas para emitir assim mesmo."));
        m_err << "aviso: " << aviso << Qt::endl;
        return true;
    }
    void avisa(const QString& aviso) override { m_err << "aviso: " << aviso << Qt::endl; }

private:
    bool m_reemitir;
    bool m_pularFolhas;
    QTextStream& m_err;
};

} // namespace

OpcoesEmissao leOpcoesEmissao(Arguments& a) {
    OpcoesEmissao o;
    o.livro = a.value(QStringLiteral("--livro")).value_or(QString());
    o.folha = a.value(QStringLiteral("--folha")).value_or(QString());
    o.pdf = a.value(QStringLiteral("--pdf")).value_or(QString());
    o.txt = a.value(QStringLiteral("--txt")).value_or(QString());
    o.continuar = a.flag(QStringLiteral("--continuar"));
    o.reemitir = a.flag(QStringLiteral("--reemitir"));
    o.pularFolhas = a.flag(QStringLiteral("--pular-folhas"));
    o.substituir = a.flag(QStringLiteral("--substituir"));
    o.espera = int(a.integer(QStringLiteral("--espera"), 30, 0, 3600));
    if (o.continuar && !(o.livro.isEmpty() && o.folha.isEmpty()))
        throw UsageError(QStringLiteral("--continuar toma o lugar de --livro e --folha"));
    return o;
}

std::optional<double> numeroLivroOuFolha(const QString& opcao, const QString& texto, int maximo) {
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return double(wholeNumber(opcao, texto, 0, maximo));
}

void recusaDestino(const livros::EmissaoRecusada& recusada) {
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
    InterlocutorLinhaComando interlocutor(o, err);
    std::optional<livros::ResultadoEmissao> resultado;
    try {
        resultado = livros::EmissorRegistro(interlocutor).emite(parametros, pedido, fabrica);
    } catch (const livros::EmissaoRecusada& recusada) {
        recusaDestino(recusada);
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

} // namespace cli

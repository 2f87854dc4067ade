// The CFOP list of a register, one code a line: a list taken is the whole list "0" or codes of
// four digits whose first digit fits the book; anything else is refused with a message.
#include "fuzz_input.h"
#include "registers/codigos_filtro.h"

#include <cstdlib>

namespace {

bool cabeNoLivro(livros::Livro livro, const QStringList& codigos) {
    if (codigos.size() == 1 && codigos.first().trimmed() == u"0")
        return true;
    for (const QString& codigo : codigos) {
        const QString cfop = codigo.trimmed();
        if (cfop.size() != 4)
            return false;
        for (const QChar c : cfop)
            if (c < u'0' || c > u'9')
                return false;
        const int primeiro = cfop.front().digitValue();
        if (livro == livros::Livro::Entrada ? (primeiro < 1 || primeiro > 3)
                                            : (primeiro < 5 || primeiro > 7))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList codigos = fuzz::words(data, size);
    for (const livros::Livro livro : {livros::Livro::Entrada, livros::Livro::Saida}) {
        const std::optional<livros::FalhaValidacao> falha =
            livros::validaCodigosCfop(livro, codigos);
        if (falha.has_value() == cabeNoLivro(livro, codigos) ||
            (falha && falha->mensagem.isEmpty()))
            std::abort();
    }
    return 0;
}

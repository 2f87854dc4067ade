#pragma once

#include "registers/emissor_registro.h"
#include "registers/validacao_registro.h"

#include <QTextStream>

namespace platform::options {
class Arguments;
}

namespace cli {

using platform::options::Arguments;

// The options every book's issuing command takes: the file (--pdf, and --txt where the book
// has a text record), --substituir, --espera SEGUNDOS, --continuar (in place of --livro and
// --folha), --reemitir, --pular-folhas.
struct OpcoesEmissao {
    QString pdf;
    QString txt;
    QString livro;
    QString folha;
    bool continuar = false;
    bool reemitir = false;
    // Folios may stay unused before the first one issued.
    bool pularFolhas = false;
    bool substituir = false;
    int espera = 30;
};
OpcoesEmissao leOpcoesEmissao(Arguments& argumentos);

// The file an option names, empty when the option is absent; a name of spaces only is refused.
QString arquivoSaida(Arguments& argumentos, const QString& opcao);

// A date option as typed, DD/MM/AAAA (MM/AAAA for the assessment's month, its first day): a
// real date within the days a book may cover. A refusal (InputRefused) names the option, the
// field and the value.
QDate leData(const QString& opcao, livros::CampoData campo, const QString& texto);

// A book or folio number as typed: empty is "not informed".
std::optional<double> numeroLivroOuFolha(const QString& opcao, const QString& texto, int maximo);

// The book named by the LIVRO argument of termos and volume: entrada, saida or apuracao; any
// other word is a UsageError.
livros::Livro livroDoArgumento(const QString& texto);

// A destination the issuing unit refused, as the command line refuses it (InputRefused, exit
// code 2): an existing file says how to replace it.
[[noreturn]] void recusaDestino(const livros::EmissaoRecusada& recusada);

// Issues a book as one act through the issuing unit: the file the options name, the overlap
// question answered by --reemitir, notices and progress on standard error; the file and its
// folios on standard output. A refused destination or question is InputRefused (exit code 2).
int emiteLivro(const livros::ParametrosRegistro& parametros, const OpcoesEmissao& opcoes,
               const livros::EmissorRegistro::FabricaLivro& fabrica, QTextStream& out,
               QTextStream& err);

} // namespace cli

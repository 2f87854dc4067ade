#pragma once

#include "registers/apuracao_producao.h"
#include "registers/emissor_registro.h"
#include "registers/registro_fixture.h"

#include <array>

namespace support::apuracao {

using livros::Centavos;

// The five amounts of an operations row: accounting value, base, tax, exempt, other.
using Valores = std::array<Centavos, 5>;

// The `n`-th place (from 0, over every page in order) where `texto` stands as a word starting
// left of `ateMm`: its page and line; no page when there is none.
struct Lugar {
    const PdfPage* pagina = nullptr;
    double y = 0;
};
Lugar procura(const std::vector<PdfPage>& paginas, const QString& texto, double ateMm, int n = 0);
// The cents of the one amount among `textos`; -999999 when there is not exactly one.
Centavos emCentavos(const QStringList& textos);
// The five amounts of the `n`-th operations row whose code is `codigo` ("5102", "5.000",
// "Totais"), read by the columns of the book.
Valores operacoes(const std::vector<PdfPage>& paginas, const QString& codigo, int n = 0);
// The sum column of item `codigo` ("001"); the `n`-th box that has it.
Centavos item(const std::vector<PdfPage>& paginas, const QString& codigo, int n = 0);
// The amount printed in the sum column (or, with `auxiliar`, the auxiliary column) on the line
// of the first page that shows `texto`.
Centavos naLinhaDe(const std::vector<PdfPage>& paginas, const QString& texto,
                   bool auxiliar = false);
// Every word of the pages, joined by spaces.
QString textoDe(const std::vector<PdfPage>& paginas);

// The columns of the book's pages, mm from the left margin.
constexpr double fimCodigo = 46.0;
constexpr double passoValor = (197.0 - fimCodigo) / 5.0;
constexpr ColunaMm colunaAuxiliar{133.0, 165.0};
constexpr ColunaMm colunaSoma{165.0, 197.5};

// Answers yes to a re-issue and to folios left unused, and keeps the notices.
struct Interlocutor : livros::InterlocutorEmissao {
    bool reemite(const QString&) override { return true; }
    bool pulaFolhas(const QString&) override { return true; }
    void avisa(const QString& aviso) override { avisos << aviso; }
    QStringList avisos;
};

// The amounts the fixture's November adds to the demo's, as the views give them.
namespace novembro {
// An entry under 1605 (a debit balance received), of company 2 from company 4's state.
constexpr Centavos icms1605 = 100000;
// An exit under 5605 (a credit balance passed on), of company 3.
constexpr Centavos icms5605 = 200000;
// A consumer receipt (NFC-e) of company 3 under 5102: 500,00 at 18%.
constexpr Centavos cupomContabil = 50000;
constexpr Centavos cupomIcms = 9000;
// An exit of company 1 under 5911 of 1,005 in accounting value and in other: a half cent.
constexpr int cfopMeioCentavo = 5911;
} // namespace novembro

// The largest amount the book prints: 9.999.999.999.999,99.
constexpr Centavos maiorValor = 999999999999999;

// The ICMS assessment of the demo's group (companies 1, 2 and 3 of one establishment, with
// documents from and to several states) on both engines, with a month shaped as the ones an
// accountant checks: the demo's November has consumer receipts, an exit without accounting
// value (5949, outras 700,00), cancelled and denied documents of both registers;
// `moldaNovembro` adds transfers of balance (1605, 5605), a consumer receipt and a half cent;
// `valoresMaximos` gives December one exit whose amounts are all the largest the book prints.
class ApuracaoTest : public RegistroTest {
protected:
    // The group's month of 2026, book 1, first folio 2, the balance before it given.
    livros::ParametrosApuracao mes(int mes, std::optional<double> saldo = 0.0) const;
    std::vector<PdfPage> paginas(const livros::ParametrosApuracao& a);
    // Issues the assessment to a file of its own, as the window and the command line do.
    livros::EmissaoLivro emite(const livros::ParametrosApuracao& a, const QString& nome);
    void ajuste(int mes, const char* item, double valor, const char* descricao);
    // Sets the library's setting `chave` for every company (a null value removes it).
    void configura(const QString& chave, const QVariant& valor);

    // Takes company 3 from what the session's user may work with: the group is then less than
    // its establishment.
    void ocultaEmpresa3();

    void moldaNovembro();
    void valoresMaximos();
};

} // namespace support::apuracao

// The pages of the book terms: every position (mm from the margins), size and text in one place.
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"
#include "registers/componentes_registro.h"
#include "registers/termos_livro.h"

namespace livros {

using namespace componentes;
using platform::report::arial;
using platform::report::Memo;
using platform::report::Report;

namespace {

constexpr double margem = 20.0;
// The text between the margins.
constexpr double larguraTexto = 210.0 - 2 * margem;
// Where the values of the establishment's identification start.
constexpr double colunaValor = 42.0;
constexpr double larguraAssinatura = 75.0;

Memo& paragrafo(Band& band, double x, double y, double largura, const QString& coluna,
                const FontStyle& fonte) {
    return band.add<Memo>(QString(), QRectF(x, y, largura, alturaLinha(fonte.pointSize)), coluna,
                          fonte);
}

// One line of the identification: a bold label and the value, which wraps when it must.
void identificacao(Band& band, double y, const QString& rotulo, const QString& coluna) {
    componentes::rotulo(band, QString(), 0, y, colunaValor, rotulo, arial(11, true));
    paragrafo(band, colunaValor, y, larguraTexto - colunaValor, coluna, arial(11));
}

// A signature line with the signer's name and, under it, what the signer is.
void assinatura(Band& band, double x, double y, const QString& nome, const QString& qualidade) {
    linhaHorizontal(band, x, x + larguraAssinatura, y);
    campo(band, QString(), x, y + 1.5, larguraAssinatura, nome, arial(11), Align::Center);
    campo(band, QString(), x, y + 6.5, larguraAssinatura, qualidade, arial(10), Align::Center);
}

} // namespace

void montaTermos(Report& r, platform::report::MemoryPipeline& termos) {
    r.setMargins(QMarginsF(margem, margem, margem, margem));
    r.setPipeline(&termos);
    // One term a page: the band takes the page.
    Band& termo = r.detail();
    termo.setName(QStringLiteral("ppDetailBandTermo"));
    termo.setHeight(250.0);
    campo(termo, QString(), 0, 20.0, larguraTexto, QStringLiteral("TITULO"), arial(16, true),
          Align::Center);
    campo(termo, QString(), 0, 30.0, larguraTexto, QStringLiteral("LIVRO"), arial(12, true),
          Align::Center);
    paragrafo(termo, 0, 50.0, larguraTexto, QStringLiteral("TEXTO"), arial(12));
    identificacao(termo, 90.0, QStringLiteral("Estabelecimento:"),
                  QStringLiteral("ESTABELECIMENTO"));
    identificacao(termo, 101.0, QStringLiteral("Endereço:"), QStringLiteral("ENDERECO"));
    identificacao(termo, 112.0, QStringLiteral("Município:"), QStringLiteral("MUNICIPIO"));
    identificacao(termo, 119.0, QStringLiteral("CEP:"), QStringLiteral("CEP"));
    identificacao(termo, 126.0, QStringLiteral("Inscrição Estadual:"), QStringLiteral("INSCRICAO"));
    campo(termo, QString(), 0, 133.0, colunaValor, QStringLiteral("ROTULO_DOCUMENTO"),
          arial(11, true));
    campo(termo, QString(), colunaValor, 133.0, larguraTexto - colunaValor,
          QStringLiteral("DOCUMENTO"), arial(11));
    paragrafo(termo, 0, 142.0, larguraTexto, QStringLiteral("RESSALVAS"), arial(10));
    campo(termo, QString(), 0, 160.0, larguraTexto, QStringLiteral("LOCAL_DATA"), arial(12),
          Align::Center);
    assinatura(termo, 0, 210.0, QStringLiteral("RESPONSAVEL"), QStringLiteral("CARGO"));
    assinatura(termo, larguraTexto - larguraAssinatura, 210.0, QStringLiteral("CONTADOR"),
               QStringLiteral("CRC"));
}

} // namespace livros

#pragma once

#include "registers/apuracao_producao.h"
#include "registers/emissor_registro.h"
#include "registers/registro_fixture.h"

namespace support {

// The demo group (company 1, Mato Grosso do Sul) over months after the demo's November, which
// have no document until a test adds them: its assessments built, issued one after another and
// read back from their PDF by position.
class ApuracaoMesesTest : public RegistroTest {
protected:
    // The month (its first day given) of 2027, book 1 from folio 2, the substitution pages
    // asked for; `saldo` the balance from before, for the group's first month.
    livros::ParametrosApuracao mes(int mes, std::optional<double> saldo = std::nullopt) const;
    std::vector<PdfPage> paginas(const livros::ParametrosApuracao& parametros);
    // Issues the month into a file of its own, continuing the book, and reads it back; the
    // issue's notices go to `avisos`.
    std::vector<PdfPage> emite(const livros::ParametrosApuracao& parametros,
                               QStringList* avisos = nullptr);
    // A document of company 1 on day `dia` of month `mes` of 2027, of the participant (10 MS,
    // 14 MG, 11 SP), with one line of the CFOP, accounting value and substitution tax.
    void entrada(int mes, int dia, int participante, int cfop, double valor, double st = 0);
    void saida(int mes, int dia, int participante, int cfop, double valor, double st = 0);

    // The sum column of item `codigo` ("014") on the page.
    static livros::Centavos item(const PdfPage& pagina, const QString& codigo);
    // The auxiliary column on the line of `texto`.
    static livros::Centavos auxiliar(const PdfPage& pagina, const QString& texto);
    // The sum column on the line of `texto`.
    static livros::Centavos soma(const PdfPage& pagina, const QString& texto);

private:
    int m_documento = 9000;
};

} // namespace support

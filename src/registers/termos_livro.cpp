/*
 * Builds the opening and closing terms of one book as a two-page PDF report. The constructor
 * validates the parameters and reads the establishment, the book model, the folio count and the
 * signatures. From the issue log it works out what the closing term declares. It puts one row per
 * term into a MemoryPipeline, lays the pages out with montaTermos over that pipeline and wraps the
 * report in a ReportDocument. The gravaPdf overloads restart that document and write it out, so
 * they can be called more than once.
 */
#include "registers/termos_livro.h"

#include "platform/db/query.h"
#include "platform/format/float_format.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/whole_file.h"
#include "registers/configuracao_livro.h"
#include "registers/emissoes_livro.h"
#include "registers/folhas_sem_uso.h"
#include "registers/grupos_empresa.h"
#include "registers/instalacao_biblioteca.h"
#include "registers/numeracao_folhas.h"
#include "registers/producao_registro.h"
#include "registers/validacao_registro.h"

#include <QLocale>
#include <QRegularExpression>

namespace livros {

using platform::db::Query;

namespace {

// The establishment as the terms name it: the group's lowest company code.
struct Estabelecimento {
    QString razaoSocial;
    QString endereco;
    QString municipio;
    QString cep;
};

// The texts that are not blank, joined.
QString junta(const QStringList& partes, const QString& separador) {
    // Each part is trimmed and blank parts are dropped, so no separator is left dangling: {"Rua
    // A", " ", "Sala 2"} with ", " gives "Rua A, Sala 2".
    QStringList preenchidas;
    for (const QString& parte : partes)
        if (!parte.trimmed().isEmpty())
            preenchidas.append(parte.trimmed());
    return preenchidas.join(separador);
}

// A postal code of eight digits as "99999-999"; anything else as it is kept.
QString formataCep(const QString& cep) {
    const QString trimmed = cep.trimmed();
    // The code is trimmed before matching, so " 01234567 " becomes "01234-567", while "01234-567"
    // or a seven-digit code passes through trimmed but unchanged.
    static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
    return oitoDigitos.match(trimmed).hasMatch() ? trimmed.left(5) + u'-' + trimmed.mid(5)
                                                 : trimmed;
}

// Reads the EMPRESA row of the group's company code. The address becomes "street, number,
// complement - district", and the municipality becomes "city - state", with blank pieces omitted.
Estabelecimento leEstabelecimento(const GrupoEmpresa& grupo) {
    Query Q_Empresa;
    Q_Empresa.setSql(
        {"SELECT RAZAO_SOCIAL, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, CEP, UF",
         "  FROM EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa"});
    Q_Empresa.setParam(QStringLiteral("codigo_empresa"), grupo.codigo_empresa);
    Q_Empresa.open();
    const auto campo = [&](const char* nome) {
        return Q_Empresa.field(QString::fromLatin1(nome)).asString();
    };
    const QString rua =
        junta({campo("ENDERECO"), campo("NUMERO"), campo("COMPLEMENTO")}, QStringLiteral(", "));
    return {campo("RAZAO_SOCIAL").trimmed(), junta({rua, campo("BAIRRO")}, QStringLiteral(" - ")),
            junta({campo("MUNICIPIO"), campo("UF")}, QStringLiteral(" - ")),
            formataCep(campo("CEP"))};
}

// "15 de dezembro de 2026"; the first day of a month is "1º".
QString dataPorExtenso(const QDate& data) {
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    // Only day 1 takes the ordinal; the month name comes from the Brazilian Portuguese locale.
    const QString dia = data.day() == 1 ? QStringLiteral("1º") : QString::number(data.day());
    return QStringLiteral("%1 de %2 de %3")
        .arg(dia, portugues.monthName(data.month()), QString::number(data.year()));
}

// The folios of the book: as informed, or N of the folio configuration, which must limit the
// book.
double folhasDoLivro(const ParametrosTermos& p) {
    // A folio count the user informed wins. Otherwise N from the configuration is used, and N <= 0
    // is refused with an empty control name, since no control holds it.
    if (p.folhas)
        return *p.folhas;
    const double n = leConfiguracaoFolhas().numero_pagina_livro_entrada;
    if (n <= 0)
        throw ParametrosRecusados(
            {QStringLiteral("A numeração de folhas não limita o tamanho do livro (N = 0): o "
                            "número de folhas dos termos deve ser informado."),
             QString()});
    return n;
}

// The book's model: 1 (entries) or 2 (exits), "-A" when the company has no IPI; 9 for the
// ICMS assessment.
QString modeloLivro(Livro livro, bool ipi) {
    // Assessment is always "9", whatever the IPI. Entries without IPI give "1-A", and exits with
    // IPI give "2".
    if (livro == Livro::Apuracao)
        return QStringLiteral("9");
    return QString::number(livro == Livro::Entrada ? 1 : 2) +
           (ipi ? QString() : QStringLiteral("-A"));
}

std::optional<FalhaValidacao> validaTermos(const ParametrosTermos& p) {
    // Failures are checked in order: book number, then folio range, then group, and the first one
    // is returned. The folio range is checked only when informed, because folhasDoLivro checks the
    // configured value.
    if (std::optional<FalhaValidacao> livro = validaNumeroLivro(p.numeroLivro))
        return livro;
    if (p.folhas && *p.folhas < 2)
        return FalhaValidacao{QStringLiteral("Número de folhas deve ser maior que 1."), QString()};
    if (p.folhas && *p.folhas > maiorNumeroFolha)
        return FalhaValidacao{
            QStringLiteral("Número de folhas deve ser um número inteiro até 99.999."), QString()};
    return validaGrupo(p.grupo);
}

// A range of folios within one book, clipped to it, as the book's own terms name it: "13 a
// 19", "13".
QString folhasNoLivro(const FaixaFolhas& faixa, double numeroLivro, double folhas) {
    // A range that starts in an earlier book starts here at folio 2, and one that ends in a later
    // book ends at this book's last folio. For book 4 with 100 folios, a range from book 3 folio
    // 40 to book 4 folio 5 gives "2 a 5".
    const double de = faixa.primeira.livro < numeroLivro ? 2 : faixa.primeira.folha;
    const double ate = faixa.ultima.livro > numeroLivro ? folhas : faixa.ultima.folha;
    return de == ate ? QString::number(qint64(de))
                     : QStringLiteral("%1 a %2").arg(qint64(de)).arg(qint64(ate));
}

// The longest declaration the closing term has room for, above its place and date.
constexpr qsizetype maximoRessalvas = 280;

// What the closing term declares of the book's folios beyond their number, from the log: the
// folios left unused between its issues and those of void issues (why each was voided is the
// log's); only their counts when the ranges are too many for the page.
QString ressalvasDoLivro(Livro livro, const GrupoEmpresa& grupo, double numeroLivro, double folhas,
                         std::optional<double> ultimaFolha) {
    // Without the log installed nothing is declared, not even the folios used.
    if (!registroEmissoesInstalado())
        return {};
    QString usadas;
    if (ultimaFolha)
        usadas =
            *ultimaFolha > 2
                ? QStringLiteral("Foram utilizadas as folhas 2 a %1.").arg(qint64(*ultimaFolha))
                : QStringLiteral("Foi utilizada a folha 2.");
    QStringList semUso;
    QStringList anuladas;
    double contaSemUso = 0;
    double contaAnuladas = 0;
    // Clips exactly as folhasNoLivro does and counts inclusively: 2 a 5 counts 4.
    const auto conta = [&](const FaixaFolhas& faixa) {
        const double de = faixa.primeira.livro < numeroLivro ? 2 : faixa.primeira.folha;
        const double ate = faixa.ultima.livro > numeroLivro ? folhas : faixa.ultima.folha;
        return ate - de + 1;
    };
    for (const FaixaFolhas& faixa : folhasSemUso(livro, grupo))
        if (tocaLivro(faixa, numeroLivro)) {
            semUso << folhasNoLivro(faixa, numeroLivro, folhas);
            contaSemUso += conta(faixa);
        }
    // For a bound volume, the folios after the last one used form one more unused range. With
    // ultimaFolha 80 of 100 folios this gives "81 a 100" and counts 20.
    if (ultimaFolha && *ultimaFolha < folhas) {
        semUso << folhasNoLivro({{numeroLivro, *ultimaFolha + 1}, {numeroLivro, folhas}},
                                numeroLivro, folhas);
        contaSemUso += folhas - *ultimaFolha;
    }
    for (const EmissaoLivro& e : emissoesLivro(grupo, livro))
        if (e.anulacao && e.folhas && tocaLivro(*e.folhas, numeroLivro)) {
            anuladas << folhasNoLivro(*e.folhas, numeroLivro, folhas);
            contaAnuladas += conta(*e.folhas);
        }
    QStringList frases;
    if (!usadas.isEmpty())
        frases << usadas;
    if (!semUso.isEmpty())
        frases << QStringLiteral("Ficaram sem uso as folhas %1.").arg(semUso.join(u", "));
    if (!anuladas.isEmpty())
        frases << QStringLiteral("Pertencem a emissões anuladas as folhas %1.")
                      .arg(anuladas.join(u", "));
    const QString lista = frases.join(u' ');
    // The full list is kept when it fits in 280 characters; otherwise only the counts are given.
    if (lista.size() <= maximoRessalvas)
        return lista;
    QStringList contas;
    if (contaSemUso > 0)
        contas << QStringLiteral("ficaram sem uso %1 folhas deste livro").arg(qint64(contaSemUso));
    if (contaAnuladas > 0)
        contas
            << QStringLiteral("pertencem a emissões anuladas %1 folhas").arg(qint64(contaAnuladas));
    // This gives, for example, "Ficaram sem uso 20 folhas deste livro e pertencem a emissões
    // anuladas 6 folhas, como …", with the first letter raised to upper case.
    QString resumo = contas.join(QStringLiteral(" e ")) +
                     QStringLiteral(", como as lista o registro de emissões da biblioteca.");
    resumo[0] = resumo[0].toUpper();
    // The sentence on used folios is short and is kept in front of the counts.
    return usadas.isEmpty() ? resumo : usadas + u' ' + resumo;
}

} // namespace

// Invalid parameters throw before any query is run or any member is built.
TermosLivro::TermosLivro(const ParametrosTermos& p) {
    if (std::optional<FalhaValidacao> falha = validaTermos(p))
        throw ParametrosRecusados(*falha);
    const GrupoEmpresa& grupo = *p.grupo;
    const double numeroFolhas = folhasDoLivro(p);
    // The count is formatted with thousands grouping. The text uses it twice, as the total and as
    // the last numbered folio.
    const QString folhas = platform::format::formatFloat(u",0", numeroFolhas);
    const QString livro = nomeLivro(p.livro);
    m_titulo = QStringLiteral("Termos de Abertura e de Encerramento - ") + livro;
    const bool ipi = incideIpiEmpresa(grupo.codigo_empresa) == 1;
    const QString modelo = modeloLivro(p.livro, ipi);
    const QString numero = formataNumeroLivro(*p.numeroLivro);
    // `servira` is the only wording that differs between the terms: "servirá" for the opening and
    // "serviu" for the closing.
    const auto texto = [&](const QString& servira) {
        return QStringLiteral("Contém este livro %1 folhas, numeradas eletronicamente de 2 a %1, "
                              "e %2 para o lançamento das operações próprias do estabelecimento "
                              "abaixo identificado, como livro %3, modelo %4, número de ordem %5.")
            .arg(folhas, servira, livro, modelo, numero);
    };
    const Estabelecimento estabelecimento = leEstabelecimento(grupo);
    const QHash<QString, QString> assinaturas = configuracaoLivro(grupo);
    const QString crc = assinaturas.value(QStringLiteral("CONTADOR_CRC"));
    // The municipality, then the date in words, followed by a period. A blank municipality leaves
    // just the date, and an invalid date falls back to today.
    const QString localData =
        junta({estabelecimento.municipio,
               dataPorExtenso(p.data.isValid() ? p.data : QDate::currentDate())},
              QStringLiteral(", ")) +
        u'.';
    // These values must stay in the order of the pipeline fields LIVRO to CRC. termo puts TITULO
    // and TEXTO before them and RESSALVAS after, giving the 16 values for the 16 fields.
    const QVariantList comuns = {
        QStringLiteral("%1 - Modelo %2 - Livro nº %3").arg(livro, modelo, numero),
        estabelecimento.razaoSocial,
        estabelecimento.endereco,
        estabelecimento.municipio,
        estabelecimento.cep,
        grupo.tipo_pessoa == u"F" ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"),
        grupo.cgc,
        grupo.ie,
        localData,
        assinaturas.value(QStringLiteral("RESPONSAVEL_NOME")),
        assinaturas.value(QStringLiteral("RESPONSAVEL_CARGO")),
        assinaturas.value(QStringLiteral("CONTADOR_NOME")),
        junta({QStringLiteral("Contador - CRC:"), crc}, QStringLiteral(" ")),
    };
    const auto termo = [&](const char* titulo, const QString& servira, const QString& ressalvas) {
        return QVariantList{QString::fromUtf8(titulo), texto(servira)} + comuns +
               QVariantList{ressalvas};
    };
    // Two rows make two pages: the opening term with empty RESSALVAS, then the closing term with
    // its declaration.
    m_termos = std::make_unique<platform::report::MemoryPipeline>(
        QStringList{"TITULO", "TEXTO", "LIVRO", "ESTABELECIMENTO", "ENDERECO", "MUNICIPIO", "CEP",
                    "ROTULO_DOCUMENTO", "DOCUMENTO", "INSCRICAO", "LOCAL_DATA", "RESPONSAVEL",
                    "CARGO", "CONTADOR", "CRC", "RESSALVAS"},
        std::vector<QVariantList>{
            termo("TERMO DE ABERTURA", QStringLiteral("servirá"), QString()),
            termo("TERMO DE ENCERRAMENTO", QStringLiteral("serviu"),
                  ressalvasDoLivro(p.livro, grupo, *p.numeroLivro, numeroFolhas, p.ultimaFolha))});
    // The report is built over m_termos, which is created first so the pipeline exists when
    // montaTermos attaches it.
    m_relatorio = std::make_unique<platform::report::Report>(QStringLiteral("ppTermos"));
    montaTermos(*m_relatorio, *m_termos);
    m_documento = std::make_unique<platform::report::ReportDocument>(*m_relatorio);
}

TermosLivro::~TermosLivro() {
    // The document is built from the report, so it is released before the report.
    m_documento.reset();
    m_relatorio.reset();
}

void TermosLivro::gravaPdf(platform::report::WholeFile& arquivo) {
    // This overload writes with an empty identity for the XMP metadata.
    gravaPdf(arquivo.device(), QString());
}

void TermosLivro::gravaPdf(QIODevice& destino, const QString& identidade) {
    // Restarting lets each call render both pages again from the first row.
    m_documento->restart();
    platform::report::writePdf(*m_documento, destino, m_titulo, identidade);
}

} // namespace livros

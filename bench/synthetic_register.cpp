/*
 * Builds a register-like report over generated data, so the engine can be measured without a
 * database. Documents yields one document row per step and computes it only when it moves there,
 * while TaxLines, given Documents as its master in the constructor, yields one to four tax lines
 * for the master's current row. The master report groups rows by document. Its detail band shows
 * the document's fields and an inline subreport that draws those tax lines. Its page footer keeps
 * a running sum of VALOR_CONTABIL and hands it to the header's carried-amount label.
 */
#include "synthetic_register.h"

#include "platform/format/float_format.h"
#include "platform/report/band_context.h"
#include "platform/report/graphic_components.h"
#include "platform/report/running_sum.h"
#include "platform/report/subreport.h"
#include "platform/report/text_components.h"

#include <QDate>

using namespace platform::report;

namespace {

// The order of these names is the order of the values generate() puts in m_row, and fieldAt()
// relies on that match.
const QStringList documentFields{"ID_NOTA_FISCAL",
                                 "DATA_SAIDA_ENTRADA",
                                 "ESPECIE",
                                 "SERIE",
                                 "DOCUMENTO",
                                 "DATA_EMISSAO",
                                 "RAZAO_SOCIAL_EMITENTE",
                                 "CHAVE_ACESSO",
                                 "CPF_CNPJ",
                                 "RG_INSCRICAO",
                                 "UF",
                                 "VALOR_CONTABIL",
                                 "OBSERVACOES_LIVROS",
                                 "LINHAS"};
const QStringList lineFields{"CFOP",          "TIPO",          "BASE_CALCULO", "ALIQUOTA",
                             "VALOR_IMPOSTO", "VALOR_ISENTAS", "VALOR_OUTRAS"};
const double columnRules[] = {48.7,  69.6,  73.8,  92.1,  98.4, 104.0,
                              121.7, 127.5, 139.4, 155.6, 172.2};

// Looks a value up by its name's position in `names`. An unknown name gives a null QVariant
// instead of an out-of-range read.
QVariant fieldAt(const QStringList& names, const QVariantList& row, const QString& name) {
    const qsizetype index = names.indexOf(name);
    return index >= 0 ? row[index] : QVariant();
}

} // namespace

// Documents generated one at a time, so memory does not grow with their number.
class SyntheticRegister::Documents : public Pipeline {
public:
    explicit Documents(int count) : m_count(count) {}
    // Does nothing if the pipeline is already open, so a second open() does not rewind a scan in
    // progress.
    void open() override {
        if (!m_open)
            first();
    }
    void first() override {
        m_open = true;
        m_index = 0;
        generate();
    }
    // Past the last row it does nothing, so m_index never goes beyond m_count.
    void next() override {
        if (!eof()) {
            ++m_index;
            generate();
        }
    }
    // A closed pipeline reads as ended, and so does one with a count of zero or less.
    bool eof() const override { return !m_open || m_index >= m_count; }
    void close() override { m_open = false; }
    QStringList fieldNames() const override { return documentFields; }
    QVariantList values() const override { return eof() ? QVariantList() : m_row; }
    QVariant field(const QString& name) const override {
        return eof() ? QVariant() : fieldAt(documentFields, m_row, name);
    }

private:
    // rowChanged() runs after every move, including the move past the end with an empty row, so
    // TaxLines::masterRowChanged also sees the end and sets its count to zero.
    void generate() {
        if (eof()) {
            m_row.clear();
        } else {
            const int i = m_index;
            // 2000 documents fall on each day. For example, i = 4500 gives 2011-11-03, and the
            // emission date is the day before.
            const QDate day = QDate(2011, 11, 1).addDays(i / 2000);
            // The values depend only on i. For example, i = 3 gives series 1, number 100003, UF MS
            // and value 1000 + 111 / 100 = 1001.11. UF is SP when i is a multiple of 5, the remark
            // is set only when i is a multiple of 7, and LINHAS cycles through 1 to 4.
            m_row = {i + 1,
                     day,
                     QStringLiteral("NFe"),
                     QString::number(1 + i % 3),
                     QString::number(100000 + i),
                     day.addDays(-1),
                     QStringLiteral("Fornecedor de Insumos Agricolas %1 Ltda").arg(i % 97),
                     QStringLiteral("5011110%1550010000%2")
                         .arg(i % 1000, 3, 10, QChar(u'0'))
                         .arg(100000 + i, 18, 10, QChar(u'0')),
                     QStringLiteral("12.345.678/0001-%1").arg(i % 90 + 10),
                     QStringLiteral("28.%1.456-7").arg(i % 900 + 100),
                     i % 5 ? QStringLiteral("MS") : QStringLiteral("SP"),
                     1000.0 + (i * 37 % 100000) / 100.0,
                     i % 7 ? QString() : QStringLiteral("Nota complementar de frete"),
                     1 + i % 4};
        }
        rowChanged();
    }

    // The number of documents to produce. It stays fixed after construction.
    int m_count;
    int m_index = 0;
    bool m_open = false;
    QVariantList m_row;
};

// The tax lines of the master's current document (its LINHAS of them).
class SyntheticRegister::TaxLines : public Pipeline {
public:
    // The master is held by reference and must outlive this pipeline.
    explicit TaxLines(Pipeline& master) : m_master(master) { master.addDetail(*this); }
    // Only the position is reset here. How many lines there are comes from masterRowChanged().
    void open() override { first(); }
    void first() override { m_index = 0; }
    void next() override { ++m_index; }
    bool eof() const override { return m_index >= m_count; }
    // Zeroing the count keeps the pipeline at its end until the master moves again.
    void close() override { m_count = 0; }
    QStringList fieldNames() const override { return lineFields; }
    // Builds the row in lineFields order from field(), so values() and field() cannot disagree.
    QVariantList values() const override {
        QVariantList row;
        for (const QString& name : lineFields)
            row.append(field(name));
        return row;
    }
    QVariant field(const QString& name) const override {
        if (eof())
            return QVariant();
        // For example, document 1234 on line index 2 gives base 300 + 234 = 534 and tax 534 × 0.17
        // = 90.78.
        const double base = 100.0 * (m_index + 1) + m_document % 1000;
        if (name == u"CFOP")
            return m_index < 2 ? QStringLiteral("1102") : QStringLiteral("2102");
        if (name == u"TIPO")
            return m_index % 2 ? QStringLiteral("IPI") : QStringLiteral("ICMS");
        if (name == u"BASE_CALCULO")
            return base;
        if (name == u"ALIQUOTA")
            return 17.0;
        if (name == u"VALOR_IMPOSTO")
            return base * 0.17;
        if (name == u"VALOR_ISENTAS")
            return QVariant();
        // Only the fourth line has an amount here, and a document has four lines only when its
        // LINHAS is 4, that is, when i % 4 == 3.
        if (name == u"VALOR_OUTRAS")
            return m_index == 3 ? QVariant(base * 0.5) : QVariant();
        return QVariant();
    }

protected:
    // Reads the master's current document. At the master's end the count is 0, and the ID is null,
    // so toInt() gives 0.
    void masterRowChanged() override {
        m_index = 0;
        m_count = m_master.eof() ? 0 : m_master.field(QStringLiteral("LINHAS")).toInt();
        m_document = m_master.field(QStringLiteral("ID_NOTA_FISCAL")).toInt();
    }

private:
    Pipeline& m_master;
    int m_count = 0;
    int m_index = 0;
    int m_document = 0;
};

// m_lines is built from *m_documents, so m_documents must already exist when m_lines is
// initialised. The group on ID_NOTA_FISCAL is set to keep each document and its tax lines
// together, and its thin footer draws a rule under each document.
SyntheticRegister::SyntheticRegister(int documents)
    : m_documents(std::make_unique<Documents>(documents)),
      m_lines(std::make_unique<TaxLines>(*m_documents)) {
    m_report.setPipeline(m_documents.get());
    // Turns off the report's page cache, which the benchmark measures without.
    m_report.setCacheEnabled(false);
    auto& group =
        m_report.addGroup(QStringLiteral("grpDocumento"), {QStringLiteral("ID_NOTA_FISCAL")});
    group.setKeepTogether(true);
    group.footer().setHeight(0.3);
    group.footer().add<Line>(QStringLiteral("lnDocumento"), QRectF(0, 0, 197.3, 0),
                             Line::Direction::Horizontal);
    buildHeader();
    buildDetail();
    buildFooter();
}

// Defined in this file, where Documents and TaxLines are complete types, because std::unique_ptr
// must see the complete type to destroy it.
SyntheticRegister::~SyntheticRegister() = default;

void SyntheticRegister::buildHeader() {
    Band& header = m_report.pageHeader();
    header.setHeight(31.2);
    header.add<Label>(QStringLiteral("lblTitulo"), QRectF(0, 0.5, 197.3, 5),
                      QStringLiteral("Registro de Entradas"), arial(12, true), Align::Center);
    header.add<Label>(QStringLiteral("lblEmpresa"), QRectF(1, 7, 15, 3.5),
                      QStringLiteral("Empresa:"), arial(8));
    header.add<Label>(QStringLiteral("lblRazao"), QRectF(16, 7, 120, 3.5),
                      QStringLiteral("Comercio de Produtos Agropecuarios Exemplo S.A."), arial(8));
    header.add<Label>(QStringLiteral("lblCnpj"), QRectF(1, 11, 60, 3.5),
                      QStringLiteral("CNPJ: 12.345.678/0001-95"), arial(8));
    header.add<Label>(QStringLiteral("lblPeriodo"), QRectF(70, 11, 60, 3.5),
                      QStringLiteral("Período: 01/11/2011 a 30/11/2011"), arial(8));
    header.add<Label>(QStringLiteral("lblFolha"), QRectF(160, 11, 37, 3.5), QString(), arial(8),
                      Align::Right);
    header.add<Line>(QStringLiteral("lnTopo"), QRectF(0, 17.2, 197.3, 0),
                     Line::Direction::Horizontal);
    // headings and lefts must each have 16 entries, matching the loop bound below.
    const char* headings[] = {"DATA",    "ESP",     "SERIE",  "NUMERO",    "DATA", "CODIGO",
                              "UF",      "VALOR",   "CFOP",   "ICMS",      "BASE", "ALIQ",
                              "IMPOSTO", "ISENTAS", "OUTRAS", "OBSERVAÇÃO"};
    const double lefts[] = {0.5,  12.4, 18.5,  25.0,  37.0,  49.2,  70.1,  74.3,
                            92.6, 98.9, 104.5, 122.2, 128.0, 139.9, 156.1, 172.7};
    for (int i = 0; i < 16; ++i)
        header.add<Label>(QStringLiteral("lblCab%1").arg(i), QRectF(lefts[i], 18.5, 16, 3),
                          QString::fromUtf8(headings[i]), arial(5, true));
    header.add<Line>(QStringLiteral("lnCabecalho"), QRectF(0, 26.7, 197.3, 0),
                     Line::Direction::Horizontal);
    header.add<Shape>(QStringLiteral("shpTransporte"), QRectF(0, 27, 197.3, 4),
                      QColor(192, 192, 192), false);
    header.add<Label>(QStringLiteral("lblTransporte"), QRectF(1, 27.5, 40, 3),
                      QStringLiteral("Valor de Transporte"), arial(6, true));
    header.add<Label>(QStringLiteral("lblVlrTransp"), QRectF(60, 27.5, 31, 3), QString(),
                      arial(6, true), Align::Right);
    // Runs for each page. It fills in the folio number and shows the carried-amount strip only
    // from page 2 on, since page 1 has nothing carried over.
    header.setBeforePrint([](BandContext& context) {
        context.setText(QStringLiteral("lblFolha"),
                        QStringLiteral("Folha: ") +
                            platform::format::formatFloat(u"###,000", context.pageNumber()));
        const bool carried = context.pageNumber() > 1;
        context.setVisible(QStringLiteral("shpTransporte"), carried);
        context.setVisible(QStringLiteral("lblTransporte"), carried);
        context.setVisible(QStringLiteral("lblVlrTransp"), carried);
    });
}

void SyntheticRegister::buildDetail() {
    Band& detail = m_report.detail();
    detail.setHeight(7.5);
    // Each field is named "txt" plus its field name and is 2.5 tall. Tops of 0, 2.5 and 5.0 fill
    // the band's 7.5.
    auto field = [&detail](const char* name, double left, double top, double width, double size,
                           Align align = Align::Left) -> FieldText& {
        return detail.add<FieldText>(QStringLiteral("txt") + QString::fromLatin1(name),
                                     QRectF(left, top, width, 2.5), QString::fromLatin1(name),
                                     arial(size), align);
    };
    field("DATA_SAIDA_ENTRADA", 0.8, 0, 12, 6);
    field("ESPECIE", 13.0, 0, 6, 6);
    field("SERIE", 19.6, 0, 4, 6, Align::Center);
    field("DOCUMENTO", 24.0, 0, 12, 6, Align::Right);
    field("DATA_EMISSAO", 37.8, 0, 11, 6);
    field("RAZAO_SOCIAL_EMITENTE", 0.8, 2.5, 47.1, 5);
    field("CHAVE_ACESSO", 0.8, 5.0, 47.1, 5);
    field("CPF_CNPJ", 49.5, 0, 20, 6);
    field("RG_INSCRICAO", 49.5, 2.5, 20, 6);
    field("UF", 70.4, 0, 3, 6);
    field("VALOR_CONTABIL", 74.1, 0, 17.5, 6, Align::Right)
        .setDisplayFormat(QStringLiteral("#,0.00;(#,0.00)"));
    detail.add<Memo>(QStringLiteral("memoObs"), QRectF(173.0, 0, 23.3, 2.5),
                     QStringLiteral("OBSERVACOES_LIVROS"), arial(5));
    // Each rule is named after its x, so every name is distinct. The rules are set to stretch with
    // the band, which is needed when a document's tax lines are taller than 7.5; for example, four
    // lines take 4 × 2.5 = 10.
    for (const double x : columnRules)
        detail
            .add<Line>(QStringLiteral("lnColuna%1").arg(x), QRectF(x, 0, 0, 7.5),
                       Line::Direction::Vertical)
            .setStretchesWithBand(true);
    for (const double x : {0.0, 197.3})
        detail
            .add<Line>(QStringLiteral("lnLado%1").arg(x), QRectF(x, 0, 0, 7.5),
                       Line::Direction::Vertical)
            .setStretchesWithBand(true);

    // Has zero height, with Documents' detail pipeline, TaxLines, as its data. It draws one
    // 2.5-tall line per tax line of the current document.
    auto& lines = detail.add<SubReport>(QStringLiteral("subLinhas"), QRectF(92.1, 0, 80.4, 0),
                                        SubReport::Mode::Inline);
    Report& sub = lines.report();
    sub.setPipeline(m_lines.get());
    Band& line = sub.detail();
    line.setHeight(2.5);
    // By default, negative amounts show with a minus sign. The aliquot passes its own format,
    // which shows negatives in parentheses instead.
    auto amount = [&line](const char* name, double left, double width,
                          const char* format = ",0.00;-,0.00") {
        line.add<FieldText>(QStringLiteral("txt") + QString::fromLatin1(name),
                            QRectF(left, 0, width, 2.5), QString::fromLatin1(name), arial(6),
                            Align::Right)
            .setDisplayFormat(QString::fromLatin1(format));
    };
    line.add<FieldText>(QStringLiteral("txtCFOP"), QRectF(0.8, 0, 6, 2.5), QStringLiteral("CFOP"),
                        arial(6));
    line.add<FieldText>(QStringLiteral("txtTIPO"), QRectF(7.1, 0, 5, 2.5), QStringLiteral("TIPO"),
                        arial(5));
    amount("BASE_CALCULO", 14.0, 15.1);
    amount("ALIQUOTA", 29.9, 5.6, "#,0.00;(#,0.00)");
    amount("VALOR_IMPOSTO", 35.2, 11.6);
    amount("VALOR_ISENTAS", 47.4, 15.9);
    amount("VALOR_OUTRAS", 63.5, 16.1);
}

void SyntheticRegister::buildFooter() {
    Band& footer = m_report.pageFooter();
    footer.setHeight(4.5);
    footer.add<Shape>(QStringLiteral("shpTransportar"), QRectF(0, 0.2, 197.3, 4),
                      QColor(192, 192, 192), false);
    footer.add<Label>(QStringLiteral("lblTransportar"), QRectF(1, 0.7, 40, 3),
                      QStringLiteral("Valor à Transportar"), arial(6, true));
    footer.add<RunningSum>(QStringLiteral("calcTransp"), QRectF(60, 0.7, 31, 3),
                           QStringLiteral("VALOR_CONTABIL"), QStringLiteral("###,###,##0.00"),
                           arial(6, true));
    // After each footer prints, copies the running sum into lblVlrTransp, the label that
    // buildHeader places in the page header.
    footer.setAfterPrint([](BandContext& context) {
        context.setText(QStringLiteral("lblVlrTransp"),
                        platform::format::formatFloat(u"###,###,##0.00",
                                                      context.sum(QStringLiteral("calcTransp"))));
    });
}

/*
 * Builds an SQLite file of documents and their tax lines and checks how query pipelines feed
 * reports from it. In the fixture, a master pipeline over the documents drives a detail pipeline
 * that is tied to it by ID_NOTA_FISCAL, and an inline subreport in the master's detail band prints
 * the detail rows. The tests render that report to PDF and to a text file. They also read a sliced
 * master query with a merged detail query as one stream. SetUp builds the data and the report, and
 * TearDown closes both queries before the database.
 */
#include "support/pdf_words.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/graphic_components.h"
#include "platform/report/merged_detail_pipeline.h"
#include "platform/report/pdf_output.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/sliced_query_pipeline.h"
#include "platform/report/subreport.h"
#include "platform/report/text_components.h"
#include "platform/report/text_file_device.h"
#include "platform/report/whole_file.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;
using platform::db::Database;
using platform::db::Query;

namespace {

// Documents with their tax lines in an SQLite file reached as "Data_Base": document 1 has
// three lines, document 2 none, document 3 one.
class QueryReport : public ::testing::Test {
protected:
    void SetUp() override {
        // The file sits in the fixture's own temporary directory, so each test starts from the
        // same freshly written rows.
        const QString file = m_dir.filePath(QStringLiteral("data.db"));
        {
            QSqlDatabase setup =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            setup.setDatabaseName(file);
            ASSERT_TRUE(setup.open());
            QSqlQuery sql(setup);
            for (const char* statement :
                 {"CREATE TABLE nota (ID_NOTA_FISCAL INTEGER, DOCUMENTO TEXT, OBS TEXT)",
                  "INSERT INTO nota VALUES (1, '100', 'um'), (2, '101', 'dois'), (3, '102', "
                  "'tres')",
                  "CREATE TABLE linha (ID_NOTA_FISCAL INTEGER, CFOP TEXT, VALOR REAL)",
                  "INSERT INTO linha VALUES (1, '1102', 10.5), (1, '1403', 20), (1, '2102', "
                  "30.25), (3, '1556', 7)"})
                ASSERT_TRUE(sql.exec(QString::fromLatin1(statement)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
        m_database.setParams({QStringLiteral("SERVER NAME=") + file});

        m_notas.setSql({"SELECT ID_NOTA_FISCAL, DOCUMENTO, OBS FROM nota ORDER BY ID_NOTA_FISCAL"});
        // The test below expects each document's lines right beside it, so :ID_NOTA_FISCAL has to
        // take the current master row's field of that name, as listed in setMaster.
        m_linhas.setSql({"SELECT CFOP, VALOR FROM linha",
                         "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY CFOP"});
        m_detailPipeline.setMaster(m_masterPipeline, {QStringLiteral("ID_NOTA_FISCAL")});

        m_report.setPipeline(&m_masterPipeline);
        Band& detail = m_report.detail();
        detail.setHeight(5);
        detail.add<FieldText>(QStringLiteral("txtDocumento"), QRectF(0, 0, 30, 4),
                              QStringLiteral("DOCUMENTO"), arial(8));
        detail.add<FieldText>(QStringLiteral("txtCfopLista"), QRectF(30, 0, 0, 4),
                              QStringLiteral("ID_NOTA_FISCAL"), arial(8));
        auto& lines = detail.add<SubReport>(QStringLiteral("subLinhas"), QRectF(60, 0, 100, 0),
                                            SubReport::Mode::Inline);
        Report& sub = lines.report();
        sub.setPipeline(&m_detailPipeline);
        sub.detail().setHeight(4);
        sub.detail().add<FieldText>(QStringLiteral("txtCfop"), QRectF(0, 0, 20, 4),
                                    QStringLiteral("CFOP"), arial(8));
        // With this format, 10.5 is printed as "10,50" and 7 as "7,00" in the expected lines.
        sub.detail()
            .add<FieldText>(QStringLiteral("txtValorLinha"), QRectF(20, 0, 30, 4),
                            QStringLiteral("VALOR"), arial(8), Align::Right)
            .setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        detail.add<FieldText>(QStringLiteral("txtObs"), QRectF(170, 0, 20, 4),
                              QStringLiteral("OBS"), arial(8));
    }

    void TearDown() override {
        // Both queries are closed before the database they run on.
        m_notas.close();
        m_linhas.close();
        m_database.close();
    }

    // Members are destroyed in reverse order, so the temporary directory holding the SQLite file
    // outlives the database, queries and pipelines that use it.
    QTemporaryDir m_dir;
    Database m_database{QStringLiteral("Data_Base")};
    Query m_notas;
    Query m_linhas;
    // Each pipeline keeps the query declared above it, so the queries must be declared first.
    QueryPipeline m_masterPipeline{m_notas};
    QueryPipeline m_detailPipeline{m_linhas};
    Report m_report{QStringLiteral("notas")};
};

TEST_F(QueryReport, DetailLinesFollowTheirDocumentAndStretchItsBand) {
    const QString path = m_dir.filePath(QStringLiteral("notas.pdf"));
    ReportDocument document(m_report);
    writePdf(document, path, QStringLiteral("notas"));
    const std::vector<PdfPage> pages = readPdf(path);
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];

    // Positions come in PDF points, and pointsPerMm turns the band heights in millimetres into the
    // same unit.
    const double doc100 = page.find(QStringLiteral("100")).top();
    const double doc101 = page.find(QStringLiteral("101")).top();
    const double doc102 = page.find(QStringLiteral("102")).top();
    EXPECT_EQ(page.lineAt(page.find(QStringLiteral("100")).center().y()), "100 1102 10,50 um");
    EXPECT_NEAR(page.find(QStringLiteral("1403")).top() - doc100, 4 * pointsPerMm, 0.3);
    EXPECT_NEAR(page.find(QStringLiteral("2102")).top() - doc100, 8 * pointsPerMm, 0.3);
    // Three lines of 4 mm push the next document below the band's 5 mm; no lines keep it.
    EXPECT_NEAR(doc101 - doc100, 12 * pointsPerMm, 0.3);
    // Document 101 has no lines, so only the band's own 5 mm separates it from 102.
    EXPECT_NEAR(doc102 - doc101, 5 * pointsPerMm, 0.3);
    EXPECT_EQ(page.lineAt(page.find(QStringLiteral("102")).center().y()), "102 1556 7,00 tres");
}

TEST_F(QueryReport, TextFileHasOneRecordPerDocumentInTheGivenOrder) {
    const QString path = m_dir.filePath(QStringLiteral("notas.txt"));
    WholeFile written(path);
    // The columns follow this list, not the query's order. The unknown field AUSENTE still gets a
    // column, written as an empty quoted value, and every value is quoted, numbers too.
    writeTextFile(m_report, written.device(),
                  {QStringLiteral("OBS"), QStringLiteral("DOCUMENTO"),
                   QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("AUSENTE")});
    written.commit();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "\"um\",\"100\",\"1\",\"\"\n"
                                                 "\"dois\",\"101\",\"2\",\"\"\n"
                                                 "\"tres\",\"102\",\"3\",\"\"\n");
}

TEST_F(QueryReport, SlicedQueryReadsItsSlicesAsOneStreamWithTheirMergedDetails) {
    // Each slice numbers its documents from 1 again; the merged lines follow the same slices.
    const platform::db::SqlText numbered =
        "SELECT ID_NOTA_FISCAL, DOCUMENTO, ROW_NUMBER() OVER (ORDER BY ID_NOTA_FISCAL) AS SEQ "
        "FROM nota WHERE ID_NOTA_FISCAL BETWEEN :DE AND :ATE";
    Query documents;
    documents.setSql({numbered, "ORDER BY ID_NOTA_FISCAL"});
    Query lines;
    lines.setSql(
        {"SELECT C.SEQ, L.CFOP FROM (", numbered,
         ") C JOIN linha L ON L.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL ORDER BY C.SEQ, L.CFOP"});
    const auto slice = [](int from, int to) {
        return QVariantMap{{QStringLiteral("DE"), from}, {QStringLiteral("ATE"), to}};
    };
    // Empty slices first, in the middle and last are passed over.
    SlicedQueryPipeline master(documents,
                               {slice(0, 0), slice(1, 1), slice(5, 9), slice(2, 3), slice(4, 4)});
    master.addFollower(lines);
    // Detail rows are matched to the current master row on SEQ. Document 101 has none, so it reads
    // as "101:".
    MergedDetailPipeline detail(lines, master, QStringLiteral("SEQ"));
    const auto read = [&] {
        QStringList read;
        for (; !master.eof(); master.next()) {
            QStringList cfops;
            for (; !detail.eof(); detail.next())
                cfops << detail.field(QStringLiteral("CFOP")).toString();
            read << master.field(QStringLiteral("DOCUMENTO")).toString() + u':' + cfops.join(u',');
        }
        return read.join(u' ');
    };
    master.open();
    EXPECT_EQ(read(), "100:1102,1403,2102 101: 102:1556");
    // After first(), a second read gives the same result, so rewinding starts again from the first
    // slice.
    master.first();
    EXPECT_EQ(read(), "100:1102,1403,2102 101: 102:1556");
    // These queries are local to the test, so TearDown does not close them.
    documents.close();
    lines.close();
}

} // namespace

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement_cancelling.h"
#include "support/test_database.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::db::Query;
using platform::db::StatementCancelled;
using platform::db::StatementCancelling;

namespace {

// A statement the server does not answer for a minute (pg_sleep stands for a server that
// stopped answering, or a lock it waits for): while it waits, the window paints and its Cancel
// button ends the statement; the window's other controls take no input meanwhile.
TEST(StatementCancellingTest, CancelEndsAStatementTheServerDoesNotAnswer) {
    if (!support::postgresqlAvailable())
        GTEST_SKIP() << "LIVROS_TEST_PG is not set";
    support::TestHostDatabase banco(support::Engine::Postgresql,
                                    support::TestHostDatabase::Content::Schema);
    platform::db::Database database(QStringLiteral("Banco_Cancelamento"));
    database.attach(banco.host().hostConnection());
    QWidget janela;
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &janela);
    auto* outro = new QPushButton(QStringLiteral("Outro"), &janela);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(cancelar);
    layout->addWidget(outro);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    int outros = 0;
    QObject::connect(outro, &QPushButton::clicked, [&outros] { ++outros; });

    Query espera(QStringLiteral("Banco_Cancelamento"));
    espera.setSql({"SELECT pg_sleep(60)"});
    QElapsedTimer relogio;
    {
        StatementCancelling cancelamento(cancelar);
        QObject::connect(cancelar, &QPushButton::clicked,
                         [&cancelamento] { cancelamento.cancel(); });
        QTimer::singleShot(300, [outro, cancelar] {
            QTest::mouseClick(outro, Qt::LeftButton);
            QTest::keyClick(outro, Qt::Key_Space);
            QTest::mouseClick(cancelar, Qt::LeftButton);
        });
        relogio.start();
        EXPECT_THROW(espera.open(), StatementCancelled);
        EXPECT_LT(relogio.elapsed(), 20000);
        EXPECT_EQ(outros, 0);
        // Once cancelled, the scope sends no other statement.
        EXPECT_THROW(espera.open(), StatementCancelled);
    }
    Query depois(QStringLiteral("Banco_Cancelamento"));
    depois.setSql({"SELECT 1"});
    depois.open();
    EXPECT_EQ(depois.field(0).asInteger(), 1);
    QTest::mouseClick(outro, Qt::LeftButton);
    EXPECT_EQ(outros, 1);
}

} // namespace

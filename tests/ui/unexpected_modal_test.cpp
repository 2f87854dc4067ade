#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The tests' own safety net: a modal window nobody drives fails the test that opened it, naming
// the window, and is closed instead of waiting for ctest's timeout.
TEST(TestSupport, AnUnexpectedModalWindowFailsTheTestAndIsClosed) {
    QDialog inesperada;
    inesperada.setObjectName(QStringLiteral("JanelaInesperada"));
    int resultado = -1;
    EXPECT_NONFATAL_FAILURE(resultado = inesperada.exec(), "JanelaInesperada");
    EXPECT_EQ(resultado, QDialog::Rejected);
}

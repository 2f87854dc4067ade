#include "platform/ui/printer_target.h"

#include <QPrinter>
#include <gtest/gtest.h>

using platform::report::PrintTarget;

// What the print dialog left on the printer, as the print job takes it (a file printer: it
// has no duplex).
TEST(PrinterTarget, TheDialogsChoicesReachTheJob) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/tmp/registro.pdf"));
    printer.setDocName(QStringLiteral("Registro de Entradas"));
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    printer.setPageOrder(QPrinter::LastPageFirst);
    printer.setColorMode(QPrinter::GrayScale);
    const PrintTarget file = platform::ui::printTarget(printer, 3, 7);
    EXPECT_EQ(file.file, QStringLiteral("/tmp/registro.pdf"));
    EXPECT_TRUE(file.printer.isEmpty());
    EXPECT_EQ(file.title, QStringLiteral("Registro de Entradas"));
    EXPECT_EQ(file.copies, 2);
    EXPECT_TRUE(file.collate);
    EXPECT_TRUE(file.lastPageFirst);
    EXPECT_TRUE(file.grayScale);
    EXPECT_EQ(file.resolution, printer.resolution());
    EXPECT_EQ(file.from, 3);
    EXPECT_EQ(file.to, 7);

    // The other choice of each.
    printer.setPageOrder(QPrinter::FirstPageFirst);
    printer.setColorMode(QPrinter::Color);
    const PrintTarget other = platform::ui::printTarget(printer);
    EXPECT_FALSE(other.lastPageFirst);
    EXPECT_FALSE(other.grayScale);
    EXPECT_EQ(other.from, 1);
    EXPECT_EQ(other.to, 0);
}

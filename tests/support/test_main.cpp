#include "runtime_directory.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widgets need a platform; the offscreen one has fonts, so reports render real text.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::ensureRuntimeDirectory();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "support/test_application.h"

#include "runtime_directory.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widgets need a platform; the offscreen one has fonts, so reports render real text.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The workstation of the tests is an unconfigured machine, whatever the developer's locale:
    // the library then takes the Brazilian separators.
    qputenv("LC_ALL", "C.UTF-8");
    host::ensureRuntimeDirectory();
    support::TestApplication app(argc, argv);
    // What the windows remember of the user's choices stays out of the developer's own settings.
    const QTemporaryDir configuracoes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

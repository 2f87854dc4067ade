#include "support/library_fixture.h"

#include "datamodule/data_module_library.h"
#include "plugin/lifecycle.h"

namespace support {

void LibraryTest::SetUp() {
    HostTest::SetUp();
    if (IsSkipped())
        return;
    livros::startUp();
    bind(defaultRows());
}

void LibraryTest::TearDown() {
    if (livros::DataModule_Library)
        livros::libExit();
    database.reset();
}

SessionRows LibraryTest::defaultRows() {
    return {{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
            {QStringLiteral("LANGUAGE"), QStringLiteral("1")}};
}

void LibraryTest::bind(const SessionRows& rows) {
    database->host().writeSessionRows(rows);
    livros::dbSync(database->host().handle());
}

} // namespace support

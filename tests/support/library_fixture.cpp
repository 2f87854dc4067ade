#include "support/library_fixture.h"

#include "datamodule/data_module_library.h"
#include "plugin/lifecycle.h"

namespace support {

void LibraryTest::SetUp() {
    EngineTest::SetUp();
    if (IsSkipped())
        return;
    database = std::make_unique<TestHostDatabase>(GetParam(), TestHostDatabase::Content::Demo);
    database->host().openSession(QStringLiteral("ADMIN"), 1);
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

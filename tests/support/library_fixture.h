#pragma once

#include "support/test_database.h"

#include <QList>
#include <QPair>

namespace support {

using SessionRows = QList<QPair<QString, QString>>;

// The library loaded and bound, as the host leaves it: a demo host database (with the library's
// own objects unless told otherwise) with the host's session open (user ADMIN, company 1), the
// library's start-up run and DBSync called with the session rows. LibExit runs at the end
// unless the test ran it.
class LibraryTest : public HostTest {
protected:
    explicit LibraryTest(host::LibraryObjects libraryObjects = host::LibraryObjects::Installed)
        : HostTest(TestHostDatabase::Content::Demo, libraryObjects) {}
    void SetUp() override;
    void TearDown() override;

    // Writes the rows and calls DBSync with the host's handle.
    void bind(const SessionRows& rows);
    static SessionRows defaultRows();
};

} // namespace support

#pragma once

#include <QString>
#include <functional>

namespace host {

// Whether a database made by createDemoDatabase gets the library's own objects (made by the
// library's installer, with the demo's settings of the book terms in them) or is a host that
// never installed the library.
enum class LibraryObjects { Installed, Absent };

// Creates a host database (a SQLite file, or the host schemas of a PostgreSQL database) with
// the demo data, or with synthetic documents when documentos > 0. An existing host database
// (a SQLite file, or a PostgreSQL database with the host's objects) is replaced only when
// substituir is set; a file that is not a host database is never replaced. The new database
// takes the old one's place only when complete: a SQLite file is built under a new name in the
// same folder and renamed over the old one, a PostgreSQL database is rebuilt in one
// transaction. A failure part-way leaves the old database as it was and no file behind.
// `stage` hears of each step as it starts ("gerando os documentos", ...).
void createDemoDatabase(const QString& target, int documentos = 0, quint32 semente = 1,
                        bool substituir = false,
                        LibraryObjects libraryObjects = LibraryObjects::Installed,
                        const std::function<void(const QString&)>& stage = {});

} // namespace host

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files as tests set them up and read them back.
namespace support {

// The file's bytes; empty when it cannot be read.
QByteArray contents(const QString& path);
// Writes the bytes as the whole file; a failure fails the test.
void put(const QString& path, const QByteArray& bytes);
// The names in the folder, hidden ones included.
QStringList entries(const QString& folder);

} // namespace support

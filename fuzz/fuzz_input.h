#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// What a fuzz target receives: the bytes libFuzzer made, or a file of the corpus read back.
namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The bytes as the words of a command line, one per line.
inline QStringList words(const uint8_t* data, size_t size) {
    return QString::fromUtf8(bytes(data, size)).split(u'\n');
}

} // namespace fuzz

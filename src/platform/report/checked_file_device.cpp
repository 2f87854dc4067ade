/*
 * Writes a report file through write(2) while hashing every byte handed to it. writeData hashes
 * the bytes, flushes the gathered buffer when they would overflow it, then sends large writes
 * straight on and gathers small ones; send loops until the system has taken everything. fail keeps
 * only the first error, and any write after it returns -1.
 */
#include "platform/report/checked_file_device.h"

#include <cerrno>
#include <unistd.h>

namespace platform::report {

namespace {

// 64 × 1024 = 65,536 bytes.
constexpr qint64 gatheredLimit = 64 * 1024;

} // namespace

QString cannotWrite(const QString& name, int error) {
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
        .arg(name, qt_error_string(error));
}

CheckedFileDevice::CheckedFileDevice(int descriptor, const QString& name)
    : m_descriptor(descriptor), m_name(name) {
    m_gathered.reserve(gatheredLimit);
    // Unbuffered, so every QIODevice write reaches writeData at once.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool CheckedFileDevice::send(const char* data, qint64 size) {
    while (size > 0 && !failed()) {
        const ssize_t written = ::write(m_descriptor, data, size_t(size));
        // A write cut short by a signal is retried with the same bytes.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A regular file takes nothing without an error only when it cannot grow.
            fail(written < 0 ? errno : ENOSPC);
            break;
        }
        data += written;
        size -= written;
    }
    return !failed();
}

void CheckedFileDevice::fail(int error) {
    // The first error wins; later ones leave the message as it was.
    if (failed())
        return;
    m_error = error;
    setErrorString(cannotWrite(m_name, error));
}

bool CheckedFileDevice::sendGathered() {
    const bool sent = send(m_gathered.constData(), m_gathered.size());
    m_gathered.clear();
    return sent;
}

QString CheckedFileDevice::sha256() const {
    return QString::fromLatin1(m_hash.result().toHex());
}

qint64 CheckedFileDevice::readData(char*, qint64) {
    return -1;
}

qint64 CheckedFileDevice::writeData(const char* data, qint64 size) {
    if (failed())
        return -1;
    // The hash takes the bytes before the write is attempted.
    m_hash.addData(QByteArrayView(data, size));
    // Example: 60,000 bytes gathered plus a 10,000-byte write exceed 65,536, so the gathered bytes
    // are sent first and the new ones gathered.
    if (m_gathered.size() + size > gatheredLimit && !sendGathered())
        return -1;
    if (size >= gatheredLimit) {
        if (!send(data, size))
            return -1;
    } else {
        m_gathered.append(data, size);
    }
    return size;
}

} // namespace platform::report

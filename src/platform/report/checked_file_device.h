#pragma once

#include <QCryptographicHash>
#include <QIODevice>
#include <QString>

namespace platform::report {

// "Não foi possível gravar o arquivo" with the file's name and the system's reason for error number
// `error`.
QString cannotWrite(const QString& name, int error);

// A write-only device over a file descriptor it does not own. Every byte goes to the file
// through write(2), called again until the system has taken all of it. The first failure is
// kept: errorString() names the file and the system's reason, and every later write fails.
// The SHA-256 of the bytes taken is kept as they go. Small writes are gathered up to 64 KiB
// before they reach the system; sendGathered() hands over what is gathered.
class CheckedFileDevice : public QIODevice {
public:
    // `name` is the file the messages speak of.
    CheckedFileDevice(int descriptor, const QString& name);

    bool isSequential() const override { return true; }
    // Hands every gathered byte to the system; false once any write has failed.
    bool sendGathered();
    bool failed() const { return m_error != 0; }
    // Fails the file with the system's error number: an error the file meets outside write().
    void fail(int error);
    // The lower-case hex SHA-256 of every byte written so far.
    QString sha256() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool send(const char* data, qint64 size);

    int m_descriptor;
    QString m_name;
    int m_error = 0;
    QByteArray m_gathered;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

} // namespace platform::report

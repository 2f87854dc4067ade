#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// Base of every error the system raises: a message meant for the error dialog, kept as
// QString so accents survive, and as UTF-8 for what().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform

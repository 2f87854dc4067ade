#pragma once

#include <QString>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

// A server on 127.0.0.1 that takes connections and never answers (the system completes the
// connection; nothing reads or writes on it).
class ServidorMudo {
public:
    ServidorMudo() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        if (m_socket >= 0 &&
            ::bind(m_socket, reinterpret_cast<sockaddr*>(&endereco), tamanho) == 0 &&
            ::listen(m_socket, 8) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0)
            m_porta = ntohs(endereco.sin_port);
    }
    ~ServidorMudo() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;

    // 0 when the server could not listen.
    int porta() const { return m_porta; }
    QString url() const {
        return QStringLiteral("postgresql://ninguem:senha@127.0.0.1:%1/livros").arg(m_porta);
    }

private:
    int m_socket = -1;
    int m_porta = 0;
};

} // namespace support

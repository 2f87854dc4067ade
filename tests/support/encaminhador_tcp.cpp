#include "support/encaminhador_tcp.h"

#include <QUrl>
#include <QUrlQuery>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {
namespace {

int conectaAo(const QByteArray& servidor, int porta) {
    addrinfo dica{};
    dica.ai_family = AF_INET;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* enderecos = nullptr;
    if (::getaddrinfo(servidor.constData(), QByteArray::number(porta).constData(), &dica,
                      &enderecos) != 0)
        return -1;
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s >= 0 && ::connect(s, enderecos->ai_addr, enderecos->ai_addrlen) != 0) {
        ::close(s);
        s = -1;
    }
    ::freeaddrinfo(enderecos);
    return s;
}

int portaLocal(int s) {
    sockaddr_in endereco{};
    socklen_t tamanho = sizeof endereco;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    return ntohs(endereco.sin_port);
}

bool escreveTudo(int s, const char* dados, ssize_t tamanho) {
    while (tamanho > 0) {
        const ssize_t escritos = ::send(s, dados, size_t(tamanho), MSG_NOSIGNAL);
        if (escritos <= 0)
            return false;
        dados += escritos;
        tamanho -= escritos;
    }
    return true;
}

} // namespace

EncaminhadorTcp::EncaminhadorTcp(const QString& servidor, int porta, QByteArray gatilho,
                                 AoGatilho aoGatilho)
    : m_servidor(servidor.toUtf8()), m_portaServidor(porta), m_gatilho(std::move(gatilho)),
      m_aoGatilho(std::move(aoGatilho)) {
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_escuta < 0 ||
        ::bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::listen(m_escuta, 16) != 0)
        return;
    m_porta = portaLocal(m_escuta);
    m_aceitacao = std::thread(&EncaminhadorTcp::aceita, this);
}

EncaminhadorTcp::~EncaminhadorTcp() {
    m_fim = true;
    if (m_aceitacao.joinable())
        m_aceitacao.join();
    const std::lock_guard trava(m_mutex);
    for (std::thread& conexao : m_conexoes)
        conexao.join();
    if (m_escuta >= 0)
        ::close(m_escuta);
}

QString EncaminhadorTcp::atraves(const QString& url) const {
    QUrl u(url);
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_porta);
    // The trigger is read in the statements' text: no TLS.
    QUrlQuery parametros(u);
    parametros.removeAllQueryItems(QStringLiteral("sslmode"));
    parametros.addQueryItem(QStringLiteral("sslmode"), QStringLiteral("disable"));
    u.setQuery(parametros);
    return u.toString(QUrl::FullyEncoded);
}

void EncaminhadorTcp::aceita() {
    while (!m_fim) {
        pollfd espera{m_escuta, POLLIN, 0};
        if (::poll(&espera, 1, 50) <= 0)
            continue;
        const int cliente = ::accept(m_escuta, nullptr, nullptr);
        if (cliente < 0)
            continue;
        // Once stopped, a new connection (a cancel request) is taken and never answered.
        const int servidor = m_parado ? -1 : conectaAo(m_servidor, m_portaServidor);
        const std::lock_guard trava(m_mutex);
        m_conexoes.emplace_back(&EncaminhadorTcp::encaminha, this, cliente, servidor);
    }
}

void EncaminhadorTcp::encaminha(int cliente, int servidor) {
    char dados[65536];
    bool aberta = servidor >= 0;
    while (!m_fim) {
        if (m_parado || !aberta) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        pollfd espera[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
        if (::poll(espera, 2, 50) <= 0)
            continue;
        if (espera[0].revents) {
            const ssize_t lidos = ::recv(cliente, dados, sizeof dados, 0);
            if (lidos <= 0) {
                aberta = false;
                continue;
            }
            if (!m_disparou && QByteArray::fromRawData(dados, lidos).contains(m_gatilho)) {
                m_quando = std::chrono::steady_clock::now();
                m_disparou = true;
                if (!m_aoGatilho(portaLocal(servidor))) {
                    m_parado = true;
                    continue;
                }
            }
            aberta = escreveTudo(servidor, dados, lidos);
        }
        if (aberta && espera[1].revents) {
            const ssize_t lidos = ::recv(servidor, dados, sizeof dados, 0);
            aberta = lidos > 0 && escreveTudo(cliente, dados, lidos);
        }
        if (!aberta) {
            // The server's end closed: the client reads the end too.
            ::shutdown(cliente, SHUT_RDWR);
        }
    }
    ::close(cliente);
    if (servidor >= 0)
        ::close(servidor);
}

} // namespace support

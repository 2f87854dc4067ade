#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

// A TCP forwarder on 127.0.0.1 to a server, both ways, for every connection it takes. When a
// client sends bytes holding `gatilho` (a statement's text), `aoGatilho` runs first, with the
// port of the forwarder's own end towards the server (the server sees it as the client's
// port), and answers whether to go on forwarding: when it says no, the forwarder stops
// forwarding anything, on every connection and on those it takes later, while keeping them
// open, as a server or a link that stopped answering with TCP still up.
class EncaminhadorTcp {
public:
    using AoGatilho = std::function<bool(int portaNoServidor)>;

    EncaminhadorTcp(const QString& servidor, int porta, QByteArray gatilho, AoGatilho aoGatilho);
    ~EncaminhadorTcp();
    EncaminhadorTcp(const EncaminhadorTcp&) = delete;
    EncaminhadorTcp& operator=(const EncaminhadorTcp&) = delete;

    // 0 when it could not listen.
    int porta() const { return m_porta; }
    // The postgresql:// URL given, through the forwarder, without TLS.
    QString atraves(const QString& url) const;
    bool disparou() const { return m_disparou; }
    // When the trigger went off (steady clock).
    std::chrono::steady_clock::time_point quandoDisparou() const { return m_quando; }

private:
    void aceita();
    void encaminha(int cliente, int servidor);

    QByteArray m_servidor;
    int m_portaServidor;
    QByteArray m_gatilho;
    AoGatilho m_aoGatilho;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<bool> m_fim = false;
    std::atomic<bool> m_parado = false;
    std::atomic<bool> m_disparou = false;
    std::chrono::steady_clock::time_point m_quando;
    std::mutex m_mutex;
    std::vector<std::thread> m_conexoes;
    std::thread m_aceitacao;
};

} // namespace support

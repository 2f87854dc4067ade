/*
 * Builds the host's window around one database session and one loaded plug-in. The constructor
 * opens the session, writes its parameters and binds the plug-in through synchronize, then adds
 * one button per entry point. Every button runs its entry point through call, so an exception it
 * raises is shown in an error box instead of leaving the slot. Closing the window and destroying
 * it both go through releasePlugin, which calls LibExit and unloads the library at most once.
 */
#include "host_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

HostWindow::HostWindow(const HostOptions& options)
    : m_options(options), m_database(std::make_unique<HostDatabase>(options.database)),
      m_plugin(std::make_unique<PluginLibrary>(options.pluginPath)) {
    setWindowTitle(QStringLiteral("Host - livros fiscais"));
    // The session has to be open before synchronize writes its rows and hands the connection to
    // DBSync, which must come before any register entry point.
    m_database->openSession(options.usuario, options.empresa);
    synchronize();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Banco: %1\nUsuário: %2   Empresa: %3")
                       .arg(HostDatabase::displayName(options.database), options.usuario)
                       .arg(options.empresa)));
    // The action is captured by value in the slot's lambda, so it outlives this constructor, and
    // every click goes through call.
    const auto button = [&](const QString& caption, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, action] { call(action); });
        layout->addWidget(b);
    };
    button(QStringLiteral("Livro de Entradas (modal)"),
           [this] { m_plugin->relatorioEntrada(true); });
    button(QStringLiteral("Livro de Entradas"), [this] { m_plugin->relatorioEntrada(false); });
    button(QStringLiteral("Livro de Saídas (modal)"), [this] { m_plugin->relatorioSaida(true); });
    button(QStringLiteral("Livro de Saídas"), [this] { m_plugin->relatorioSaida(false); });
    // These two entry points are optional, so their buttons are added only when the plug-in
    // exports them.
    if (m_plugin->temApuracao())
        button(QStringLiteral("Apuração do ICMS"), [this] { m_plugin->apuracaoIcms(false); });
    if (m_plugin->temLivrosEmitidos())
        button(QStringLiteral("Livros emitidos"), [this] { m_plugin->livrosEmitidos(false); });
    button(QStringLiteral("Reconectar (DBSync)"), [this] { synchronize(); });
    // Wide enough for its title in a title bar's larger font, beside the title bar's buttons.
    resize(qMax(sizeHint().width(), qRound(420 * logicalDpiX() / 96.0)), sizeHint().height());
}

HostWindow::~HostWindow() {
    releasePlugin();
}

QString HostWindow::versaoPlugin() const {
    const QString versao = m_plugin->versao();
    return versao.isEmpty() ? QStringLiteral("?") : versao;
}

// LibExit and unloading happen as the window closes, before quit ends the event loop; the
// destructor's later releasePlugin then finds m_plugin empty and returns.
void HostWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    releasePlugin();
    QCoreApplication::quit();
}

// The null check makes the second call, from the destructor after a close, do nothing; reset
// destroys the PluginLibrary, whose destructor runs dlclose, only after LibExit.
void HostWindow::releasePlugin() {
    if (!m_plugin)
        return;
    m_plugin->libExit();
    m_plugin.reset();
}

// Rewrites the four session rows (server, user, company, language) and binds the plug-in to the
// connection again; the Reconectar button repeats what the constructor did first.
void HostWindow::synchronize() {
    m_database->writeSessionRows(
        {{QStringLiteral("SERVER NAME"), HostDatabase::displayName(m_options.database)},
         {QStringLiteral("USER NAME"), m_options.usuario},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(m_options.empresa)},
         {QStringLiteral("LANGUAGE"), QString::number(m_options.idioma)}});
    m_plugin->dbSync(m_database->handle());
}

// Only std::exception is caught; its what() text is read as UTF-8 and shown under the window's
// title.
void HostWindow::call(const std::function<void()>& entryPoint) {
    try {
        entryPoint();
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}

} // namespace host

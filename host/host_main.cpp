// livros-host: a small program that plays the host application for the plug-in.
#include "host_options.h"
#include "host_window.h"
#include "platform/options/arguments.h"
#include "runtime_directory.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

namespace {

const char usage[] =
    "uso: livros-host [--usuario NOME] [--empresa CÓDIGO] [--idioma N] [--plugin ARQUIVO]\n"
    "                 [--verificar] BANCO\n"
    "  faz o papel do aplicativo host: abre o banco de dados, carrega o plug-in dos livros\n"
    "  e oferece os dois livros\n"
    "  BANCO       arquivo SQLite ou "
    "postgresql://usuario@servidor:porta/banco[?parametro=valor...];\n"
    "              a senha vem de PGPASSWORD ou do arquivo de senhas (~/.pgpass)\n"
    "  --usuario   usuário do host (ADMIN)\n"
    "  --empresa   empresa da sessão (1)\n"
    "  --idioma    1 português, 2 espanhol, 3 inglês (1)\n"
    "  --plugin    a biblioteca do plug-in (a instalada ao lado do programa, ou a do build)\n"
    "  --verificar carrega o plug-in, liga-o ao banco, mostra a versão e sai, sem janela\n";

} // namespace

int main(int argc, char** argv) {
    host::ensureRuntimeDirectory();
    QStringList arguments;
    // argv[0] is skipped, and each argument is decoded from the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream err(stderr);
    // --help is checked before parsing, so it prints the usage and exits 0 even alongside invalid
    // arguments.
    if (arguments.contains(QStringLiteral("--help"))) {
        QTextStream(stdout) << usage;
        return 0;
    }
    host::HostOptions options;
    try {
        options = host::readHostOptions(arguments);
    } catch (const platform::options::UsageError& error) {
        err << "livros-host: " << error.message() << '\n' << usage;
        // Usage errors exit with 2, keeping them apart from runtime failures, which exit with 1.
        return 2;
    }
    if (options.verificar)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so it never consumes or reinterprets the host's own options.
    // QApplication keeps a reference to qtArgc, which lives until main returns.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("livros-host"));
    try {
        host::HostWindow window(options);
        if (options.verificar) {
            QTextStream(stdout) << "livros-host: plug-in " << options.pluginPath << ", versão "
                                << window.versaoPlugin() << ", ligado ao banco "
                                << host::HostDatabase::displayName(options.database) << '\n';
            return 0;
        }
        window.show();
        return application.exec();
    } catch (const std::exception& error) {
        const auto* own = dynamic_cast<const platform::Error*>(&error);
        // platform::Error carries its own message; for any other exception, what() is decoded as
        // UTF-8.
        const QString message = own ? own->message() : QString::fromUtf8(error.what());
        // With --verificar no window may open, so the error goes to stderr instead of a dialog.
        if (options.verificar)
            err << "livros-host: " << message << '\n';
        else
            QMessageBox::critical(nullptr, QStringLiteral("livros-host"), message);
        return 1;
    }
}

// livros-host: a small program that plays the host application for the plug-in.
#include "host_window.h"
#include "runtime_directory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char** argv) {
    host::ensureRuntimeDirectory();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("livros-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays the host application: opens its database, loads the registers "
                       "plug-in and offers the two registers."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"),
                                 QStringLiteral("SQLite file or postgresql://URL"));
    const QCommandLineOption plugin(QStringLiteral("plugin"), QStringLiteral("Plug-in library."),
                                    QStringLiteral("path"), host::PluginLibrary::defaultPath());
    const QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Host user."),
                                     QStringLiteral("name"), QStringLiteral("ADMIN"));
    const QCommandLineOption empresa(QStringLiteral("empresa"), QStringLiteral("Session company."),
                                     QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption idioma(QStringLiteral("idioma"),
                                    QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                    QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({plugin, usuario, empresa, idioma});
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    try {
        host::HostWindow window({parser.positionalArguments().first(), parser.value(plugin),
                                 parser.value(usuario), parser.value(empresa).toInt(),
                                 parser.value(idioma).toInt()});
        window.show();
        return application.exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("livros-host"),
                              QString::fromUtf8(error.what()));
        return 1;
    }
}

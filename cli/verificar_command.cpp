/*
 * Implements the command that checks a PDF against the register of emissions. It reads the file
 * whole and binds the library to the database with the demo company and language 1. It then prints
 * every line verificaArquivo returns, and the lambda returns 0 for a registered file and 1
 * otherwise.
 */
#include "verificar_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "platform/options/arguments.h"
#include "registers/grupos_empresa.h"
#include "volume/verificacao_arquivo.h"

#include <QFile>

int runVerificar(const QStringList& arguments, QTextStream& out) {
    platform::options::Arguments a(arguments);
    const QString usuario = a.value(QStringLiteral("--usuario")).value_or(host::demoUsuario);
    const QStringList posicionais =
        a.positional({QStringLiteral("ARQUIVO"), QStringLiteral("BANCO")});
    QFile arquivo(posicionais[0]);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw platform::options::InputRefused(
            QStringLiteral("Não foi possível ler o arquivo %1: %2")
                .arg(platform::options::shown(posicionais[0]), arquivo.errorString()));
    // The whole file is read before the database binding is made, so an unreadable file is refused
    // as InputRefused without BANCO being opened.
    const QByteArray conteudo = arquivo.readAll();
    const cli::BoundLibrary biblioteca(posicionais[1], usuario, host::demoEmpresa, 1);
    return cli::runOnLibrary(QStringLiteral("a verificação do arquivo"), [&] {
        const livros::VerificacaoArquivo v =
            livros::verificaArquivo(conteudo, posicionais[0], livros::gruposEmpresa());
        for (const QString& linha : v.linhas)
            out << linha << '\n';
        return v.registrado ? 0 : 1;
    });
}

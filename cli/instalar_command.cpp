#include "instalar_command.h"

#include "bound_library.h"
#include "demo_data.h"
#include "platform/options/arguments.h"
#include "registers/instalacao_biblioteca.h"

int runInstalar(const QStringList& arguments, QTextStream& out) {
    const QString banco =
        platform::options::Arguments(arguments).positional({QStringLiteral("BANCO")}).first();
    const cli::BoundLibrary biblioteca(banco, host::demoUsuario, host::demoEmpresa, 1);
    return cli::runOnLibrary(QStringLiteral("a instalação dos objetos da biblioteca"), [&] {
        const QStringList feitos = livros::instalaObjetosBiblioteca();
        if (feitos.isEmpty())
            out << "nada a instalar: os objetos da biblioteca já existem\n";
        for (const QString& feito : feitos)
            out << "criado: " << feito << '\n';
        return 0;
    });
}

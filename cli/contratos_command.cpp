/*
 * Runs the contratos command in two phases with separate error handling. First the arguments are
 * parsed, and a UsageError prints the message plus the command's usage and returns 2. Then comes
 * the work, where any std::exception returns 1 with a platform::Error's own message or what().
 * Exactly one of --resumo and --wsdl must be given. The contracts are registered before either
 * output, because the summary and the WSDL export both read the registries.
 */
#include "contratos_command.h"

#include "contracts/contract_modules.h"
#include "platform/options/arguments.h"
#include "platform/soap/registries.h"
#include "platform/soap/wsdl.h"
#include "uso_comandos.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <exception>

int runContratos(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    bool summary = false;
    std::optional<QString> wsdlDirectory;
    try {
        platform::options::Arguments options(arguments);
        summary = options.flag(QStringLiteral("--resumo"));
        wsdlDirectory = options.value(QStringLiteral("--wsdl"));
        // Passing no names accepts no positional arguments.
        options.positional({});
        // The comparison is true when both options or neither are given, which is the usage error.
        if (summary == wsdlDirectory.has_value())
            throw platform::options::UsageError(
                QStringLiteral("informe --resumo ou --wsdl DIRETORIO, um dos dois"));
        if (wsdlDirectory && wsdlDirectory->isEmpty())
            throw platform::options::UsageError(
                QStringLiteral("a opção --wsdl precisa de um diretório"));
    } catch (const platform::options::UsageError& error) {
        err << "livros-fiscais: " << error.message() << '\n'
            << cli::usoDoComando(QStringLiteral("contratos"));
        err.flush();
        return 2;
    }
    try {
        livros::registerContracts();
        if (summary)
            for (const auto& line : livros::contracts::summarizeRegistries())
                out << line.toLine() << '\n';
        if (wsdlDirectory) {
            QDir dir(*wsdlDirectory);
            // mkpath(".") creates the directory and any missing parents, and also succeeds when it
            // already exists.
            if (!dir.mkpath(QStringLiteral(".")))
                throw platform::Error(
                    QStringLiteral("Não foi possível criar o diretório %1").arg(*wsdlDirectory));
            for (const auto& entry : platform::soap::InterfaceRegistry::instance().entries()) {
                const QString path = dir.filePath(entry.type->name + QStringLiteral(".wsdl"));
                // QSaveFile writes to a temporary file and replaces the target only on commit, so
                // a failed write leaves any earlier file in place. The first failure stops the
                // loop, and files written before it stay.
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(platform::soap::exportWsdl(entry.type->name)) < 0 || !file.commit())
                    throw platform::Error(QStringLiteral("Não foi possível gravar %1: %2")
                                              .arg(path, file.errorString()));
            }
        }
        out.flush();
        return 0;
    } catch (const std::exception& e) {
        // Exceptions that are not a platform::Error fall back to what(), decoded as UTF-8.
        const auto* error = dynamic_cast<const platform::Error*>(&e);
        err << "livros-fiscais: " << (error ? error->message() : QString::fromUtf8(e.what()))
            << '\n';
        err.flush();
        return 1;
    }
}

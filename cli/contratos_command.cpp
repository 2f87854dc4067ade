#include "contratos_command.h"

#include "contracts/contract_modules.h"
#include "platform/soap/registries.h"
#include "platform/soap/wsdl.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <exception>

namespace {

void usage(QTextStream& err) {
    err << "uso: livros-fiscais contratos [--resumo] [--wsdl DIRETORIO]\n"
           "  --resumo           uma linha por módulo de contrato, na ordem de registro\n"
           "  --wsdl DIRETORIO   grava um documento WSDL 1.1 por interface (INTERFACE.wsdl);\n"
           "                     o endereço de cada serviço é um marcador a substituir\n";
    err.flush();
}

} // namespace

int runContratos(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    bool summary = false;
    QString wsdlDirectory;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--resumo") && !summary) {
            summary = true;
        } else if (a == QLatin1String("--wsdl") && wsdlDirectory.isEmpty() &&
                   i + 1 < arguments.size() && !arguments[i + 1].isEmpty()) {
            wsdlDirectory = arguments[++i];
        } else {
            err << "contratos: argumento inválido \"" << a << "\"\n";
            usage(err);
            return 2;
        }
    }
    if (!summary && wsdlDirectory.isEmpty()) {
        usage(err);
        return 2;
    }
    try {
        livros::registerContracts();
        if (summary)
            for (const auto& line : livros::contracts::summarizeRegistries())
                out << line.toLine() << '\n';
        if (!wsdlDirectory.isEmpty()) {
            QDir dir(wsdlDirectory);
            if (!dir.mkpath(QStringLiteral(".")))
                throw platform::Error(
                    QStringLiteral("Não foi possível criar o diretório %1").arg(wsdlDirectory));
            for (const auto& entry : platform::soap::InterfaceRegistry::instance().entries()) {
                const QString path = dir.filePath(entry.type->name + QStringLiteral(".wsdl"));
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
        const auto* error = dynamic_cast<const platform::Error*>(&e);
        err << "contratos: " << (error ? error->message() : QString::fromUtf8(e.what())) << '\n';
        err.flush();
        return 1;
    }
}

// livros-fiscais: the command-line front end of the registers library.
#include "apuracao_command.h"
#include "contratos_command.h"
#include "demo_db_command.h"
#include "emissoes_command.h"
#include "ending_signals.h"
#include "host_database.h"
#include "instalar_command.h"
#include "livros_version.h"
#include "password_warning.h"
#include "platform/options/arguments.h"
#include "platform/ui/message_box.h"
#include "qt_messages.h"
#include "registro_command.h"
#include "runtime_directory.h"
#include "sessao_command.h"
#include "termos_command.h"
#include "uso_comandos.h"
#include "verificar_command.h"
#include "volume_command.h"

#include <QApplication>
#include <QStringDecoder>
#include <QTextStream>
#include <malloc.h>

namespace {

// ajuda [COMANDO]: the usage of every command or of one.
int ajuda(const QStringList& argumentos, QTextStream& out) {
    // Extra words after the command name are a usage error that names the second word; with no
    // word at all, the full usage is printed.
    if (argumentos.size() > 1)
        throw platform::options::UsageError(QStringLiteral("argumento a mais: \"%1\"")
                                                .arg(platform::options::shown(argumentos.at(1))));
    if (argumentos.isEmpty()) {
        out << cli::usoCompleto();
        return 0;
    }
    // An unknown command name yields empty usage text, which is refused here.
    const QString uso = cli::usoDoComando(argumentos.first());
    if (uso.isEmpty())
        throw platform::options::UsageError(QStringLiteral("comando desconhecido: \"%1\"")
                                                .arg(platform::options::shown(argumentos.first())));
    out << uso;
    return 0;
}

// Every word of the command line as it was typed: a word that is not UTF-8 (a file name in
// another encoding) would be read as other characters and name another file.
void recusaTextoInvalido(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Each raw argv word from index 1, past the program name, is decoded with a fresh
        // stateless decoder, so an error in one word cannot carry into the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString palavra = utf8(QByteArrayView(argv[i]));
        if (utf8.hasError())
            throw platform::options::InputRefused(
                QStringLiteral("o argumento \"%1\" não é texto UTF-8: escreva os nomes de arquivo "
                               "em UTF-8")
                    .arg(platform::options::shown(palavra)));
    }
}

} // namespace

int main(int argc, char** argv) {
    // The PDF writer compresses each page through two 16 MB buffers. With the allocator's
    // sliding thresholds they are handed back to the system after every page and faulted in
    // again on the next; fixed thresholds keep them in the heap for the whole register.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    // When neither a Qt platform nor an X display is set, Qt is told to use the offscreen
    // platform, so QApplication can start on a machine without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::ensureRuntimeDirectory();
    // Both the signal handlers and the message handler are installed before QApplication is built
    // and before any command runs.
    cli::handleEndingSignals();
    cli::quietQtMessages();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("livros-fiscais"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The program name is dropped; the first remaining word is the command and the rest are passed
    // to it.
    QStringList arguments = QApplication::arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    // The password warning is given before any parsing, so it appears even when the command later
    // fails.
    cli::warnOfPasswordInArguments(arguments, err);
    // The usage is looked up outside the try block so the usage-error handler can print this
    // command's usage. It is empty for an unknown or missing command.
    const QString uso = cli::usoDoComando(command);
    try {
        // The UTF-8 check runs inside the try block, so its refusal exits with code 2 like any
        // other refused input.
        recusaTextoInvalido(argc, argv);
        if (command == u"--version") {
            out << "livros-fiscais " LIVROS_VERSION "\n";
            return 0;
        }
        if (command == u"ajuda" || command == u"--help" || command == u"-h")
            return ajuda(arguments, out);
        // --help or -h anywhere among a known command's arguments prints that command's usage
        // without running it.
        if (!uso.isEmpty() &&
            (arguments.contains(QStringLiteral("--help")) || arguments.contains(u"-h"))) {
            out << uso;
            return 0;
        }
        if (command == u"demo-db")
            return runDemoDb(arguments, out, &err);
        if (command == u"sessao")
            return runSessao(arguments, out);
        if (command == u"instalar")
            return runInstalar(arguments, out);
        if (command == u"entrada")
            return runRegistro(livros::Livro::Entrada, arguments, out, err);
        if (command == u"saida")
            return runRegistro(livros::Livro::Saida, arguments, out, err);
        if (command == u"apuracao")
            return runApuracao(arguments, out, err);
        if (command == u"ajustes")
            return runAjustes(arguments, out);
        if (command == u"emissoes")
            return runEmissoes(arguments, out);
        if (command == u"termos")
            return runTermos(arguments, out);
        if (command == u"volume")
            return runVolume(arguments, out);
        if (command == u"verificar")
            return runVerificar(arguments, out);
        if (command == u"contratos")
            return runContratos(arguments, out, err);
        // Reaching this point means no known command matched. An empty command gets its own
        // message, and any other name is shown through displayName.
        throw platform::options::UsageError(
            command.isEmpty() ? QStringLiteral("falta o comando")
                              : QStringLiteral("comando desconhecido: \"%1\"")
                                    .arg(host::HostDatabase::displayName(command)));
    } catch (const platform::options::InputRefused& refused) {
        // Refused input and refused databases exit with 2 and print no usage. Usage errors also
        // exit with 2 but are followed by usage text. Any other std::exception exits with 1.
        err << "livros-fiscais: " << refused.message() << '\n';
        return 2;
    } catch (const host::DatabaseRefused& refused) {
        err << "livros-fiscais: " << refused.message() << '\n';
        return 2;
    } catch (const platform::options::UsageError& error) {
        // An unknown or missing command gets the complete usage; a known one gets only its own
        // usage plus a pointer to ajuda.
        err << "livros-fiscais: " << error.message() << '\n';
        if (uso.isEmpty())
            err << cli::usoCompleto();
        else
            err << uso << "(livros-fiscais ajuda mostra todos os comandos)\n";
        return 2;
    } catch (const std::exception& error) {
        err << "livros-fiscais: " << platform::ui::errorMessage(error) << '\n';
        return 1;
    }
}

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
#include "verificar_command.h"
#include "volume_command.h"

#include <QApplication>
#include <QTextStream>
#include <malloc.h>

namespace {

const char usage[] =
    "uso: livros-fiscais COMANDO ...\n"
    "  demo-db BANCO [--documentos N] [--semente S] [--substituir]\n"
    "      cria um banco de dados do host com os dados de demonstração, ou com N documentos\n"
    "      sintéticos por livro (até 250000); um banco do host que já existe só é\n"
    "      substituído com --substituir; um banco PostgreSQL que o servidor não tem é criado\n"
    "  sessao BANCO\n"
    "      executa o ciclo de sessão da biblioteca num banco de dados do host e mostra cada passo\n"
    "  instalar BANCO\n"
    "      cria num banco de dados do host os objetos da biblioteca que faltam (o registro das\n"
    "      emissões, a configuração dos livros e, no PostgreSQL, a função usuario_sessao()) e\n"
    "      mostra cada um; um banco que já os tem fica como está\n"
    "  entrada BANCO --empresa N --inicio DD/MM/AAAA --fim DD/MM/AAAA --livro N --folha N\n"
    "          [--usuario U] [--cfop C,C...] [--categoria C,C...] [--uf UF]\n"
    "          [--resumos uf,cfop,st] (--pdf ARQUIVO | --txt ARQUIVO) [--idioma 1|2|3]\n"
    "          [--continuar] [--reemitir] [--pular-folhas] [--substituir] [--espera SEGUNDOS]\n"
    "          [--linhas-por-documento]\n"
    "      o Registro de Entradas do grupo da empresa no período, em PDF/A ou em texto;\n"
    "      --continuar segue da última folha emitida do livro (no lugar de --livro e --folha),\n"
    "      --reemitir emite folhas ou um período já emitidos, --pular-folhas emite mesmo que\n"
    "      folhas fiquem sem uso antes da primeira, --substituir substitui um arquivo\n"
    "      que já existe, --espera aguarda até SEGUNDOS (30) o livro que outra sessão emite\n"
    "  saida BANCO (as opções de entrada, só com --pdf ARQUIVO)\n"
    "      o Registro de Saídas do grupo da empresa no período, em PDF/A\n"
    "  apuracao BANCO --empresa N --mes MM/AAAA (--livro N --folha N | --continuar)\n"
    "           [--saldo-anterior V] [--substituicao] --pdf ARQUIVO [--usuario U]\n"
    "           [--idioma 1|2|3] [--reemitir] [--pular-folhas] [--substituir]\n"
    "           [--espera SEGUNDOS]\n"
    "      o Registro de Apuração do ICMS (modelo 9) do grupo da empresa no mês, em PDF/A;\n"
    "      --saldo-anterior dá o saldo credor do período anterior quando nenhuma apuração\n"
    "      emitida o transporta, --substituicao acrescenta a página da substituição tributária\n"
    "  ajustes BANCO --empresa N --mes MM/AAAA [--incluir ITEM VALOR DESCRIÇÃO | --excluir ID]\n"
    "          [--usuario U]\n"
    "      os ajustes da apuração do mês (itens 002, 003, 006, 007 e 012): inclui ou exclui\n"
    "      um e lista os do mês\n"
    "  emissoes BANCO [--empresa N] [--usuario U] [--anular ID --motivo TEXTO]\n"
    "      os registros emitidos (livro, período, folhas, situação, usuário, arquivo) e as\n"
    "      folhas sem uso de cada livro, do grupo da empresa ou de todos os grupos que o\n"
    "      usuário vê; --anular marca a emissão ID como anulada, com o motivo\n"
    "  termos (entrada|saida|apuracao) BANCO --empresa N --livro N [--folhas N] [--data "
    "DD/MM/AAAA]\n"
    "         --pdf ARQUIVO [--substituir] [--usuario U] [--idioma 1|2|3]\n"
    "      os termos de abertura e de encerramento do livro N do grupo da empresa, em PDF/A;\n"
    "      o livro tem as folhas da configuração da numeração, ou --folhas N\n"
    "  volume (entrada|saida|apuracao) BANCO --empresa N --livro N --pdf ARQUIVO\n"
    "         [--data DD/MM/AAAA] [--substituir] [--usuario U]\n"
    "      o volume do livro N do grupo da empresa, em PDF/A: o termo de abertura, as páginas\n"
    "      de cada cópia emitida, conferida pelo seu SHA-256, e o termo de encerramento com\n"
    "      as folhas utilizadas, anuladas e sem uso; registrado no registro de emissões\n"
    "  verificar ARQUIVO.pdf BANCO [--usuario U]\n"
    "      se o arquivo é uma cópia emitida ou um volume do registro de emissões (código 0)\n"
    "      ou não (código 1), e o que o registro diz dele\n"
    "  contratos (--resumo | --wsdl DIRETORIO)\n"
    "      os contratos de serviço registrados: um resumo por módulo, ou um WSDL por interface\n"
    "BANCO é um arquivo SQLite ou postgresql://usuario@servidor:porta/banco[?parametro=valor...]\n"
    "ou 'host=servidor dbname=banco ...' (os parâmetros de conexão do PostgreSQL, como\n"
    "sslmode); a senha vem de PGPASSWORD ou do\n"
    "arquivo de senhas (~/.pgpass): escrita na linha de comando, todo usuário da máquina a vê\n"
    "na lista de processos\n";

} // namespace

int main(int argc, char** argv) {
    // The PDF writer compresses each page through two 16 MB buffers. With the allocator's
    // sliding thresholds they are handed back to the system after every page and faulted in
    // again on the next; fixed thresholds keep them in the heap for the whole register.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::ensureRuntimeDirectory();
    cli::handleEndingSignals();
    cli::quietQtMessages();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("livros-fiscais"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QApplication::arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    cli::warnOfPasswordInArguments(arguments, err);
    try {
        if (command == u"--version") {
            out << "livros-fiscais " LIVROS_VERSION "\n";
            return 0;
        }
        if (command == u"demo-db")
            return runDemoDb(arguments, out);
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
        throw platform::options::UsageError(
            command.isEmpty() ? QStringLiteral("falta o comando")
                              : QStringLiteral("comando desconhecido: \"%1\"")
                                    .arg(host::HostDatabase::displayName(command)));
    } catch (const platform::options::InputRefused& refused) {
        err << "livros-fiscais: " << refused.message() << '\n';
        return 2;
    } catch (const host::DatabaseRefused& refused) {
        err << "livros-fiscais: " << refused.message() << '\n';
        return 2;
    } catch (const platform::options::UsageError& error) {
        err << "livros-fiscais: " << error.message() << '\n' << usage;
        return 2;
    } catch (const std::exception& error) {
        err << "livros-fiscais: " << platform::ui::errorMessage(error) << '\n';
        return 1;
    }
}

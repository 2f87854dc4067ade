/*
 * Binds the fiscal-books library to a host database for the lifetime of a BoundLibrary, and runs
 * command work on it while turning library and database errors into the command line's exceptions.
 * The constructor's order is fixed: the session is opened and its rows written, then start-up and
 * DBSync run, and the connection is registered with cancelOnEnding last. The destructor clears
 * that registration before libExit. opcaoDoControle lets runOnLibrary name the option behind a
 * refused window control.
 */
#include "bound_library.h"

#include "ending_signals.h"
#include "errors/mensagem_banco.h"
#include "platform/db/database_activity.h"
#include "platform/options/arguments.h"
#include "plugin/lifecycle.h"
#include "registers/validacao_registro.h"

#include <stdexcept>

namespace cli {

using platform::options::Arguments;
using platform::options::InputRefused;
using platform::options::UsageError;

BoundLibrary::BoundLibrary(const QString& target, const QString& user, int company, int language)
    : m_database(target) {
    // The activity names what was being done, for a connection failure while the session opens, as
    // runOnLibrary does for the command's work.
    const platform::db::DatabaseActivity fazendo(QStringLiteral("a abertura da sessão"));
    m_database.openSession(user, company);
    m_database.writeSessionRows(
        {{QStringLiteral("SERVER NAME"), host::HostDatabase::displayName(target)},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
         {QStringLiteral("LANGUAGE"), QString::number(language)}});
    livros::startUp();
    livros::dbSync(m_database.handle());
    cancelOnEnding(m_database.connection());
}

BoundLibrary::~BoundLibrary() {
    // The connection registered in the constructor is replaced by an empty QSqlDatabase before
    // libExit runs.
    cancelOnEnding(QSqlDatabase());
    livros::libExit();
}

int requiredCompany(Arguments& arguments) {
    const QString option = QStringLiteral("--empresa");
    const std::optional<QString> company = arguments.required(option);
    // The range is 0..999999999. An absent option yields 0 here, and per the header its absence is
    // refused along with the positional values.
    return company ? int(platform::options::wholeNumber(option, *company, 0, 999999999)) : 0;
}

namespace {

// The option of the command line that gives a window's control: refusals name it.
QString opcaoDoControle(const QString& controle) {
    // These are the window controls the library reports in FalhaValidacao::controle. A control not
    // listed gives an empty string, and the refusal then keeps only the library's message.
    static const std::pair<const char*, const char*> opcoes[] = {
        {"dtedtInicial", "--inicio"},
        {"dtedtFinal", "--fim"},
        {"NumLivro", "--livro"},
        {"NumFolha", "--folha"},
        {"Lkcb_Empresa", "--empresa"},
        {"edtMes", "--mes"},
        {"MemoCfop", "--cfop"},
        {"MemoCategorias", "--categoria"},
        {"NumSaldoAnterior", "--saldo-anterior"}};
    for (const auto& [nome, opcao] : opcoes)
        if (controle == QLatin1StringView(nome))
            return QString::fromLatin1(opcao);
    return {};
}

} // namespace

int runOnLibrary(const QString& atividade, const std::function<int()>& work) {
    const platform::db::DatabaseActivity fazendo(atividade);
    try {
        return work();
    } catch (const livros::ParametrosRecusados& recusa) {
        const QString opcao = opcaoDoControle(recusa.falha().controle);
        throw InputRefused(opcao.isEmpty() ? recusa.message()
                                           : QStringLiteral("%1: %2").arg(opcao, recusa.message()));
    } catch (const InputRefused&) {
        throw;
    } catch (const UsageError&) {
        throw;
    } catch (const platform::Error& erro) {
        // When mensagemDoBanco returns the message unchanged, it is shown once. Otherwise the
        // database's wording comes first and the technical message follows on the next line.
        const QString mensagem = livros::mensagemDoBanco(erro.message());
        throw std::runtime_error(
            (mensagem == erro.message() ? mensagem : mensagem + u'\n' + erro.message())
                .toStdString());
    }
}

} // namespace cli

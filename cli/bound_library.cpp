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
    cancelOnEnding(QSqlDatabase());
    livros::libExit();
}

int requiredCompany(Arguments& arguments) {
    // Reading an option uses it up: the company is read once, -1 when it is missing.
    const int company = int(arguments.integer(QStringLiteral("--empresa"), -1, 0, 999999999));
    if (company < 0)
        throw UsageError(QStringLiteral("falta a opção --empresa"));
    return company;
}

int runOnLibrary(const QString& atividade, const std::function<int()>& work) {
    const platform::db::DatabaseActivity fazendo(atividade);
    try {
        return work();
    } catch (const livros::ParametrosRecusados& recusa) {
        throw InputRefused(recusa.message());
    } catch (const InputRefused&) {
        throw;
    } catch (const UsageError&) {
        throw;
    } catch (const platform::Error& erro) {
        const QString mensagem = livros::mensagemDoBanco(erro.message());
        throw std::runtime_error(
            (mensagem == erro.message() ? mensagem : mensagem + u'\n' + erro.message())
                .toStdString());
    }
}

} // namespace cli

#include "bound_library.h"

#include "arguments.h"
#include "errors/mensagem_banco.h"
#include "plugin/lifecycle.h"
#include "registers/validacao_registro.h"

#include <QUrl>
#include <stdexcept>

namespace cli {

BoundLibrary::BoundLibrary(const QString& target, const QString& user, int company, int language)
    : m_database(target) {
    m_database.openSession(user, company);
    m_database.writeSessionRows(
        {{QStringLiteral("SERVER NAME"), QUrl(target).toString(QUrl::RemovePassword)},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
         {QStringLiteral("LANGUAGE"), QString::number(language)}});
    livros::startUp();
    livros::dbSync(m_database.handle());
}

BoundLibrary::~BoundLibrary() {
    livros::libExit();
}

int runOnLibrary(const std::function<int()>& work) {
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

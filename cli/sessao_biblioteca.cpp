/*
 * Provides the library session and the error wording for command work. The constructor opens the
 * host session, writes the server-name row from the address with its password removed, starts the
 * library and hands it the connection; the destructor shuts the library down. executaComMensagens
 * turns refused parameters into refused input, lets input and usage errors pass through, and
 * rewords other platform errors.
 */
#include "sessao_biblioteca.h"

#include "arguments.h"
#include "errors/mensagem_banco.h"
#include "plugin/lifecycle.h"
#include "registers/validacao_registro.h"

#include <QUrl>

namespace cli {

SessaoBiblioteca::SessaoBiblioteca(const QString& banco, const QString& usuario, int empresa,
                                   int idioma)
    : m_database(banco) {
    m_database.openSession(usuario, empresa);
    m_database.writeSessionRows(
        {{QStringLiteral("SERVER NAME"), QUrl(banco).toString(QUrl::RemovePassword)},
         {QStringLiteral("DEFAULT COMPANY"), QString::number(empresa)},
         {QStringLiteral("LANGUAGE"), QString::number(idioma)}});
    livros::startUp();
    livros::dbSync(m_database.handle());
}

SessaoBiblioteca::~SessaoBiblioteca() {
    livros::libExit();
}

int executaComMensagens(const std::function<int()>& trabalho) {
    try {
        return trabalho();
    } catch (const livros::ParametrosRecusados& recusa) {
        throw InputRefused(recusa.message());
    } catch (const InputRefused&) {
        throw;
    } catch (const UsageError&) {
        throw;
    } catch (const platform::Error& erro) {
        const QString mensagem = livros::mensagemDoBanco(erro.message());
        // The original error text is added on a second line only when the reworded message differs
        // from it.
        throw std::runtime_error(
            (mensagem == erro.message() ? mensagem : mensagem + u'\n' + erro.message())
                .toStdString());
    }
}

} // namespace cli

#include "register_windows/escolhas_livro.h"

#include "platform/db/database.h"
#include "platform/error.h"
#include "registers/emissoes_livro.h"

#include <QSettings>
#include <QUrl>

namespace livros {

namespace {

// The host's user of the session: the settings of one account may serve several of them.
QString usuarioDoHost() {
    try {
        return platform::db::registry::find(QStringLiteral("Data_Base"))
            .param(QStringLiteral("USER NAME"))
            .trimmed()
            .toLower();
    } catch (const platform::Error&) {
        return {};
    }
}

// "usuarios/<user>/<book's type>", the user percent-encoded so that no name of a host's user
// can reach another group of keys.
QString grupo(Livro livro) {
    return QStringLiteral("usuarios/%1/%2")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(usuarioDoHost())), tipoLivro(livro));
}

const QString organizacao = QStringLiteral("livros-fiscais");
const QString aplicacao = QStringLiteral("janelas");

} // namespace

EscolhasLivro escolhasLembradas(Livro livro) {
    QSettings lidas(organizacao, aplicacao);
    lidas.beginGroup(grupo(livro));
    EscolhasLivro e;
    e.resumoUf = lidas.value(QStringLiteral("resumoUf"), false).toBool();
    e.resumoCfop = lidas.value(QStringLiteral("resumoCfop"), false).toBool();
    e.resumoSubstituicao = lidas.value(QStringLiteral("resumoSubstituicao"), false).toBool();
    e.impressora = lidas.value(QStringLiteral("impressora")).toString();
    e.pasta = lidas.value(QStringLiteral("pasta")).toString();
    return e;
}

void lembraEscolhas(Livro livro, const EscolhasLivro& e) {
    QSettings gravadas(organizacao, aplicacao);
    gravadas.beginGroup(grupo(livro));
    gravadas.setValue(QStringLiteral("resumoUf"), e.resumoUf);
    gravadas.setValue(QStringLiteral("resumoCfop"), e.resumoCfop);
    gravadas.setValue(QStringLiteral("resumoSubstituicao"), e.resumoSubstituicao);
    gravadas.setValue(QStringLiteral("impressora"), e.impressora);
    gravadas.setValue(QStringLiteral("pasta"), e.pasta);
}

} // namespace livros

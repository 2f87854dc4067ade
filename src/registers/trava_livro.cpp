#include "registers/trava_livro.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace livros {

using platform::db::Query;

TravaLivro::TravaLivro(Livro livro, const GrupoEmpresa& grupo, Espera espera)
    : m_recurso(QStringLiteral("livro_emissao %1 %2 %3")
                    .arg(livro == Livro::Entrada ? u'E' : u'S')
                    .arg(grupo.cgc, grupo.ie)) {
    Query q;
    q.setSql({q.database().profile().lockResource(espera == Espera::Aguarda)});
    q.setParam(QStringLiteral("recurso"), m_recurso);
    q.open();
    m_obtida = q.field(0).asInteger() == 1;
}

TravaLivro::~TravaLivro() {
    if (!m_obtida)
        return;
    try {
        Query q;
        q.setSql({q.database().profile().unlockResource()});
        q.setParam(QStringLiteral("recurso"), m_recurso);
        q.open();
    } catch (const std::exception&) {
        // A connection that is gone has released its locks with it.
    }
}

} // namespace livros

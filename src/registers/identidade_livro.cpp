/*
 * Writes and reads the one-line identity a book's PDF carries, and matches a read identity to a
 * row of the issue log. textoIdentidade joins a fixed prefix and key=value fields with ';',
 * percent-encoding the tax number and registration so neither separator can appear inside them.
 * leIdentidade splits the same way, decodes each value and rebuilds the struct, giving nothing for
 * any field that does not parse. identificaEmissao then compares such an identity with a log row.
 */
#include "registers/identidade_livro.h"

#include <QUrl>

namespace livros {

namespace {

const QString prefixo = QStringLiteral("livros-fiscais");

// Percent-encoding keeps only unreserved ASCII characters, so a ';' or '=' inside a value becomes
// %3B or %3D, and the Latin-1 conversion loses nothing.
QString valor(const QString& texto) {
    return QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

QString folhaTexto(const FolhaLivro& folha) {
    // Book 1, folio 2 gives "1/2"; the doubles are cast to qint64, so any fraction is dropped.
    return QStringLiteral("%1/%2").arg(qint64(folha.livro)).arg(qint64(folha.folha));
}

// Exactly two integer parts are accepted: "1/2" gives {1, 2}, while "1", "1/2/3" and "a/2" give
// nothing.
std::optional<FolhaLivro> folhaDoTexto(const QString& texto) {
    const QStringList partes = texto.split(u'/');
    bool livroValido = false;
    bool folhaValida = false;
    if (partes.size() != 2)
        return std::nullopt;
    const FolhaLivro folha{double(partes[0].toLongLong(&livroValido)),
                           double(partes[1].toLongLong(&folhaValida))};
    if (!livroValido || !folhaValida)
        return std::nullopt;
    return folha;
}

} // namespace

QString textoIdentidade(const IdentidadeLivro& i) {
    QStringList partes{prefixo, QStringLiteral("livro=") + tipoLivro(i.livro),
                       QStringLiteral("cnpj=") + valor(i.cgc), QStringLiteral("ie=") + valor(i.ie)};
    if (i.volume)
        partes << QStringLiteral("volume=%1").arg(qint64(*i.volume));
    else
        partes << QStringLiteral("periodo=%1/%2")
                      .arg(i.inicial.toString(Qt::ISODate), i.final.toString(Qt::ISODate));
    if (i.primeira)
        partes << QStringLiteral("folha=") + folhaTexto(*i.primeira);
    return partes.join(u';');
}

std::optional<IdentidadeLivro> leIdentidade(const QString& texto) {
    const QStringList partes = texto.split(u';');
    if (partes.isEmpty() || partes.first() != prefixo)
        return std::nullopt;
    QHash<QString, QString> campos;
    // Fields may come in any order. A repeated key keeps its last value because QHash::insert
    // replaces, and an unknown key is stored but never read.
    for (const QString& parte : partes.mid(1)) {
        const qsizetype igual = parte.indexOf(u'=');
        // -1 (no '=') and 0 (an empty key) both make the whole text unreadable.
        if (igual <= 0)
            return std::nullopt;
        campos.insert(parte.left(igual),
                      QUrl::fromPercentEncoding(parte.mid(igual + 1).toLatin1()));
    }
    IdentidadeLivro i;
    try {
        // A missing livro field reaches livroDoTipo as an empty string; any platform::Error it
        // throws means the text is not an identity, rather than an error for the caller.
        i.livro = livroDoTipo(campos.value(QStringLiteral("livro")));
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    // cnpj and ie are not required: a missing one reads as empty.
    i.cgc = campos.value(QStringLiteral("cnpj"));
    i.ie = campos.value(QStringLiteral("ie"));
    // When volume is present the identity is a volume's, and periodo is not read at all.
    if (campos.contains(QStringLiteral("volume"))) {
        bool valido = false;
        i.volume = double(campos.value(QStringLiteral("volume")).toLongLong(&valido));
        if (!valido)
            return std::nullopt;
    } else {
        const QStringList periodo = campos.value(QStringLiteral("periodo")).split(u'/');
        if (periodo.size() != 2)
            return std::nullopt;
        i.inicial = QDate::fromString(periodo[0], Qt::ISODate);
        i.final = QDate::fromString(periodo[1], Qt::ISODate);
        if (!i.inicial.isValid() || !i.final.isValid())
            return std::nullopt;
    }
    // The assignment in the condition stores the parsed folio. A folha that is present but
    // malformed rejects the text; an absent one leaves primeira empty.
    if (campos.contains(QStringLiteral("folha")) &&
        !(i.primeira = folhaDoTexto(campos.value(QStringLiteral("folha")))))
        return std::nullopt;
    return i;
}

bool identificaEmissao(const IdentidadeLivro& i, const EmissaoLivro& e) {
    // A volume identity never names an issue. The has_value test requires both sides to have a
    // first folio or neither, so a text-file issue without folios matches only an identity with no
    // folha.
    if (i.volume || e.livro != i.livro || e.cgc != i.cgc || e.ie != i.ie ||
        e.inicial != i.inicial || e.final != i.final || !e.folhas.has_value() != !i.primeira)
        return false;
    // Only the first folio's book and page are compared, since the identity does not carry the
    // last folio.
    return !i.primeira || (e.folhas->primeira.livro == i.primeira->livro &&
                           e.folhas->primeira.folha == i.primeira->folha);
}

} // namespace livros

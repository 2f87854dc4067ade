/*
 * Checks a file against the log of issued copies and bound volumes by its SHA-256, and builds the
 * lines that explain the result. verificaArquivo compares the hash with every issue and volume of
 * each given group; each match adds its description and marks the result as registered. Only when
 * nothing matches does it read the PDF's XMP identity. If that identity belongs to one of the
 * given groups, it names the issues or volumes the identity points to, which by then cannot share
 * the file's hash. identidadeDoPdf parses the PDF in memory with qpdf, and any parse error gives
 * no identity.
 */
#include "volume/verificacao_arquivo.h"

#include "platform/report/pdf_xmp.h"
#include "registers/emissor_registro.h"
#include "registers/identidade_livro.h"
#include "volume/volume_livro.h"

#include <QFileInfo>
#include <algorithm>
#include <qpdf/QPDF.hh>

namespace livros {

namespace {

QString grupoTexto(const QString& cgc, const QString& ie) {
    return QStringLiteral("Grupo de empresas: CNPJ %1, inscrição estadual %2.").arg(cgc, ie);
}

// Whether the file at the recorded destination is still the one on record, or is this one.
QString copiaRegistrada(const QString& destino, const QString& sha256, const QString& caminho) {
    // Resolved paths are compared, so a link or a relative path to the destination still counts as
    // the destination itself.
    if (QFileInfo(destino).canonicalFilePath() == QFileInfo(caminho).canonicalFilePath())
        return QStringLiteral("É a cópia registrada, em %1.").arg(destino);
    // Otherwise the destination's current contents are hashed and compared with the recorded hash;
    // any mismatch leads to the last message.
    if (sha256Arquivo(destino) == sha256)
        return QStringLiteral("É igual à cópia registrada, que continua em %1.").arg(destino);
    return QStringLiteral("É igual ao arquivo emitido, mas a cópia registrada em %1 não existe "
                          "mais ou foi alterada: guarde este arquivo.")
        .arg(destino);
}

QString volumeTexto(const VolumeRegistrado& v) {
    QStringList emissoes;
    // The issue ids are listed in the order the volume holds them.
    for (const qint64 id : v.emissoes)
        emissoes << QString::number(id);
    return QStringLiteral("o volume %1 do livro %2 do %3, de %4 páginas com as emissões %5, "
                          "montado em %6 por %7")
        .arg(QString::number(v.id), formataNumeroLivro(v.numeroLivro), nomeLivro(v.livro),
             QString::number(v.paginas), emissoes.join(QStringLiteral(", ")),
             v.emitidoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm")), v.usuario);
}

void descreveEmissao(const EmissaoLivro& e, const QString& caminho, VerificacaoArquivo& v) {
    // Set before any line is added; verificaArquivo tests it to skip the not-on-record lines.
    v.registrado = true;
    v.linhas << QStringLiteral("O arquivo consta do registro de emissões: é a emissão %1 %2.")
                    .arg(QString::number(e.id), descricaoEmissao(e))
             << grupoTexto(e.cgc, e.ie);
    // An annulment is reported even when the issue is also pending; the pending line appears only
    // for issues that were not annulled.
    if (e.anulacao)
        v.linhas << QStringLiteral("A emissão foi anulada em %1 por %2: %3")
                        .arg(e.anulacao->em.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                             e.anulacao->usuario, e.anulacao->motivo);
    else if (e.pendente)
        v.linhas << QStringLiteral("A emissão está pendente: não se sabe ainda se o arquivo "
                                   "chegou ao seu lugar.");
    v.linhas << copiaRegistrada(e.destino, e.sha256, caminho);
}

void descreveVolume(const VolumeRegistrado& volume, const QString& caminho, VerificacaoArquivo& v) {
    v.registrado = true;
    v.linhas << QStringLiteral("O arquivo consta do registro de emissões: é %1.")
                    .arg(volumeTexto(volume))
             << grupoTexto(volume.cgc, volume.ie);
    // Each contained issue is looked up again, so annulments made after the volume was bound are
    // reported. Ids with no record are passed over.
    for (const qint64 id : volume.emissoes)
        if (const std::optional<EmissaoLivro> e = emissaoRegistrada(id); e && e->anulacao)
            v.linhas << QStringLiteral("A emissão %1 que ele contém foi anulada depois, em %2 "
                                       "por %3: %4")
                            .arg(QString::number(id),
                                 e->anulacao->em.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                 e->anulacao->usuario, e->anulacao->motivo);
    v.linhas << copiaRegistrada(volume.destino, volume.sha256, caminho);
}

// What the file's identity claims, when the log has that issue or volume.
void descreveIdentidade(const IdentidadeLivro& i, VerificacaoArquivo& v) {
    // Only cgc and ie are set, which is all the two look-ups below need to pick the group.
    GrupoEmpresa grupo;
    grupo.cgc = i.cgc;
    grupo.ie = i.ie;
    // A volume identity is checked only against volumes with the same book number, and the issues
    // are then never looked at.
    if (i.volume) {
        for (const VolumeRegistrado& volume : volumesLivro(grupo, i.livro))
            if (volume.numeroLivro == *i.volume)
                v.linhas << QStringLiteral("Ele se identifica como %1, mas difere do arquivo "
                                           "registrado (SHA-256 %2): não é o volume montado.")
                                .arg(volumeTexto(volume), volume.sha256);
        return;
    }
    // Issues without a hash have no file to compare with, so they are skipped.
    for (const EmissaoLivro& e : emissoesLivro(grupo, i.livro))
        if (identificaEmissao(i, e) && !e.sha256.isEmpty())
            v.linhas << QStringLiteral("Ele se identifica como a emissão %1 %2, mas difere da "
                                       "cópia registrada (SHA-256 %3): não é o arquivo emitido.")
                            .arg(QString::number(e.id), descricaoEmissao(e), e.sha256);
}

} // namespace

VerificacaoArquivo verificaArquivo(const QByteArray& conteudo, const QString& caminho,
                                   const QList<GrupoEmpresa>& grupos) {
    // Hashed once; every issue and volume of every group is compared with this value.
    const QString sha256 = sha256Conteudo(conteudo);
    VerificacaoArquivo v;
    for (const GrupoEmpresa& grupo : grupos) {
        // One file can match several records, e.g. the same bytes logged twice, and each match
        // adds its own lines.
        for (const EmissaoLivro& e : emissoesLivro(grupo))
            if (e.sha256 == sha256)
                descreveEmissao(e, caminho, v);
        for (const VolumeRegistrado& volume : volumesLivro(grupo))
            if (volume.sha256 == sha256)
                descreveVolume(volume, caminho, v);
    }
    // The identity inside the file is consulted only when the hash matched nothing.
    if (v.registrado)
        return v;
    v.linhas << QStringLiteral("O arquivo %1 não consta do registro de emissões (SHA-256 %2).")
                    .arg(QFileInfo(caminho).absoluteFilePath(), sha256);
    const std::optional<IdentidadeLivro> identidade = identidadeDoPdf(conteudo);
    // A group must match on both CNPJ and state registration, so an identity of a group outside
    // the given list adds no line.
    if (identidade && std::any_of(grupos.begin(), grupos.end(), [&](const GrupoEmpresa& g) {
            return g.cgc == identidade->cgc && g.ie == identidade->ie;
        }))
        descreveIdentidade(*identidade, v);
    return v;
}

std::optional<IdentidadeLivro> identidadeDoPdf(const QByteArray& pdf) {
    try {
        QPDF lido;
        // Warnings about damaged files are kept quiet; only exceptions decide the result.
        lido.setSuppressWarnings(true);
        lido.processMemoryFile("pdf", pdf.constData(), size_t(pdf.size()));
        // The XMP packet sits in the catalog's /Metadata entry; when it is absent the handle is
        // not a stream.
        QPDFObjectHandle metadados = lido.getRoot().getKey("/Metadata");
        if (!metadados.isStream())
            return std::nullopt;
        const std::shared_ptr<Buffer> xmp = metadados.getStreamData();
        // The stream is read decoded, and its bytes are copied into a QByteArray while the qpdf
        // buffer is still held.
        return leIdentidade(platform::report::xmpIdentifier(QByteArray(
            reinterpret_cast<const char*>(xmp->getBuffer()), qsizetype(xmp->getSize()))));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace livros

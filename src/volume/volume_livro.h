#pragma once

#include "platform/error.h"
#include "registers/emissoes_livro.h"

#include <QByteArray>

namespace livros {

// What the user asks for a bound volume of one book number of a company group.
struct ParametrosVolume {
    Livro livro = Livro::Entrada;
    std::optional<GrupoEmpresa> grupo;
    std::optional<double> numeroLivro;
    // The date the terms carry; invalid: today.
    QDate data;
    QString arquivo;
    bool substituir = false;
};

// An issued copy as the volume takes it: read from where the log records it and found to be
// the file issued.
struct CopiaVolume {
    EmissaoLivro emissao;
    QByteArray pdf;
};

// What the log and the copies say of a volume before it is made.
struct ConferenciaVolume {
    // The issued copies of the book, in folio order (void issues are declared, not bound).
    QList<CopiaVolume> copias;
    // The last folio of the book that an issue took, void or not.
    double ultimaFolha = 0;
    // What stands in the way, each with what to do; empty when the volume can be made.
    QStringList problemas;
};

// The book's issues read from the log and their copies from their destinations: a pending
// issue, a folio issued twice (by two issues neither void), the folios from 2 to the first
// issue (which no issue declares unused), a printed issue (no copy), and a copy missing or not
// the file issued (its SHA-256) are each a problem. No issue of the book is one too.
ConferenciaVolume confereVolume(Livro livro, const GrupoEmpresa& grupo, double numeroLivro);

// What stands in the way of the volume of each book number of the group's book that has issues,
// each line naming the volume: "Volume do livro 001 do Registro de Entradas: A emissão 3 ...";
// empty when every such volume can be made.
QStringList problemasVolumes(Livro livro, const GrupoEmpresa& grupo);

// A volume refused: the problems (confereVolume's) are the message, one a line; nothing was
// written nor recorded.
class VolumeRecusado : public platform::Error {
public:
    explicit VolumeRecusado(const QStringList& problemas);
    const QStringList& problemas() const { return m_problemas; }

private:
    QStringList m_problemas;
};

// A volume as the log keeps it.
struct VolumeRegistrado {
    qint64 id = 0;
    Livro livro = Livro::Entrada;
    QString cgc;
    QString ie;
    double numeroLivro = 0;
    int paginas = 0;
    QString usuario;
    QDateTime emitidoEm;
    QString destino;
    QString sha256;
    // The log's issues whose copies it holds, in folio order.
    QList<qint64> emissoes;
};

// Makes the volume of the group's book number: the opening term, every page of the issued
// copies that lies in that book, unchanged, in folio order, and the closing term, which states
// the folios used and those voided and left unused; one PDF/A-1b at `arquivo`, recorded in the
// log with its hash and its copies. Validates the parameters (ParametrosRecusados), the
// destination (EmissaoRecusada) and the book (VolumeRecusado), holding the book against issues
// meanwhile (LivroOcupado).
VolumeRegistrado montaVolume(const ParametrosVolume& parametros);

// The volumes the log records of a group's book (every group's and book's without them), in
// the order they were made.
QList<VolumeRegistrado> volumesLivro(const std::optional<GrupoEmpresa>& grupo = std::nullopt,
                                     std::optional<Livro> livro = std::nullopt);

} // namespace livros

// A book's volume from the command line: the terms around every issued copy's pages, unchanged,
// refused with what to do whenever a copy or a folio is not in order; and any file looked up in
// the log, an issued copy, a volume, a changed copy or an unrelated PDF.
#include "registers/identidade_livro.h"
#include "registers/registro_fixture.h"
#include "support/pdf_words.h"
#include "support/test_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace {

using support::Execucao;
using support::folhasGravadas;

// The raw content streams of each page of a PDF, as written.
std::vector<std::string> conteudos(const QString& caminho) {
    // The path is converted with QFile::encodeName so qpdf receives it in the local file-system
    // encoding.
    QPDF pdf;
    pdf.processFile(QFile::encodeName(caminho).constData());
    std::vector<std::string> paginas;
    for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        std::string texto;
        // A page may have several content streams; they are joined in order so each page yields
        // one string.
        for (QPDFObjectHandle& fluxo : pagina.getPageContents()) {
            // The raw stream data is taken without decoding, so two pages compare equal only when
            // their stored bytes are identical, which is what the volume tests mean by
            // "unchanged".
            const std::shared_ptr<Buffer> dados = fluxo.getRawStreamData();
            texto.append(reinterpret_cast<const char*>(dados->getBuffer()), dados->getSize());
        }
        paginas.push_back(texto);
    }
    return paginas;
}

// Reads the whole file; if the open fails, a test failure is recorded and readAll returns an empty
// array.
QByteArray lido(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

class VolumeLinhaComando : public support::LinhaComandoTest {
protected:
    // Every file in these tests lives in the fixture's folder, with ".pdf" added to the given
    // name.
    QString arquivo(const QString& nome) const {
        return pasta.filePath(nome + QStringLiteral(".pdf"));
    }
    // The entry register of a month of 2026 ("09") into `nome`, going on from the last issue.
    Execucao emiteMes(const QString& mes, const QStringList& mais = {}) {
        // The month string is read as a number, so "09" gives 01/09/2026.
        const QDate inicio(2026, mes.toInt(), 1);
        // The period runs from the first to the last day of the month: 01/09/2026 plus one month
        // minus one day is 30/09/2026.
        const QStringList periodo = {QStringLiteral("--inicio"), dataTexto(inicio),
                                     QStringLiteral("--fim"),
                                     dataTexto(inicio.addMonths(1).addDays(-1))};
        return executa(continuacao(arquivo(mes), periodo) + mais);
    }
    Execucao volume(const QString& nome, const QStringList& mais = {}) {
        // Builds the volume of entry book 1 for company 2; extra arguments are appended so cases
        // can add options.
        return executa(QStringList{QStringLiteral("volume"), QStringLiteral("entrada"),
                                   banco->target(), QStringLiteral("--empresa"),
                                   QStringLiteral("2"), QStringLiteral("--livro"),
                                   QStringLiteral("1"), QStringLiteral("--pdf"), arquivo(nome)} +
                       mais);
    }
    Execucao verifica(const QString& caminho) {
        return executa({QStringLiteral("verificar"), caminho, banco->target()});
    }
    void sql(const QString& comando) const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(q.exec(comando)) << comando.toStdString();
    }
    // Returns the first column of the first row, or an invalid QVariant when the query returns no
    // rows.
    QVariant valor(const QString& consulta) const {
        QSqlQuery q(banco->host().connection());
        EXPECT_TRUE(q.exec(consulta));
        return q.next() ? q.value(0) : QVariant();
    }
    // Dates are passed in dd/MM/yyyy, the form the command line reads.
    static QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_P(VolumeLinhaComando, ThreeMonthsAreBoundUnchangedBetweenTheTermsAndVerified) {
    const QStringList meses = {QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11")};
    int ultima = 0;
    for (const QString& mes : meses) {
        const Execucao e = emiteMes(mes);
        ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
        // The second value of folhasGravadas is the last folio written; after the loop it is
        // November's last folio.
        ultima = folhasGravadas(e.saida).second;
    }
    const Execucao montado = volume(QStringLiteral("volume"));
    ASSERT_EQ(montado.codigo, 0) << montado.erros.toStdString();
    const QString caminho = arquivo(QStringLiteral("volume"));

    // The opening term, each copy's pages as issued, in folio order, and the closing term: one
    // page for each folio from 1 to the last issued, and the closing term.
    const std::vector<std::string> paginas = conteudos(caminho);
    // Folio 1 is the opening term and folios 2 to ultima are the issued pages, so the volume has
    // ultima pages plus one for the closing term.
    ASSERT_EQ(int(paginas.size()), ultima + 1);
    std::vector<std::string> copias;
    for (const QString& mes : meses)
        for (std::string& pagina : conteudos(arquivo(mes)))
            copias.push_back(std::move(pagina));
    // With three iterators, std::equal compares only as many pages as copias has, starting after
    // the opening term, so the closing term is left out.
    EXPECT_TRUE(std::equal(copias.begin(), copias.end(), paginas.begin() + 1));
    const std::vector<PdfPage> palavras = readPdf(caminho);
    EXPECT_TRUE(palavras.front().contains(QStringLiteral("TERMO DE ABERTURA")));
    EXPECT_TRUE(palavras.back().contains(QStringLiteral("TERMO DE ENCERRAMENTO")));
    // For example, if the last folio issued were 40, the term would read "folhas 2 a 40" and
    // "folhas 41 a 500".
    EXPECT_TRUE(palavras.back().contains(
        QStringLiteral("Foram utilizadas as folhas 2 a %1. Ficaram sem uso as folhas %2 a 500.")
            .arg(ultima)
            .arg(ultima + 1)));

    // A PDF/A-1b: its identification, its output intent, the classic cross-reference table.
    const QByteArray pdf = lido(caminho);
    // PDF/A-1 is based on PDF 1.4, so the header must declare that version.
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
    EXPECT_TRUE(pdf.contains("<pdfaid:part>1</pdfaid:part>"));
    EXPECT_TRUE(pdf.contains("<pdfaid:conformance>B</pdfaid:conformance>"));
    EXPECT_TRUE(pdf.contains("/GTS_PDFA1"));
    EXPECT_TRUE(pdf.contains("\nxref\n"));
    // Object streams and cross-reference streams belong to PDF 1.5 and are not allowed in PDF/A-1,
    // hence the plain "xref" table and no "/ObjStm".
    EXPECT_FALSE(pdf.contains("/ObjStm"));

    // Recorded with its hash and its three copies.
    const QString sha256 =
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex());
    // trimmed() so any padding the column adds to the stored hash does not affect the comparison.
    EXPECT_EQ(valor(QStringLiteral("SELECT sha256 FROM livro_volume")).toString().trimmed(),
              sha256);
    // One link row for each of the three months bound into the volume.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM livro_volume_emissao")).toInt(), 3);

    // October's copy with two bytes appended: its embedded identity still reads, but its hash no
    // longer matches the log.
    QFile::copy(arquivo(QStringLiteral("10")), arquivo(QStringLiteral("alterado")));
    {
        QFile alterado(arquivo(QStringLiteral("alterado")));
        ASSERT_TRUE(alterado.open(QIODevice::Append));
        alterado.write("%\n");
    }
    // A byte-for-byte copy of November under another name; verification should recognise it and
    // point to where the registered copy is.
    QFile::copy(arquivo(QStringLiteral("11")), arquivo(QStringLiteral("copia")));
    // Writes only the terms: a PDF from the same tool that belongs to no issue.
    ASSERT_EQ(
        executa({QStringLiteral("termos"), QStringLiteral("entrada"), banco->target(),
                 QStringLiteral("--empresa"), QStringLiteral("2"), QStringLiteral("--livro"),
                 QStringLiteral("1"), QStringLiteral("--pdf"), arquivo(QStringLiteral("termos"))})
            .codigo,
        0);
    // Each case gives a file, the exit code expected from "verificar", and phrases its output must
    // contain.
    const struct {
        const char* nome;
        int codigo;
        QStringList diz;
    } casos[] = {
        {"09",
         0,
         {QStringLiteral("é a emissão"), QStringLiteral("de 01/09/2026 a 30/09/2026"),
          QStringLiteral("por ADMIN"), QStringLiteral("CNPJ"),
          QStringLiteral("É a cópia registrada")}},
        {"copia",
         0,
         {QStringLiteral("de 01/11/2026 a 30/11/2026"),
          QStringLiteral("É igual à cópia registrada, que continua em")}},
        {"volume",
         0,
         {QStringLiteral("é o volume"), QStringLiteral("do livro 001"),
          QStringLiteral("de %1 páginas").arg(ultima + 1)}},
        {"alterado",
         1,
         {QStringLiteral("não consta do registro de emissões"),
          QStringLiteral("Ele se identifica como a emissão"),
          QStringLiteral("de 01/10/2026 a 31/10/2026"), QStringLiteral("não é o arquivo emitido")}},
        {"termos", 1, {QStringLiteral("não consta do registro de emissões")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Execucao e = verifica(arquivo(QString::fromLatin1(c.nome)));
        EXPECT_EQ(e.codigo, c.codigo) << e.erros.toStdString();
        for (const QString& texto : c.diz)
            EXPECT_TRUE(e.saida.contains(texto)) << texto.toStdString() << '\n'
                                                 << e.saida.toStdString();
        // An unrelated PDF claims no issue.
        if (c.codigo == 1 && c.diz.size() == 1) {
            EXPECT_FALSE(e.saida.contains(QStringLiteral("identifica")));
        }
    }
    // The volume's copy mismatch after the fact: the verified volume says its copy moved on.
    sql(QStringLiteral("UPDATE livro_volume SET destino = '%1'")
            .arg(arquivo(QStringLiteral("longe"))));
    const Execucao movido = verifica(caminho);
    EXPECT_EQ(movido.codigo, 0);
    EXPECT_TRUE(movido.saida.contains(QStringLiteral("não existe mais ou foi alterada")));
}

TEST_P(VolumeLinhaComando, AVoidIssueIsDeclaredByTheClosingTermAndNotBound) {
    ASSERT_EQ(emiteMes(QStringLiteral("10")).codigo, 0);
    const Execucao novembro = emiteMes(QStringLiteral("11"));
    ASSERT_EQ(novembro.codigo, 0) << novembro.erros.toStdString();
    // The first and last folios of November's issue.
    const auto [de, ate] = folhasGravadas(novembro.saida);
    // The lowest issue id is October's, since it was issued first.
    const QString outubro =
        valor(QStringLiteral("SELECT MIN(id_livro_emissao) FROM livro_emissao")).toString();
    // Voiding October keeps its folios used; the closing term must declare them and the volume
    // must leave out their pages.
    ASSERT_EQ(executa({QStringLiteral("emissoes"), banco->target(), QStringLiteral("--anular"),
                       outubro, QStringLiteral("--motivo"), QStringLiteral("Data errada")})
                  .codigo,
              0);
    const Execucao montado = volume(QStringLiteral("volume"));
    ASSERT_EQ(montado.codigo, 0) << montado.erros.toStdString();
    const std::vector<std::string> paginas = conteudos(arquivo(QStringLiteral("volume")));
    const std::vector<std::string> copia = conteudos(arquivo(QStringLiteral("11")));
    // Only the opening term, November's pages and the closing term: October's pages are not bound.
    ASSERT_EQ(paginas.size(), copia.size() + 2);
    EXPECT_TRUE(std::equal(copia.begin(), copia.end(), paginas.begin() + 1));
    const PdfPage encerramento = readPdf(arquivo(QStringLiteral("volume"))).back();
    EXPECT_TRUE(
        encerramento.contains(QStringLiteral("Foram utilizadas as folhas 2 a %1.").arg(ate)));
    // Voided folios run from 2 to de − 1; when November starts at folio 3 that is the single folio
    // "2", otherwise a range such as "2 a 4" for de = 5.
    EXPECT_TRUE(encerramento.contains(
        QStringLiteral("Pertencem a emissões anuladas as folhas %1.")
            .arg(de == 3 ? QStringLiteral("2") : QStringLiteral("2 a %1").arg(de - 1))));
    // Only November's issue, the highest id, is linked to the volume.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_livro_emissao FROM livro_volume_emissao")).toString(),
              valor(QStringLiteral("SELECT MAX(id_livro_emissao) FROM livro_emissao")).toString());
}

TEST_P(VolumeLinhaComando, ABookOutOfOrderIsRefusedWithWhatToDoAndNoFile) {
    const QString nov = QStringLiteral("11");
    const struct Caso {
        const char* nome;
        // From an empty log: issues and what becomes of them.
        std::function<void()> prepara;
        QStringList diz;
    } casos[] = {
        {"sem emissões", [] {}, {QStringLiteral("não tem folhas emitidas")}},
        {"cópia ausente",
         [&] {
             ASSERT_EQ(emiteMes(QStringLiteral("10")).codigo, 0);
             ASSERT_EQ(emiteMes(nov).codigo, 0);
             // The log still records November's issue, but its file is gone, so the user is told
             // to put it back or reissue it.
             QFile::remove(arquivo(nov));
         },
         {QStringLiteral("não tem mais a cópia em ") + arquivo(nov),
          QStringLiteral("devolva o arquivo emitido"), QStringLiteral("--reemitir")}},
        {"cópia alterada",
         [&] {
             // Appending changes the file, so its SHA-256 no longer matches the one logged at
             // issue.
             ASSERT_EQ(emiteMes(nov).codigo, 0);
             QFile f(arquivo(nov));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("%\n");
         },
         {QStringLiteral("arquivo alterado desde a emissão (o SHA-256 não confere)")}},
        {"folha duas vezes",
         [&] {
             ASSERT_EQ(emiteMes(nov).codigo, 0);
             // Issuing again with --reemitir from the book's start makes a second issue over the
             // same folios.
             ASSERT_EQ(executa(argumentos(arquivo(QStringLiteral("outra"))) +
                               QStringList{QStringLiteral("--reemitir")})
                           .codigo,
                       0);
         },
         {QStringLiteral("foram emitidas duas vezes, pela emissão"),
          QStringLiteral("emissoes --anular ID --motivo TEXTO")}},
        {"folhas antes da primeira emissão",
         [&] {
             // Starting the first issue at folio 5 leaves folios 2 to 4 in no issue, and the
             // message suggests issuing from --folha 2.
             ASSERT_EQ(
                 executa(argumentos(arquivo(nov), {QStringLiteral("--folha"), QStringLiteral("5")}))
                     .codigo,
                 0);
         },
         {QStringLiteral("As folhas 2 a 4 do livro 001 não constam de nenhuma emissão"),
          QStringLiteral("--livro 1 --folha 2")}},
        {"emissão pendente",
         [&] {
             ASSERT_EQ(emiteMes(nov).codigo, 0);
             // Marks every issue 'P', which the volume reports as pending.
             sql(QStringLiteral("UPDATE livro_emissao SET situacao = 'P'"));
         },
         {QStringLiteral("está pendente")}},
        {"emissão impressa",
         [&] {
             ASSERT_EQ(emiteMes(nov).codigo, 0);
             // No hash and a printer name as destination make the issue look printed, with no file
             // to bind.
             sql(QStringLiteral("UPDATE livro_emissao SET sha256 = NULL, destino = 'Fiscal'"));
         },
         {QStringLiteral("foi para a impressora Fiscal e não tem cópia em arquivo"),
          QStringLiteral("emita essas folhas novamente em PDF (--reemitir)")}},
        // Last: a log installed before the volumes.
        {"sem o registro dos volumes",
         [&] {
             // Must be the last case, because the table is never restored, and every case after it
             // would fail the same way.
             ASSERT_EQ(emiteMes(nov).codigo, 0);
             sql(QStringLiteral("DROP TABLE livro_volume_emissao"));
         },
         {QStringLiteral("livros-fiscais instalar BANCO")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from an empty log and an empty folder, so earlier cases leave nothing
        // behind.
        sql(QStringLiteral("DELETE FROM livro_emissao"));
        for (const QString& nome : QDir(pasta.path()).entryList(QDir::Files))
            QFile::remove(pasta.filePath(nome));
        c.prepara();
        const Execucao e = volume(QStringLiteral("volume"));
        // Exit code 2 is the refusal; no volume file and no livro_volume row may be left behind.
        EXPECT_EQ(e.codigo, 2);
        EXPECT_TRUE(e.erros.contains(QStringLiteral("O volume não foi montado:")))
            << e.erros.toStdString();
        for (const QString& texto : c.diz)
            EXPECT_TRUE(e.erros.contains(texto)) << texto.toStdString() << '\n'
                                                 << e.erros.toStdString();
        EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("volume"))));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM livro_volume")).toInt(), 0);
        // The log's list says the same of the book's volume, once the book has issues.
        const bool emitido =
            valor(QStringLiteral("SELECT COUNT(*) FROM livro_emissao")).toInt() > 0;
        // The "emissoes" listing must show the same phrases exactly when the book has issues,
        // except the install hint, which only the volume command gives.
        const Execucao lista = executa({QStringLiteral("emissoes"), banco->target(),
                                        QStringLiteral("--empresa"), QStringLiteral("2")});
        for (const QString& texto : c.diz)
            EXPECT_EQ(lista.saida.contains(texto),
                      emitido && texto != QStringLiteral("livros-fiscais instalar BANCO"))
                << lista.saida.toStdString();
    }
}

// Runs every TEST_P of VolumeLinhaComando once per database engine.
LIVROS_ON_BOTH_ENGINES(VolumeLinhaComando);

// A group's registration may hold the separators of the identity's text: it reads back whole.
// Any other text, or one of the library's with a field broken, names nothing.
TEST(IdentidadeLivro, ReadsBackWhatItWroteAndNothingElse) {
    livros::IdentidadeLivro emissao;
    emissao.livro = livros::Livro::Saida;
    emissao.cgc = QStringLiteral("03.304.126/0001-48");
    // The ie holds ';', '=' and '%' on purpose, to show that the text escapes its separators and
    // reads them back whole.
    emissao.ie = QStringLiteral("ISENTO;livro=E=%");
    emissao.inicial = QDate(2026, 11, 1);
    emissao.final = QDate(2026, 11, 30);
    emissao.primeira = livros::FolhaLivro{3, 499};
    // The volume identity has no first folio and null dates, only a volume number, so the round
    // trip also covers the empty fields.
    livros::IdentidadeLivro volume = emissao;
    volume.primeira.reset();
    volume.inicial = volume.final = QDate();
    volume.volume = 12;
    for (const livros::IdentidadeLivro& i : {emissao, volume}) {
        const std::optional<livros::IdentidadeLivro> lida =
            livros::leIdentidade(livros::textoIdentidade(i));
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->livro, i.livro);
        EXPECT_EQ(lida->cgc, i.cgc);
        EXPECT_EQ(lida->ie, i.ie);
        EXPECT_EQ(lida->inicial, i.inicial);
        EXPECT_EQ(lida->final, i.final);
        EXPECT_EQ(lida->primeira.has_value(), i.primeira.has_value());
        if (i.primeira) {
            EXPECT_EQ(lida->primeira->livro, 3);
            EXPECT_EQ(lida->primeira->folha, 499);
        }
        EXPECT_EQ(lida->volume, i.volume);
    }
    const QString texto = livros::textoIdentidade(emissao);
    // Each of these must read as nothing: an empty text, a foreign identifier, an unknown book
    // letter, month 13, a folio without its second number, and the tool's prefix replaced.
    for (const QString& outro :
         {QString(), QStringLiteral("uuid:1234"),
          QString(texto).replace(QStringLiteral("livro=S"), QStringLiteral("livro=X")),
          QString(texto).replace(QStringLiteral("2026-11-30"), QStringLiteral("2026-13-30")),
          QString(texto).replace(QStringLiteral("folha=3/499"), QStringLiteral("folha=3")),
          QString(texto).replace(QStringLiteral("livros-fiscais;"), QStringLiteral("outro;"))}) {
        SCOPED_TRACE(outro.toStdString());
        EXPECT_FALSE(livros::leIdentidade(outro));
    }
}

} // namespace

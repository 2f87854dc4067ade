// The registers' floor: the entry (or, with --livro saida, the exit) register of a year of
// synthetic documents (a SQLite host database that bench_register made) produced in this
// process with every page kept, then the same produced pages drawn again into QPdfWriter
// alone, with no statement and no page building: what writing the register's own pages costs.
// Prints
//   register-floor engine=sqlite book=B documents=N pages=P seconds=S production_seconds=T
// where S is the writing alone and T the statements and page building alone.
#include "host_database.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_document.h"
#include "plugin/lifecycle.h"
#include "registers/grupos_empresa.h"
#include "registers/producao_registro.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTextStream>
#include <climits>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList a = aplicacao.arguments();
    const auto opcao = [&a](const char* nome) {
        const qsizetype i = a.indexOf(QString::fromLatin1(nome));
        return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : QString();
    };
    host::HostDatabase banco(opcao("--banco"));
    banco.openSession(QStringLiteral("ADMIN"), 1);
    banco.writeSessionRows({{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
                            {QStringLiteral("LANGUAGE"), QStringLiteral("1")}});
    livros::startUp();
    livros::dbSync(banco.handle());
    double producao = 0;
    double escrita = 0;
    int paginas = 0;
    {
        livros::ParametrosRegistro p;
        p.livro = opcao("--livro") == u"saida" ? livros::Livro::Saida : livros::Livro::Entrada;
        p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), 1);
        p.inicial = QDate(2026, 1, 1);
        p.final = QDate(2026, 12, 31);
        p.numeroLivro = 1;
        p.numeroFolha = 2;
        livros::RegistroIcmsIpi registro(p, {});
        platform::report::ReportDocument& documento = registro.documento();
        documento.setPagesKept(INT_MAX);
        QElapsedTimer relogio;
        relogio.start();
        while (documento.produceNext()) {
        }
        producao = relogio.elapsed() / 1000.0;
        paginas = documento.pageCount();
        // The file is kept in memory: the disk's own pace is not the writer's.
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        relogio.restart();
        platform::report::writePdf(documento, pdf, QStringLiteral("Registro"));
        escrita = relogio.elapsed() / 1000.0;
    }
    livros::libExit();
    if (paginas == 0) {
        std::fprintf(stderr, "the register has no pages\n");
        return 1;
    }
    QTextStream(stdout) << "register-floor engine=sqlite book="
                        << (opcao("--livro") == u"saida" ? "saida" : "entrada")
                        << " documents=" << opcao("--documentos") << " pages=" << paginas
                        << " seconds=" << QString::number(escrita, 'f', 2)
                        << " production_seconds=" << QString::number(producao, 'f', 2) << Qt::endl;
    return 0;
}

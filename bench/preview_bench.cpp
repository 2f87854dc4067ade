// The preview's benchmark: the entry register window on a year of synthetic documents (a
// SQLite host database that bench_register made), previewed offscreen and paged to its end,
// then back to its first page, as a user pages it in the host. Prints
//   preview engine=sqlite documents=N pages=P first_page_seconds=F peak_mb=M
// with the time from the click on Visualiza to the first page on screen, and the peak memory
// of this process: the host's, with the library in it.
#include "forms/date_edit.h"
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "host_database.h"
#include "plugin/lifecycle.h"
#include "register_windows/janelas_por_livro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Pages the open preview to its end, then to its first page, and closes it; the page count
// of the end goes to `paginas`, the seconds from `inicio` to the first page shown to
// `primeiraPagina`.
void folheia(int& paginas, double& primeiraPagina, const QElapsedTimer& inicio) {
    auto* relogio = new QTimer;
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, [relogio, &paginas, &primeiraPagina, &inicio] {
        livros::TF_Preview* preview = livros::F_Preview;
        if (preview && preview->paginaAtual() > 0 && primeiraPagina < 0)
            primeiraPagina = inicio.elapsed() / 1000.0;
        if (!preview || preview->produzindo() || preview->paginaAtual() == 0)
            return;
        if (paginas == 0 && preview->paginaAtual() == 1) {
            paginas = -1;
            preview->SpeedButton6->click();
        } else if (paginas == -1) {
            paginas = preview->paginaAtual();
            preview->SpeedButton3->click();
        } else if (preview->paginaAtual() == 1) {
            relogio->deleteLater();
            preview->B_Sair->click();
        }
    });
    relogio->start();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    const QStringList a = aplicacao.arguments();
    const auto opcao = [&a](const char* nome) {
        const qsizetype i = a.indexOf(QString::fromLatin1(nome));
        return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : QString();
    };
    const QString arquivo = opcao("--banco");
    const QString documentos = opcao("--documentos");
    int paginas = 0;
    double primeiraPagina = -1;
    {
        host::HostDatabase banco(arquivo);
        banco.openSession(QStringLiteral("ADMIN"), 1);
        banco.writeSessionRows({{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
                                {QStringLiteral("LANGUAGE"), QStringLiteral("1")}});
        livros::startUp();
        livros::dbSync(banco.handle());
        {
            livros::TF_Relatorio_Entrada_icms_ipi janela;
            janela.show();
            janela.dtedtInicial->setDate(QDate(2026, 1, 1));
            janela.dtedtFinal->setDate(QDate(2026, 12, 31));
            janela.NumLivro->setValue(1);
            janela.NumFolha->setValue(2);
            QElapsedTimer inicio;
            inicio.start();
            folheia(paginas, primeiraPagina, inicio);
            janela.B_Visualiza->click();
        }
        livros::libExit();
    }
    if (paginas <= 0) {
        std::fprintf(stderr, "the preview did not reach its last page\n");
        return 1;
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    QTextStream(stdout) << "preview engine=sqlite documents=" << documentos << " pages=" << paginas
                        << " first_page_seconds=" << QString::number(primeiraPagina, 'f', 2)
                        << " peak_mb=" << QString::number(uso.ru_maxrss / 1024.0, 'f', 1)
                        << Qt::endl;
    return 0;
}

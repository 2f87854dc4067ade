// The registers' benchmark: each register of a year of synthetic documents written to PDF by
// the command line, as a child process each time so that its peak memory is its own. For each
// engine it times each register with its tax lines read in one pass and with one statement per
// document, and prints:
//   entry-register engine=E documents=N pages=P seconds=S per_document_seconds=D peak_mb=M
//   exit-register engine=E documents=N pages=P seconds=S per_document_seconds=D peak_mb=M
// then, on SQLite, the ICMS assessment of a month that holds all N documents of each book (a
// copy of the database with every document moved to December, the same day of its month):
//   assessment engine=sqlite documents=N seconds=S peak_mb=M
// and, with --grande N, the one-pass register of N documents on SQLite:
//   entry-register engine=sqlite documents=N pages=P seconds=S peak_mb=M
// Host databases are made once with demo-db and kept in the work folder (SQLite) or as
// livros_bench_N databases (PostgreSQL).
#include "host_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

struct Medida {
    double segundos = 0;
    double picoMb = 0;
    int paginas = 0;
};

// Runs the command line and waits for it; its output goes to `saida`.
Medida executa(const QString& cli, QStringList argumentos, const QString& saida) {
    // A file of its own for every run, in this benchmark and the next on the same databases:
    // the log refuses to write over an issued book's copy.
    static int execucao = 0;
    const qsizetype pdf = argumentos.indexOf(QStringLiteral("--pdf")) + 1;
    if (pdf > 0)
        argumentos[pdf].replace(
            QStringLiteral(".pdf"),
            QStringLiteral("-%1-%2.pdf").arg(QCoreApplication::applicationPid()).arg(++execucao));
    std::vector<QByteArray> textos{QFile::encodeName(cli)};
    for (const QString& a : argumentos)
        textos.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    QElapsedTimer relogio;
    relogio.start();
    const pid_t filho = fork();
    if (filho == 0) {
        // Its output is read afterwards; its progress lines are not wanted here.
        if (!std::freopen(QFile::encodeName(saida).constData(), "w", stdout) ||
            !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int estado = 0;
    rusage uso{};
    wait4(filho, &estado, 0, &uso);
    Medida m;
    m.segundos = relogio.elapsed() / 1000.0;
    m.picoMb = uso.ru_maxrss / 1024.0;
    QFile texto(saida);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || !texto.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the command line failed: %s\n", qPrintable(argumentos.join(u' ')));
        std::exit(1);
    }
    static const QRegularExpression paginas(QStringLiteral("\\((\\d+) páginas"));
    m.paginas = paginas.match(QString::fromUtf8(texto.readAll())).captured(1).toInt();
    if (pdf > 0)
        QFile::remove(argumentos[pdf]);
    return m;
}

// A host database of `documentos` synthetic documents per book, made once, by the command
// line's demo-db in a child process: a child's peak memory counts what it inherited at the
// fork, so this process must not grow with the data it makes.
QString banco(const QString& cli, const QString& pasta, const QString& servidor, int documentos) {
    const auto demoDb = [&](const QString& alvo) {
        executa(cli,
                {QStringLiteral("demo-db"), alvo, QStringLiteral("--documentos"),
                 QString::number(documentos), QStringLiteral("--semente"), QStringLiteral("7"),
                 QStringLiteral("--substituir")},
                pasta + QStringLiteral("/demo-db.txt"));
    };
    if (servidor.isEmpty()) {
        const QString arquivo = pasta + QStringLiteral("/registro-%1.sqlite").arg(documentos);
        if (!QFile::exists(arquivo))
            demoDb(arquivo);
        return arquivo;
    }
    const QString nome = QStringLiteral("livros_bench_%1").arg(documentos);
    host::HostDatabase manutencao(servidor, QStringLiteral("bench-server"),
                                  host::HostDatabase::Mode::Any);
    manutencao.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome));
    manutencao.exec(QStringLiteral("CREATE DATABASE %1").arg(nome));
    QUrl url(servidor);
    url.setPath(u'/' + nome);
    demoDb(url.toString());
    return url.toString();
}

// A copy of a SQLite host database with every document in December, made once.
QString mesInteiro(const QString& arquivo) {
    const QString copia =
        QFileInfo(arquivo).path() + QStringLiteral("/mes-") + QFileInfo(arquivo).fileName();
    if (QFile::exists(copia))
        return copia;
    const QString temporaria = copia + QStringLiteral(".tmp");
    QFile::remove(temporaria);
    if (!QFile::copy(arquivo, temporaria)) {
        std::fprintf(stderr, "could not copy %s\n", qPrintable(arquivo));
        std::exit(1);
    }
    {
        host::HostDatabase banco(temporaria, QStringLiteral("bench-mes"),
                                 host::HostDatabase::Mode::Existing);
        banco.exec(QStringLiteral("UPDATE nota_entrada SET data_saida_entrada = '2026-12-' || "
                                  "substr(data_saida_entrada, 9), data_emissao = '2026-12-' || "
                                  "substr(data_emissao, 9)"));
        banco.exec(QStringLiteral(
            "UPDATE nota_saida SET data_emissao = '2026-12-' || substr(data_emissao, 9)"));
    }
    QFile::rename(temporaria, copia);
    return copia;
}

QStringList argumentos(const QString& banco, const QString& pdf,
                       const QString& livro = QStringLiteral("entrada")) {
    return {livro, banco, QStringLiteral("--empresa"), QStringLiteral("1"),
            QStringLiteral("--inicio"), QStringLiteral("01/01/2026"), QStringLiteral("--fim"),
            QStringLiteral("31/12/2026"), QStringLiteral("--livro"), QStringLiteral("1"),
            QStringLiteral("--folha"), QStringLiteral("2"), QStringLiteral("--pdf"), pdf,
            // Every run prints the same folios again.
            QStringLiteral("--reemitir")};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    const QStringList a = aplicacao.arguments();
    const auto opcao = [&a](const char* nome, const QString& padrao = {}) {
        const qsizetype i = a.indexOf(QString::fromLatin1(nome));
        return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : padrao;
    };
    const QString cli = opcao("--cli");
    const QString pasta = opcao("--pasta", QDir::tempPath());
    const QString servidor = opcao("--pg");
    const int documentos = opcao("--documentos", QStringLiteral("20000")).toInt();
    const int grande = opcao("--grande", QStringLiteral("0")).toInt();
    QDir().mkpath(pasta);
    const QString pdf = pasta + QStringLiteral("/registro.pdf");
    const QString saida = pasta + QStringLiteral("/saida.txt");
    QTextStream out(stdout);
    QStringList servidores = {QString()};
    if (!servidor.isEmpty())
        servidores << servidor;
    for (const QString& s : servidores) {
        const QString alvo = banco(cli, pasta, s, documentos);
        for (const auto& [livro, nome] :
             {std::pair{"entrada", "entry-register"}, std::pair{"saida", "exit-register"}}) {
            const QStringList comando = argumentos(alvo, pdf, QString::fromLatin1(livro));
            const Medida umaPassagem = executa(cli, comando, saida);
            const Medida porDocumento = executa(
                cli, QStringList(comando) << QStringLiteral("--linhas-por-documento"), saida);
            out << nome << " engine=" << (s.isEmpty() ? "sqlite" : "postgresql")
                << " documents=" << documentos << " pages=" << umaPassagem.paginas
                << " seconds=" << QString::number(umaPassagem.segundos, 'f', 2)
                << " per_document_seconds=" << QString::number(porDocumento.segundos, 'f', 2)
                << " peak_mb=" << QString::number(umaPassagem.picoMb, 'f', 1) << Qt::endl;
        }
        if (!s.isEmpty())
            continue;
        const Medida apuracao =
            executa(cli,
                    {QStringLiteral("apuracao"), mesInteiro(alvo), QStringLiteral("--empresa"),
                     QStringLiteral("1"), QStringLiteral("--mes"), QStringLiteral("12/2026"),
                     QStringLiteral("--livro"), QStringLiteral("1"), QStringLiteral("--folha"),
                     QStringLiteral("2"), QStringLiteral("--saldo-anterior"), QStringLiteral("0"),
                     QStringLiteral("--pdf"), pdf, QStringLiteral("--reemitir")},
                    saida);
        out << "assessment engine=sqlite documents=" << documentos
            << " seconds=" << QString::number(apuracao.segundos, 'f', 2)
            << " peak_mb=" << QString::number(apuracao.picoMb, 'f', 1) << Qt::endl;
    }
    if (grande > 0) {
        const Medida m = executa(cli, argumentos(banco(cli, pasta, {}, grande), pdf), saida);
        out << "entry-register engine=sqlite documents=" << grande << " pages=" << m.paginas
            << " seconds=" << QString::number(m.segundos, 'f', 2)
            << " peak_mb=" << QString::number(m.picoMb, 'f', 1) << Qt::endl;
    }
    return 0;
}

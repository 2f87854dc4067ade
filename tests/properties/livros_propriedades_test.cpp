// Generated months written into a real host database of each engine, their books produced and
// read back from the PDF by position, against the model worked out from the generated rows.
#include "datamodule/data_module_library.h"
#include "demo_data.h"
#include "platform/report/whole_file.h"
#include "plugin/lifecycle.h"
#include "properties/mes_gerado.h"
#include "properties/modelo_livros.h"
#include "registers/apuracao_producao.h"
#include "registers/emissor_registro.h"
#include "registers/grupos_empresa.h"
#include "registers/producao_registro.h"
#include "registers/registro_fixture.h"

#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <rapidcheck/gtest.h>
#include <sstream>

namespace {

using propriedades::LinhaImposto;
using propriedades::MesGerado;
using propriedades::Somas;
using support::ColunaMm;
using support::Engine;
using support::palavrasEntre;
using support::pontos;

// The cases and the seed of a run: LIVROS_PROPRIEDADES_CASOS (1 or more) and
// LIVROS_PROPRIEDADES_SEMENTE, a fixed seed and 25 cases unless told; a value that is not a
// number of theirs is refused, so that a run never does other than it was asked.
std::optional<rc::detail::TestParams> parametrosExecucao(std::string& recusa) {
    rc::detail::TestParams p;
    p.maxSuccess = 25;
    p.seed = 20261130;
    bool ok = true;
    const QString casos = qEnvironmentVariable("LIVROS_PROPRIEDADES_CASOS");
    if (!casos.isEmpty())
        p.maxSuccess = casos.toInt(&ok);
    if (!ok || p.maxSuccess < 1) {
        recusa = "LIVROS_PROPRIEDADES_CASOS deve ser um número inteiro de 1 a 2147483647: \"" +
                 casos.toStdString() + '"';
        return std::nullopt;
    }
    const QString semente = qEnvironmentVariable("LIVROS_PROPRIEDADES_SEMENTE");
    if (!semente.isEmpty())
        p.seed = semente.toULongLong(&ok);
    if (!ok) {
        recusa = "LIVROS_PROPRIEDADES_SEMENTE deve ser um número inteiro não negativo: \"" +
                 semente.toStdString() + '"';
        return std::nullopt;
    }
    return p;
}

// How many of a run's months had each shape, told at the end of a run that passed.
QMap<QString, int> formasGeradas;

// Checks the property for generated months; a failure reports the shrunk month as rows.
template <typename Propriedade> void verifica(const char* nome, Propriedade propriedade) {
    formasGeradas.clear();
    std::string recusa;
    const std::optional<rc::detail::TestParams> parametros = parametrosExecucao(recusa);
    if (!parametros) {
        ADD_FAILURE() << recusa;
        return;
    }
    rc::detail::TestMetadata meta{nome, nome};
    const rc::detail::TestResult r =
        rc::detail::checkTestable(std::move(propriedade), meta, *parametros);
    if (!r.template is<rc::detail::SuccessResult>()) {
        std::ostringstream texto;
        rc::detail::printResultMessage(r, texto);
        ADD_FAILURE() << texto.str();
        return; // the shrinking's months counted too
    }
    QStringList contagem;
    for (auto f = formasGeradas.begin(); f != formasGeradas.end(); ++f)
        contagem << QStringLiteral("%1 %2").arg(f.key()).arg(f.value());
    std::cout << r.template get<rc::detail::SuccessResult>().numSuccess
              << " meses; com cada forma: " << contagem.join(QStringLiteral(", ")).toStdString()
              << std::endl;
}

// Generates a month (`escala` times as many documents) and counts its shapes.
MesGerado geraMes(propriedades::FormasMes formas = {}, double escala = 1.0) {
    MesGerado m = *rc::gen::scale(escala, propriedades::mesGerado(formas));
    for (const QString& forma : propriedades::formasDoMes(m))
        ++formasGeradas[forma];
    return m;
}

// The assessment's months have every shape of its own rules (balance transfers, consumer
// receipts, exits exempt from accounting value, deductions) unless
// LIVROS_PROPRIEDADES_FORMAS_APURACAO names some of "transferencias,cupons,isentas,deducoes"
// (or "todas"), to look at one rule alone.
propriedades::FormasMes formasApuracao() {
    const QString lista = qEnvironmentVariable("LIVROS_PROPRIEDADES_FORMAS_APURACAO");
    return propriedades::FormasMes::daLista(lista.isEmpty() ? QStringLiteral("todas") : lista);
}

// One generated month in a fresh host database of the engine, with the library bound to it as
// the host binds it (user ADMIN, company 1).
class MesNoBanco {
public:
    MesNoBanco(Engine engine, const MesGerado& mes)
        : banco(engine, support::TestHostDatabase::Content::Schema) {
        propriedades::gravaMes(banco.host(), mes);
        banco.host().openSession(host::demoUsuario, host::demoEmpresa);
        livros::startUp();
        banco.host().writeSessionRows({{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
                                       {QStringLiteral("LANGUAGE"), QStringLiteral("1")}});
        livros::dbSync(banco.host().handle());
    }
    ~MesNoBanco() {
        if (livros::DataModule_Library)
            livros::libExit();
    }
    livros::ParametrosRegistro parametros(livros::Livro livro) const {
        livros::ParametrosRegistro p;
        p.livro = livro;
        p.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), 1);
        p.inicial = propriedades::inicioMes;
        p.final = propriedades::fimMes;
        p.numeroLivro = 1;
        p.numeroFolha = 2;
        return p;
    }
    std::vector<PdfPage> pdf(livros::ProducaoLivro& livro) {
        const QString arquivo = pasta.filePath(QStringLiteral("livro.pdf"));
        platform::report::WholeFile gravado(arquivo);
        livro.gravaPdf(gravado);
        gravado.commit();
        return readPdf(arquivo);
    }

    support::TestHostDatabase banco;
    QTemporaryDir pasta;
};

// Where each register prints its tax lines' cells, in mm from the left margin.
struct ColunasRegistro {
    ColunaMm tipo;
    ColunaMm contabil;
    ColunaMm base;
    ColunaMm aliquota;
    ColunaMm imposto;
    ColunaMm isentas;
    ColunaMm outras;
};
const ColunasRegistro colunasEntrada{{98.4, 104.0},  {73.8, 92.1},   {104.0, 121.7}, {121.7, 127.5},
                                     {127.5, 139.4}, {139.4, 155.6}, {155.6, 172.2}};
const ColunasRegistro colunasSaida{{92.3, 97.6},   {68.5, 85.2},   {97.6, 114.6}, {114.6, 120.9},
                                   {120.9, 133.6}, {133.6, 148.7}, {148.7, 163.8}};

// A cell's amount in cents; a blank cell is 0, a cell that is no single amount -1.
qint64 celula(const PdfPage& pagina, double y, ColunaMm coluna) {
    const QStringList textos = palavrasEntre(pagina, y, coluna.de, coluna.ate);
    if (textos.isEmpty())
        return 0;
    const double v = support::valor(textos.join(QString()));
    return textos.size() == 1 && !std::isnan(v) ? std::llround(v * 100) : -1;
}

// The tax lines the register's pages print, each checked to lie inside its page's body: below
// the column headings and above the carried value and the bottom margin.
std::vector<LinhaImposto> linhasImpressas(const std::vector<PdfPage>& paginas,
                                          const ColunasRegistro& c) {
    std::vector<LinhaImposto> linhas;
    for (size_t n = 0; n < paginas.size(); ++n) {
        const PdfPage& p = paginas[n];
        const QRectF cabecalho = p.find(QStringLiteral("CONTABIL"));
        double fim = p.size.height() - pontos(0);
        for (const char* rodape : {"Valor à Transportar", "Total Notas"}) {
            const QRectF r = p.find(QString::fromUtf8(rodape));
            if (!r.isNull())
                fim = std::min(fim, r.top());
        }
        for (const PdfWord& w : p.words) {
            if ((w.text != u"ICMS" && w.text != u"IPI") || w.box.left() < pontos(c.tipo.de) ||
                w.box.right() > pontos(c.tipo.ate))
                continue;
            const double y = w.box.center().y();
            if (!cabecalho.isNull() && y <= cabecalho.bottom())
                continue; // the headings' own ICMS and IPI
            RC_ASSERT(!cabecalho.isNull());
            if (y >= fim)
                RC_FAIL("página " + std::to_string(n + 1) + ": linha de imposto fora do corpo");
            linhas.push_back({w.text.toStdString(), celula(p, y, c.base), celula(p, y, c.aliquota),
                              celula(p, y, c.imposto), celula(p, y, c.isentas),
                              celula(p, y, c.outras)});
        }
    }
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// The totals box's ICMS row: accounting value, base, tax, exempt, other.
std::optional<Somas> totaisImpressos(const std::vector<PdfPage>& paginas,
                                     const ColunasRegistro& c) {
    for (const PdfPage& p : paginas) {
        const QRectF r = p.find(QStringLiteral("Total Notas"));
        if (r.isNull())
            continue;
        const double y = r.center().y();
        return Somas{celula(p, y, c.contabil), celula(p, y, c.base), celula(p, y, c.imposto),
                     celula(p, y, c.isentas), celula(p, y, c.outras)};
    }
    return std::nullopt;
}

// The rows of the summary section whose pages bear `titulo`, by the word that starts each (a
// state or a CFOP; the total's under the empty key): its seven amounts.
QMap<QString, Somas> resumoImpresso(const std::vector<PdfPage>& paginas, const QString& titulo) {
    QMap<QString, Somas> resumo;
    for (const PdfPage& p : paginas) {
        if (!p.contains(titulo))
            continue;
        const double inicio = p.find(QStringLiteral("CONTABIL")).bottom();
        for (const PdfWord& w : p.words) {
            if (w.box.left() > pontos(15) || w.box.top() < inicio)
                continue;
            Somas s{};
            for (size_t k = 0; k < s.size(); ++k)
                s[k] = celula(p, w.box.center().y(),
                              {22.0 + double(k) * 25 - 0.5, 22.0 + double(k + 1) * 25});
            resumo[w.text == u"Total" ? QString() : w.text] = s;
        }
    }
    return resumo;
}

// The first `n` amounts, to compare and to show.
std::string texto(const Somas& s, size_t n = std::tuple_size_v<Somas>) {
    std::string t;
    for (size_t k = 0; k < n; ++k)
        t += std::to_string(s[k]) + ' ';
    return t;
}

std::string texto(const QMap<QString, Somas>& resumo) {
    std::string t;
    for (auto i = resumo.begin(); i != resumo.end(); ++i)
        t += (i.key().isEmpty() ? std::string("Total") : i.key().toStdString()) + ": " +
             texto(i.value()) + "\n";
    return t;
}

class Propriedades : public support::EngineTest {};

TEST_P(Propriedades, EveryTaxLineOnThePaperOnceAndTheTotalsAndSummariesAsTheModel) {
    verifica("registros", [engine = GetParam()] {
        const MesGerado mes = geraMes();
        MesNoBanco m(engine, mes);
        for (const bool saida : {false, true}) {
            livros::ParametrosRegistro p =
                m.parametros(saida ? livros::Livro::Saida : livros::Livro::Entrada);
            p.resumoUf = true;
            p.resumoCfop = true;
            livros::RegistroIcmsIpi registro(
                p, {livros::RegistroIcmsIpi::LinhasImposto::UmaPassagem, false});
            const std::vector<PdfPage> paginas = m.pdf(registro);
            const ColunasRegistro& c = saida ? colunasSaida : colunasEntrada;
            const std::vector<LinhaImposto> esperadas = propriedades::linhasRegistro(mes, saida);
            RC_ASSERT(linhasImpressas(paginas, c) == esperadas);
            if (esperadas.empty())
                continue; // the no-movement page
            const std::optional<Somas> totais = totaisImpressos(paginas, c);
            RC_ASSERT(totais.has_value());
            RC_ASSERT(texto(*totais, 5) == texto(propriedades::totaisRegistro(mes, saida), 5));
            const QString livro = saida ? QStringLiteral("Saídas") : QStringLiteral("Entradas");
            for (const auto& [titulo, por] :
                 {std::pair{QStringLiteral("Demonstrativo de %1 por Unidade de Federação"),
                            propriedades::Resumo::Uf},
                  std::pair{QStringLiteral("Demonstrativo de %1 por CFOP"),
                            propriedades::Resumo::Cfop}})
                RC_ASSERT(texto(resumoImpresso(paginas, titulo.arg(livro))) ==
                          texto(propriedades::resumo(mes, saida, por)));
        }
    });
}

// Answers yes to issuing again; the issues follow each other, so no folio is ever left unused.
struct Interlocutor : livros::InterlocutorEmissao {
    bool reemite(const QString&) override { return true; }
    bool pulaFolhas(const QString&) override { return false; }
    void avisa(const QString&) override {}
};

// The folio after `f` in books of `porLivro` folios whose first is 2; `n` folios on.
livros::FolhaLivro avanca(livros::FolhaLivro f, int porLivro, int n = 1) {
    for (int i = 0; i < n; ++i)
        f = f.folha >= porLivro ? livros::FolhaLivro{f.livro + 1, 2}
                                : livros::FolhaLivro{f.livro, f.folha + 1};
    return f;
}

bool mesmaFolha(const livros::FolhaLivro& a, const livros::FolhaLivro& b) {
    return a.livro == b.livro && a.folha == b.folha;
}

TEST_P(Propriedades, ConsecutiveIssuesHaveContiguousFoliosAndAReissueKeepsTheOtherBooks) {
    verifica("folhas", [engine = GetParam()] {
        // Months of several pages (three times the documents, and tall documents in both
        // books), so that issues fill books of a few folios.
        MesGerado mes = geraMes({}, 3.0);
        for (const bool saida : {false, true})
            for (const propriedades::NotaGerada& n :
                 *rc::gen::container<std::vector<propriedades::NotaGerada>>(
                     size_t(*rc::gen::inRange(3, 9)), propriedades::documentoAlto(saida)))
                mes.notas.push_back(n);
        // Books of a few folios too, so that issues close books and open the next ones.
        const int porLivro = *rc::gen::weightedElement<int>({{3, 3}, {1, 4}, {1, 7}, {1, 500}});
        MesNoBanco m(engine, mes);
        m.banco.host().exec(QStringLiteral("UPDATE config_vorda SET numero_pagina_livro_entrada = "
                                           "?, pagina_inicial_livro_entrada = 2"),
                            {porLivro});
        Interlocutor interlocutor;
        const auto emite = [&](livros::Livro livro, QDate de, QDate ate, bool continuar,
                               const QString& nome) {
            livros::ParametrosRegistro p = m.parametros(livro);
            p.inicial = de;
            p.final = ate;
            livros::PedidoEmissao pedido;
            pedido.arquivo = m.pasta.filePath(nome);
            pedido.continuar = continuar;
            const auto r =
                livros::EmissorRegistro(interlocutor)
                    .emite(p, pedido, [](const livros::ParametrosRegistro& q) {
                        return std::make_unique<livros::RegistroIcmsIpi>(
                            q, livros::RegistroIcmsIpi::Opcoes{
                                   livros::RegistroIcmsIpi::LinhasImposto::UmaPassagem, false});
                    });
            RC_ASSERT(r.has_value());
            RC_ASSERT(r->emissao.folhas.has_value());
            const livros::FaixaFolhas f = *r->emissao.folhas;
            // One folio a page, across the books it fills, as the log records and as the
            // pages' headings print.
            RC_ASSERT(mesmaFolha(f.ultima, avanca(f.primeira, porLivro, r->emissao.paginas - 1)));
            const std::vector<PdfPage> paginas = readPdf(pedido.arquivo);
            RC_ASSERT(int(paginas.size()) == r->emissao.paginas);
            for (size_t n = 0; n < paginas.size(); ++n) {
                const livros::FolhaLivro esperada = avanca(f.primeira, porLivro, int(n));
                const QRectF folha = paginas[n].find(QStringLiteral("Folha:"));
                RC_ASSERT(!folha.isNull());
                RC_ASSERT(paginas[n]
                              .lineAt(folha.center().y())
                              .contains(QStringLiteral("Livro: %1 Folha: %2")
                                            .arg(livros::formataNumeroLivro(esperada.livro),
                                                 livros::formataNumeroLivro(esperada.folha))));
            }
            return f;
        };
        const livros::FolhaLivro inicio{1, 2};
        const QDate meio(2026, 11, 15);
        const auto primeira = emite(livros::Livro::Entrada, propriedades::inicioMes, meio, true,
                                    QStringLiteral("e1.pdf"));
        const auto saidas = emite(livros::Livro::Saida, propriedades::inicioMes,
                                  propriedades::fimMes, true, QStringLiteral("s.pdf"));
        const auto segunda = emite(livros::Livro::Entrada, meio.addDays(1), propriedades::fimMes,
                                   true, QStringLiteral("e2.pdf"));
        RC_ASSERT(mesmaFolha(primeira.primeira, inicio));
        RC_ASSERT(mesmaFolha(saidas.primeira, inicio));
        RC_ASSERT(mesmaFolha(segunda.primeira, avanca(primeira.ultima, porLivro)));
        // The first issue again, on its own folios: the exit book keeps its issue and goes on
        // after it, and so does the entry book after its last.
        const auto reemitida = emite(livros::Livro::Entrada, propriedades::inicioMes, meio, false,
                                     QStringLiteral("e1-outra.pdf"));
        RC_ASSERT(mesmaFolha(reemitida.primeira, inicio));
        RC_ASSERT(mesmaFolha(reemitida.ultima, primeira.ultima));
        const QList<livros::EmissaoLivro> doGrupo =
            livros::emissoesLivro(m.parametros(livros::Livro::Saida).grupo, livros::Livro::Saida);
        RC_ASSERT(doGrupo.size() == 1);
        RC_ASSERT(mesmaFolha(doGrupo.front().folhas->primeira, saidas.primeira));
        RC_ASSERT(mesmaFolha(doGrupo.front().folhas->ultima, saidas.ultima));
        const auto maisSaidas = emite(livros::Livro::Saida, propriedades::inicioMes,
                                      propriedades::fimMes, true, QStringLiteral("s2.pdf"));
        RC_ASSERT(mesmaFolha(maisSaidas.primeira, avanca(saidas.ultima, porLivro)));
        const auto maisEntradas = emite(livros::Livro::Entrada, propriedades::inicioMes,
                                        propriedades::fimMes, true, QStringLiteral("e3.pdf"));
        RC_ASSERT(mesmaFolha(maisEntradas.primeira, avanca(segunda.ultima, porLivro)));
    });
}

// The sum column of item `codigo` ("001") of the ICMS box: the first line whose code stands
// left of 12 mm.
qint64 itemImpresso(const std::vector<PdfPage>& paginas, const QString& codigo) {
    for (const PdfPage& p : paginas)
        for (const PdfWord& w : p.words)
            if (w.text == codigo && w.box.left() < pontos(12.0))
                return celula(p, w.box.center().y(), {165.0, 197.5});
    return -1;
}

TEST_P(Propriedades, TheAssessmentsItemsAreTheLaws) {
    verifica("apuracao", [engine = GetParam()] {
        const MesGerado mes = geraMes(formasApuracao());
        const std::array<qint64, 15> esperado = propriedades::itensApuracao(mes);
        MesNoBanco m(engine, mes);
        livros::ParametrosApuracao a{livros::mesApuracao(propriedades::inicioMes),
                                     double(mes.saldoAnterior) / 100.0};
        a.registro.grupo = livros::grupoDaEmpresa(livros::gruposEmpresa(), 1);
        a.registro.numeroLivro = 1;
        a.registro.numeroFolha = 2;
        for (const propriedades::AjusteGerado& ajuste : mes.ajustes)
            livros::incluiAjuste(*a.registro.grupo, propriedades::inicioMes,
                                 {0, QStringLiteral("%1").arg(ajuste.item, 3, 10, QChar(u'0')),
                                  QStringLiteral("Ajuste gerado"), double(ajuste.valor) / 100.0});
        livros::ApuracaoIcms apuracao(a);
        const std::vector<PdfPage> paginas = m.pdf(apuracao);
        std::string impresso;
        std::string modelo;
        for (int n = 1; n <= 14; ++n) {
            const QString codigo = QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
            impresso +=
                codigo.toStdString() + '=' + std::to_string(itemImpresso(paginas, codigo)) + ' ';
            modelo += codigo.toStdString() + '=' + std::to_string(esperado[size_t(n)]) + ' ';
        }
        RC_ASSERT(impresso == modelo);
    });
}

LIVROS_ON_BOTH_ENGINES(Propriedades);

} // namespace

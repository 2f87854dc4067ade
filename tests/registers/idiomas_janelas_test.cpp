/*
 * Checks that the library's windows are translated. The test opens each window and dialog in a
 * language and collects every visible text under a key made of the control's path and the kind of
 * text. It then compares Portuguese (language 1) with Spanish (2) and English (3), and a text left
 * identical must be one of the words the languages share. A second test opens both register
 * windows in each language and requires the same texts from both, apart from their titles. Modal
 * dialogs are read by a zero-delay timer, queued before the call that opens them, which reads the
 * active modal widget and rejects it so the call can return.
 */
#include "errors/tf_erro.h"
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "forms/tf_preview_localizar.h"
#include "forms/tf_processar_contabilizacao_inconsistencia.h"
#include "forms/tf_relatorio_exportar.h"
#include "platform/error.h"
#include "register_windows/dialogo_termos.h"
#include "register_windows/janela_apuracao.h"
#include "register_windows/janela_emissoes.h"
#include "register_windows/janelas_por_livro.h"
#include "registers/registro_fixture.h"
#include "search/pesquisas.h"
#include "search/tf_pesquisa_global.h"
#include "search/tf_pesquisa_global2.h"
#include "search/tf_pesquisa_global5.h"
#include "search/tf_pesquisa_global5_report.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

using Textos = QMap<QString, QString>;

// Where a control is in its window, by the names of its parents.
QString caminhoNaJanela(const QObject* objeto, const QWidget* janela) {
    // The loop climbs from the control to the window and prepends each name, so the path reads
    // from the outermost parent. An unnamed object contributes its class name, and two unnamed
    // siblings of the same class get the same key, so the later insert replaces the earlier one.
    QStringList partes;
    for (const QObject* o = objeto; o && o != janela; o = o->parent())
        partes.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                 : o->objectName());
    return partes.join(u'/');
}

// Every text a person sees in the window or its menus: title, captions, hints, list items,
// column headings. Hidden controls, and data (the companies' names, the assessment's legal
// items, the digits of a field), are not the window's texts.
Textos textosDaJanela(QWidget* janela) {
    Textos textos;
    const auto guarda = [&](const QObject* objeto, const char* onde, const QString& texto) {
        // Texts with no Latin letter, such as bare numbers or punctuation, are not recorded. The
        // À-ÿ range admits accented letters.
        if (texto.contains(QRegularExpression(QStringLiteral("[A-Za-zÀ-ÿ]"))))
            textos.insert(caminhoNaJanela(objeto, janela) + u':' + QLatin1String(onde), texto);
    };
    guarda(janela, "titulo", janela->windowTitle());
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        const bool menu = qobject_cast<QMenu*>(w) != nullptr;
        // Menus are popups with their own window and are usually hidden, so they pass this test by
        // the exception. Any other widget must belong to this window and be visible in it.
        if (!menu && (w->window() != janela || !w->isVisibleTo(janela)))
            continue;
        if (menu) {
            for (const QAction* acao : w->actions())
                guarda(acao, "menu", acao->text());
            continue;
        }
        guarda(w, "dica", w->toolTip());
        if (auto* rotulo = qobject_cast<QLabel*>(w))
            guarda(w, "texto", rotulo->text());
        else if (auto* botao = qobject_cast<QAbstractButton*>(w))
            guarda(w, "texto", botao->text());
        else if (auto* grupo = qobject_cast<QGroupBox*>(w))
            guarda(w, "titulo", grupo->title());
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            guarda(w, "espera", edit->placeholderText());
        // Of the lists, only these two are left out, since their items come from the data.
        if (auto* lista = qobject_cast<QComboBox*>(w);
            lista && w->objectName() != u"Lkcb_Empresa" && w->objectName() != u"cbItem")
            for (int i = 0; i < lista->count(); ++i)
                guarda(w, qPrintable(QStringLiteral("item%1").arg(i)), lista->itemText(i));
        // A list's headings, of the columns it shows.
        if (auto* grade = qobject_cast<QTableView*>(w); grade && grade->model())
            for (int i = 0; i < grade->model()->columnCount(); ++i)
                if (!grade->isColumnHidden(i))
                    guarda(w, qPrintable(QStringLiteral("coluna%1").arg(i)),
                           grade->model()->headerData(i, Qt::Horizontal).toString());
    }
    return textos;
}

// The product's words that are the same in the other language: codes and names of the
// Brazilian tax system, names of programs and formats, and the words the languages share.
const QStringList mesmasEmIngles = {"CFOP", "UF",   "ICMS",  "IPI", "OK",   "&OK",
                                    "ID",   "Zoom", "Excel", "PDF", "Item", "Total:0"};
const QStringList mesmasEmEspanhol =
    mesmasEmIngles +
    QStringList{"Empresa",     "&Empresa",        "Período",         "a",
                "&Imprime",    "Imprime",         "Página anterior", "Última página",
                "Cancelar",    "&Cancelar",       "Anterior",        "Exportar",
                "Formato",     "Documento",       "Imprimir",        "Valor",
                "Mi&núsculas", "Desmarcar Todos", "Código",          "Páginas",
                "Destino",     "Número",          "E&mitidos",       "Página 1 de ?",
                "<Todas>"};

class IdiomasJanelas : public support::JanelaRegistroTest {
protected:
    // The texts of each of the library's windows in the language, as it shows them.
    QMap<QString, Textos> textosNoIdioma(int idioma) {
        // The language is rebound before any window is built, so each window made afterwards reads
        // its texts in that language.
        bind({{QStringLiteral("LANGUAGE"), QString::number(idioma)}});
        QMap<QString, Textos> janelas;
        // A non-modal window is read only after it is exposed on screen.
        const auto mostrada = [&](const QString& nome, QWidget& janela) {
            janela.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
            janelas.insert(nome, textosDaJanela(&janela));
        };
        livros::TF_Relatorio_Entrada_icms_ipi entrada;
        abre(entrada);
        // The state's label as it reads after the field is left empty.
        entrada.edtUf->setFocus();
        QTest::keyClick(entrada.edtUf, Qt::Key_Tab);
        janelas.insert(QStringLiteral("entrada"), textosDaJanela(&entrada));
        // The preview, with its search bar open, and the CFOP look-up, as they show.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(livros::F_Preview && !livros::F_Preview->produzindo(), 30000);
            QTest::keyClick(livros::F_Preview->NumEdit1, Qt::Key_F, Qt::ControlModifier);
            janelas.insert(QStringLiteral("visualizacao"), textosDaJanela(livros::F_Preview));
            livros::F_Preview->B_Sair->click();
        });
        entrada.B_Visualiza->click();
        // A dialog as it shows while `abre` runs it.
        const auto aberta = [&](const QString& nome, const std::function<void()>& abre) {
            // nome is copied into the timer's lambda, so it stays valid even if the dialog shows
            // after aberta has returned. Rejecting the dialog ends its modal run, so abre()
            // returns.
            QTimer::singleShot(0, [&janelas, nome] {
                QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget(), 10000);
                auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                janelas.insert(nome, textosDaJanela(dialogo));
                dialogo->reject();
            });
            abre();
        };
        aberta(QStringLiteral("pesquisa CFOP"), [&] { entrada.B_Cfop->click(); });
        aberta(QStringLiteral("pesquisa"), [] {
            // The look-ups are given a query over the estado table, so each one has rows and
            // column headings to show.
            livros::F_PesquisaGlobal->Query.setSql(
                {"SELECT uf AS \"UF\", nome AS \"Nome\" FROM estado",
                 "WHERE Upper(nome) LIKE :WordSearch", "ORDER BY uf"});
            livros::F_PesquisaGlobal->ResultField = 2;
            livros::F_PesquisaGlobal->WordSearch = true;
            livros::F_PesquisaGlobal->Open();
        });
        aberta(QStringLiteral("pesquisa 2"), [] {
            livros::F_PesquisaGlobal2->Open("SELECT uf AS \"UF\", nome AS \"Nome\" FROM estado", 1,
                                            2, 1, livros::pgWordSearch);
        });
        aberta(QStringLiteral("pesquisa de escolhas"), [] {
            auto& parametros = livros::F_PesquisaGlobal5Report->parametrosPesquisa;
            parametros.Sql = "SELECT 0 AS SEL, uf AS \"UF\", nome AS \"Nome\" FROM estado";
            parametros.utilizaMultiplasSelecao = true;
            livros::F_PesquisaGlobal5Report->Open();
        });
        aberta(QStringLiteral("erro"),
               [] { livros::F_Erro->Translate(platform::Error(QStringLiteral("Falhou"))); });

        livros::TF_Relatorio_Saida_icms_ipi saida;
        abre(saida);
        saida.edtUf->setFocus();
        QTest::keyClick(saida.edtUf, Qt::Key_Tab);
        janelas.insert(QStringLiteral("saida"), textosDaJanela(&saida));
        livros::TF_Apuracao_Icms apuracao;
        mostrada(QStringLiteral("apuracao"), apuracao);
        livros::TF_RelatorioExportar exportar;
        mostrada(QStringLiteral("exportar"), exportar);
        livros::TF_ProcessarContabilizacaoInconsistencia inconsistencias;
        mostrada(QStringLiteral("inconsistencias"), inconsistencias);
        livros::TF_Livros_Emitidos emitidos(nullptr, std::nullopt);
        mostrada(QStringLiteral("livros emitidos"), emitidos);
        livros::TF_Termos_Livro termos(nullptr);
        mostrada(QStringLiteral("termos"), termos);
        return janelas;
    }
};

TEST_P(IdiomasJanelas, EveryWindowShowsItsTextsInSpanishAndEnglish) {
    const QMap<QString, Textos> portugues = textosNoIdioma(1);
    // When every step runs, thirteen names are inserted; the test requires at least ten.
    ASSERT_GE(portugues.size(), 10);
    const struct {
        int idioma;
        const QStringList& mesmas;
    } idiomas[] = {{2, mesmasEmEspanhol}, {3, mesmasEmIngles}};
    for (const auto& idioma : idiomas) {
        SCOPED_TRACE(idioma.idioma);
        const QMap<QString, Textos> traduzidas = textosNoIdioma(idioma.idioma);
        QStringList restantes;
        for (auto janela = portugues.cbegin(); janela != portugues.cend(); ++janela) {
            // value() answers an empty map for a window missing from the translation. That window
            // then fails the check below, and none of its texts is counted as untranslated.
            const Textos& outro = traduzidas.value(janela.key());
            EXPECT_FALSE(outro.isEmpty()) << janela.key().toStdString();
            for (auto texto = janela->cbegin(); texto != janela->cend(); ++texto)
                if (outro.value(texto.key()) == texto.value() &&
                    !idioma.mesmas.contains(texto.value()))
                    restantes << janela.key() + u' ' + texto.key() + u' ' + texto.value();
        }
        // All untranslated texts are gathered first, so one failure lists them all, one per line.
        EXPECT_TRUE(restantes.isEmpty()) << restantes.join(u'\n').toStdString();
    }
}

// The two register windows say the same thing with the same words in every language: "a"
// between the dates, "<Todas>" for no state.
TEST_P(IdiomasJanelas, BothRegisterWindowsUseTheSameWords) {
    for (int idioma = 1; idioma <= 3; ++idioma) {
        SCOPED_TRACE(idioma);
        bind({{QStringLiteral("LANGUAGE"), QString::number(idioma)}});
        livros::TF_Relatorio_Entrada_icms_ipi entrada;
        livros::TF_Relatorio_Saida_icms_ipi saida;
        Textos textos[2];
        int i = 0;
        for (livros::TF_Relatorio_Icms_Ipi* janela :
             std::initializer_list<livros::TF_Relatorio_Icms_Ipi*>{&entrada, &saida}) {
            abre(*janela);
            // B_Uf opens a modal state look-up that the timer rejects, so the texts are read as
            // they stand after a look-up closed with no state chosen.
            janela->B_Uf->setFocus();
            QTimer::singleShot(0, [] {
                QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget(), 10000);
                qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
            });
            janela->B_Uf->click();
            textos[i] = textosDaJanela(janela);
            // Only the window's own title has the empty path and so the key ":titulo". Group-box
            // titles keep their paths and are still compared.
            textos[i++].remove(QStringLiteral(":titulo"));
        }
        EXPECT_EQ(textos[0], textos[1]);
        // Spanish keeps the Portuguese words, so only English differs here.
        EXPECT_EQ(saida.lblUf->text(), idioma == 3 ? "<All>" : "<Todas>");
        EXPECT_EQ(saida.lblA->text(), idioma == 3 ? "to" : "a");
        EXPECT_TRUE(saida.lblA->isVisibleTo(&saida));
    }
}

LIVROS_ON_BOTH_ENGINES(IdiomasJanelas);

} // namespace

// The window of the ICMS assessment: its validation, its adjustment grid and its issue.
#include "forms/num_edit.h"
#include "forms/tf_preview.h"
#include "platform/ui/message_recorder.h"
#include "register_windows/janela_apuracao.h"
#include "registers/registro_fixture.h"
#include "support/impressora_teste.h"
#include "support/pdf_words.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using livros::TF_Apuracao_Icms;
using platform::ui::MessageAnswer;
using platform::ui::MessageRecorder;

class JanelaApuracao : public support::JanelaRegistroTest {
protected:
    // Shown and active on the demo's November, book 1 from folio 2, no balance typed.
    void abre(TF_Apuracao_Icms& janela) {
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        janela.edtMes->setText(QStringLiteral("11/2026"));
        emit janela.edtMes->editingFinished();
        janela.NumLivro->setValue(1);
        janela.NumFolha->setValue(2);
    }
    void edita(TF_Apuracao_Icms& janela, const QString& item, const QString& descricao,
               std::optional<double> valor) {
        janela.cbItem->setCurrentIndex(janela.cbItem->findData(item));
        janela.edtDescricao->setText(descricao);
        if (valor)
            janela.NumValor->setValue(*valor);
        else
            janela.NumValor->clear();
    }
    QStringList linhaDaGrade(TF_Apuracao_Icms& janela, int linha) {
        QStringList textos;
        for (int coluna = 0; coluna < 3; ++coluna)
            textos << janela.gridAjustes->item(linha, coluna)->text();
        return textos;
    }
};

TEST_P(JanelaApuracao, RefusedInputIsToldAndTheFocusGoesToItsControl) {
    struct Caso {
        std::function<void(TF_Apuracao_Icms&)> muda;
        const char* mensagem;
        std::function<QWidget*(TF_Apuracao_Icms&)> controle;
    };
    const Caso casos[] = {
        {[](TF_Apuracao_Icms& j) { j.edtMes->clear(); }, "Mês da apuração deve ser informado.",
         [](TF_Apuracao_Icms& j) { return j.edtMes; }},
        {[](TF_Apuracao_Icms& j) { j.NumFolha->setValue(1); },
         "Número da folha deve ser maior que 1.", [](TF_Apuracao_Icms& j) { return j.NumFolha; }},
        {[](TF_Apuracao_Icms&) {},
         "Informe o saldo credor do período anterior: não há apuração emitida deste grupo antes "
         "de 11/2026.",
         [](TF_Apuracao_Icms& j) { return j.NumSaldoAnterior; }},
    };
    for (const Caso& caso : casos) {
        TF_Apuracao_Icms janela;
        abre(janela);
        caso.muda(janela);
        MessageRecorder mensagens;
        janela.B_Visualiza->click();
        ASSERT_EQ(mensagens.messages().size(), 1) << caso.mensagem;
        EXPECT_EQ(mensagens.messages()[0].text, QString::fromUtf8(caso.mensagem));
        EXPECT_TRUE(caso.controle(janela)->hasFocus()) << caso.mensagem;
        EXPECT_EQ(livros::F_Preview, nullptr);
    }
}

TEST_P(JanelaApuracao, TheAdjustmentGridIncludesAltersAndExcludesWhatItsEditorHolds) {
    TF_Apuracao_Icms janela;
    abre(janela);
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);
    EXPECT_EQ(janela.cbItem->count(), 6);
    MessageRecorder mensagens;
    struct Caso {
        QString item;
        QString descricao;
        std::optional<double> valor;
        const char* mensagem;
        QWidget* controle;
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("Crédito"), 10.0,
         "Item do ajuste deve ser 002, 003, 006, 007 ou 012.", janela.cbItem},
        {QStringLiteral("006"), QString(), 10.0, "Descrição do ajuste deve ser informada.",
         janela.edtDescricao},
        {QStringLiteral("006"), QStringLiteral("Crédito"), std::nullopt,
         "Valor do ajuste deve ser maior que zero: uma redução entra como ajuste do item oposto.",
         janela.NumValor},
    };
    for (const Caso& caso : casos) {
        edita(janela, caso.item, caso.descricao, caso.valor);
        janela.B_Incluir->click();
        ASSERT_FALSE(mensagens.messages().isEmpty());
        EXPECT_EQ(mensagens.messages().last().text, QString::fromUtf8(caso.mensagem));
        EXPECT_TRUE(caso.controle->hasFocus()) << caso.mensagem;
    }
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);

    edita(janela, QStringLiteral("006"), QStringLiteral("Crédito presumido"), 1234.5);
    janela.B_Incluir->click();
    edita(janela, QStringLiteral("002"), QStringLiteral("Diferença de alíquota"), 10.0);
    janela.B_Incluir->click();
    ASSERT_EQ(janela.gridAjustes->rowCount(), 2);
    EXPECT_EQ(linhaDaGrade(janela, 0), QStringList({"002", "Diferença de alíquota", "10,00"}));
    EXPECT_EQ(linhaDaGrade(janela, 1), QStringList({"006", "Crédito presumido", "1.234,50"}));

    const qsizetype antes = mensagens.messages().size();
    janela.B_Alterar->click();
    EXPECT_EQ(mensagens.messages().last().text, "Selecione um ajuste na lista.");
    EXPECT_EQ(mensagens.messages().size(), antes + 1);
    janela.gridAjustes->selectRow(1);
    EXPECT_EQ(janela.cbItem->currentData().toString(), "006");
    EXPECT_EQ(janela.edtDescricao->text(), "Crédito presumido");
    janela.edtDescricao->setText(QStringLiteral("Crédito presumido de novembro"));
    janela.B_Alterar->click();
    EXPECT_EQ(linhaDaGrade(janela, 1),
              QStringList({"006", "Crédito presumido de novembro", "1.234,50"}));

    janela.gridAjustes->selectRow(0);
    mensagens.answerNext(MessageAnswer::No);
    janela.B_Excluir->click();
    EXPECT_EQ(janela.gridAjustes->rowCount(), 2);
    janela.gridAjustes->selectRow(0);
    mensagens.answerNext(MessageAnswer::Yes);
    janela.B_Excluir->click();
    ASSERT_EQ(janela.gridAjustes->rowCount(), 1);
    EXPECT_EQ(janela.ajustes().first().item, "006");

    // Another month has its own adjustments.
    janela.edtMes->setText(QStringLiteral("12/2026"));
    emit janela.edtMes->editingFinished();
    EXPECT_EQ(janela.gridAjustes->rowCount(), 0);
}

TEST_P(JanelaApuracao, PrintIssuesTheBookAndTheNextMonthTakesItsBalanceAndFolios) {
    TF_Apuracao_Icms janela;
    abre(janela);
    janela.NumSaldoAnterior->setValue(250.0);
    const QString arquivo = caminho(QStringLiteral("apuracao.pdf"));
    ImpressoraTeste impressora(arquivo, {});
    janela.B_Imprime->click();
    ASSERT_EQ(impressora.chamadas, 1);
    const auto paginas = readPdf(arquivo);
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Registro de Apuração do ICMS")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Folha: 002")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("ENTRADAS")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Período: 01/11/2026 a 30/11/2026")));

    janela.edtMes->setText(QStringLiteral("12/2026"));
    emit janela.edtMes->editingFinished();
    EXPECT_FALSE(janela.NumSaldoAnterior->isEnabled());
    EXPECT_EQ(janela.NumFolha->value(), 2.0 + double(paginas.size()));
}

LIVROS_ON_BOTH_ENGINES(JanelaApuracao);

} // namespace

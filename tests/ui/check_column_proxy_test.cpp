/*
 * Tests CheckColumnProxy over a QStandardItemModel with a flag column and a name column. The
 * chosen column is shown as check boxes whose first state comes from the source value. Ticks are
 * then held in the proxy without being written to the source, and a reset of the source makes the
 * proxy read them again. Without a check column, every column passes through unchanged.
 */
#include "platform/ui/check_column_proxy.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

using platform::ui::CheckColumnProxy;

namespace {

// A selection flag and a name per row, as a search statement lists them.
void preenche(QStandardItemModel& linhas) {
    // Clearing and refilling resets the model, which the second test uses to make the proxy drop
    // the ticks it holds.
    linhas.clear();
    // The first flag is the text "1" and the others are integers, so ticks are read from either
    // kind: row 0 ticked, row 1 unticked, row 2 ticked.
    const QList<QPair<QVariant, QString>> valores{
        {QStringLiteral("1"), "Parafuso"}, {0, "Arruela"}, {1, "Porca"}};
    for (const auto& [marca, nome] : valores) {
        auto* flag = new QStandardItem;
        flag->setData(marca, Qt::EditRole);
        linhas.appendRow({flag, new QStandardItem(nome)});
    }
    linhas.setHorizontalHeaderLabels({"SEL", "NOME"});
}

} // namespace

TEST(CheckColumnProxy, TheColumnIsACheckBoxTickedWhereItsValueIsOneAndTheOthersPassThrough) {
    QStandardItemModel linhas;
    preenche(linhas);
    CheckColumnProxy selecao;
    selecao.setSourceModel(&linhas);
    selecao.setCheckColumn(0);
    EXPECT_EQ(selecao.checkColumn(), 0);
    EXPECT_EQ(selecao.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(selecao.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(selecao.isChecked(2));
    // The check column has no display or edit value and an empty header; only its check state is
    // shown.
    EXPECT_FALSE(selecao.index(0, 0).data().isValid());
    EXPECT_FALSE(selecao.index(0, 0).data(Qt::EditRole).isValid());
    EXPECT_EQ(selecao.headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_TRUE(selecao.flags(selecao.index(0, 0)) & Qt::ItemIsUserCheckable);

    EXPECT_EQ(selecao.index(1, 1).data().toString(), "Arruela");
    EXPECT_EQ(selecao.headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_FALSE(selecao.flags(selecao.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(selecao.index(0, 1).data(Qt::CheckStateRole).isValid());
}

TEST(CheckColumnProxy, TicksStayInTheProxyUntilTheModelUnderneathIsReset) {
    QStandardItemModel linhas;
    preenche(linhas);
    CheckColumnProxy selecao;
    selecao.setSourceModel(&linhas);
    selecao.setCheckColumn(0);

    EXPECT_TRUE(selecao.setData(selecao.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    selecao.setChecked(0, false);
    EXPECT_TRUE(selecao.isChecked(1));
    EXPECT_FALSE(selecao.isChecked(0));
    // The source keeps its own values: row 1 still holds 0 and row 0 still holds the text "1".
    EXPECT_EQ(linhas.index(1, 0).data().toInt(), 0);
    EXPECT_EQ(linhas.index(0, 0).data().toString(), "1");
    // Only the check box takes a tick; rows that do not exist are passed over.
    EXPECT_FALSE(selecao.setData(selecao.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    selecao.setChecked(7, true);
    EXPECT_FALSE(selecao.isChecked(7));

    // After the reset, ticks are read again from the source, so row 0 is back on and row 1 back
    // off.
    preenche(linhas);
    EXPECT_TRUE(selecao.isChecked(0));
    EXPECT_FALSE(selecao.isChecked(1));
}

TEST(CheckColumnProxy, WithoutACheckColumnNothingIsTicked) {
    QStandardItemModel linhas;
    preenche(linhas);
    CheckColumnProxy selecao;
    selecao.setSourceModel(&linhas);
    selecao.setChecked(0, true);
    EXPECT_FALSE(selecao.isChecked(0));
    EXPECT_EQ(selecao.index(0, 0).data().toString(), "1");
    EXPECT_EQ(selecao.headerData(0, Qt::Horizontal).toString(), "SEL");
}

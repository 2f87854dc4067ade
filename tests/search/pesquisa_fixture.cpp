/*
 * Provides the search tests' fixture and input helpers. SetUp builds a schema-only test database
 * for the engine parameter and inserts seven states. It then attaches a Data_Base database to the
 * host connection and routes exceptions reaching the application into erros. TearDown undoes these
 * steps in reverse. The free functions type text, click grid titles and read a grid column for the
 * tests' assertions.
 */
#include "pesquisa_fixture.h"

#include "host_database.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_box.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace pesquisa_teste {

void PesquisaTest::SetUp() {
    EngineTest::SetUp();
    // A skipped engine returns before any database is made, and TearDown then resets empty
    // pointers.
    if (IsSkipped())
        return;
    banco = std::make_unique<support::TestHostDatabase>(GetParam(),
                                                        support::TestHostDatabase::Content::Schema);
    const QList<QPair<QString, QString>> estados{
        {"SP", "São Paulo"},      {"SC", "Santa Catarina"},    {"PR", "Paraná"},
        {"RJ", "Rio de Janeiro"}, {"RS", "Rio Grande do Sul"}, {"AM", "Amazonas"},
        {"MA", "Maranhão"}};
    for (const auto& [uf, nome] : estados)
        executa(QStringLiteral("INSERT INTO estado (uf, nome) VALUES (?, ?)"), {uf, nome});
    dataBase = std::make_unique<platform::db::Database>(QStringLiteral("Data_Base"));
    dataBase->attach(banco->host().hostConnection());
    // Exceptions reaching the application are recorded as messages in erros, which the tests
    // expect to stay empty.
    platform::ui::LibraryApplication::instance().setExceptionHandler(
        [this](const std::exception& erro) { erros << platform::ui::errorMessage(erro); });
}

void PesquisaTest::TearDown() {
    // The handler captures this, so it is cleared before the fixture goes away. dataBase is reset
    // before banco because it is attached to banco's connection.
    platform::ui::LibraryApplication::instance().setExceptionHandler({});
    dataBase.reset();
    banco.reset();
}

void PesquisaTest::executa(const QString& sql, const QVariantList& valores) {
    banco->host().exec(sql, valores);
}

int PesquisaTest::contaEstados() {
    QSqlQuery contagem(banco->host().connection());
    EXPECT_TRUE(contagem.exec(QStringLiteral("SELECT COUNT(*) FROM estado")));
    // Gives -1 when the count returns no row.
    return contagem.next() ? contagem.value(0).toInt() : -1;
}

void waitActive(QWidget* janela) {
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
}

void digita(QWidget* controle, const QString& texto) {
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, controle, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void clicaTitulo(QAbstractItemView* grade, int coluna) {
    // The grid must be a QTableView, because the cast is not checked.
    QHeaderView* titulos = static_cast<QTableView*>(grade)->horizontalHeader();
    // Aims at the middle of the column's header section, using its position within the viewport,
    // so a resized or scrolled column still gets the click.
    const QPoint meio(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                      titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, meio);
}

QStringList coluna(const QAbstractItemView* grade, int indice) {
    QStringList valores;
    const QAbstractItemModel* modelo = grade->model();
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        valores << modelo->index(linha, indice).data().toString().trimmed();
    return valores;
}

} // namespace pesquisa_teste

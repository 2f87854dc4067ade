#pragma once

#include "platform/db/database.h"
#include "support/test_database.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractItemView;

namespace pesquisa_teste {

// A host database on either engine with the states below, "Data_Base" attached to the host's
// connection, and the errors that reach the library's exception handler recorded.
//   SP São Paulo, SC Santa Catarina, PR Paraná, RJ Rio de Janeiro, RS Rio Grande do Sul,
//   AM Amazonas, MA Maranhão (inserted in this order)
class PesquisaTest : public support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    bool postgresql() const { return GetParam() == support::Engine::Postgresql; }
    // Runs a statement on the host's connection (values as "?").
    void executa(const QString& sql, const QVariantList& valores = {});
    int contaEstados();

    std::unique_ptr<support::TestHostDatabase> banco;
    std::unique_ptr<platform::db::Database> dataBase;
    QStringList erros;
};

void waitActive(QWidget* janela);

// Whether the dialog was still open once the steps had run (it is then cancelled, so that the
// modal call returns).
struct Conducao {
    bool ficouAberto = false;
};

// Runs the steps on the next modal dialog, once it is shown and active.
template <typename Dialogo> std::shared_ptr<Conducao> conduz(std::function<void(Dialogo&)> passos) {
    auto conducao = std::make_shared<Conducao>();
    QTimer::singleShot(0, [conducao, passos] {
        auto* dialogo = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
        if (!dialogo) {
            ADD_FAILURE() << "no modal dialog of the expected class";
            if (QWidget* outro = QApplication::activeModalWidget())
                outro->close();
            return;
        }
        waitActive(dialogo);
        passos(*dialogo);
        conducao->ficouAberto = dialogo->isVisible();
        if (conducao->ficouAberto)
            dialogo->reject();
    });
    return conducao;
}

// Types text as the user would, accents included.
void digita(QWidget* controle, const QString& texto);
void clicaTitulo(QAbstractItemView* grade, int coluna);
// The values of one column of a list, as text.
QStringList coluna(const QAbstractItemView* grade, int indice);

} // namespace pesquisa_teste

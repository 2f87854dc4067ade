/*
 * Keeps the four shared search dialogs in QPointer globals and creates and releases them at
 * start-up and exit. Each global is a QPointer, so it reads null once its dialog is destroyed,
 * whoever destroys it, and callers can test it before use.
 */
#include "search/pesquisas.h"

#include "platform/ui/library_application.h"
#include "platform/ui/release.h"
#include "search/tf_pesquisa_global.h"
#include "search/tf_pesquisa_global2.h"
#include "search/tf_pesquisa_global5.h"
#include "search/tf_pesquisa_global5_report.h"

namespace livros {

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

void criaPesquisas() {
    platform::ui::LibraryApplication& aplicacao = platform::ui::LibraryApplication::instance();
    F_PesquisaGlobal = aplicacao.create<TF_PesquisaGlobal>(nullptr);
    F_PesquisaGlobal2 = aplicacao.create<TF_PesquisaGlobal2>(nullptr);
    F_PesquisaGlobal5 = aplicacao.create<TF_PesquisaGlobal5>(nullptr);
    F_PesquisaGlobal5Report = aplicacao.create<TF_PesquisaGlobal5Report>(nullptr);
}

void liberaPesquisas() {
    platform::ui::release(F_PesquisaGlobal);
    platform::ui::release(F_PesquisaGlobal2);
    platform::ui::release(F_PesquisaGlobal5);
}

} // namespace livros

#pragma once

#include <QPointer>

namespace livros {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The library-wide search dialogs, one per class, shared by every caller; empty once the
// dialog is gone.
extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

// At start-up: creates the four dialogs in this order, owned by the library's application
// object.
void criaPesquisas();
// At LibExit: releases F_PesquisaGlobal, F_PesquisaGlobal2 and F_PesquisaGlobal5, in this
// order, each reference cleared before its dialog goes; a second call finds them empty. The
// multi-selection dialog stays until the application object goes.
void liberaPesquisas();

} // namespace livros

#pragma once

#include "livrosfiscais.h"

#include <QDateTime>
#include <functional>

namespace livros {

// Start-up, when the library is loaded: reads the workstation's number separators and creates the
// library-wide instances in their order.
void startUp();
// When the library is unloaded: what LibExit left (windows shown without waiting) goes with
// the library's application object. Unloading without LibExit is reported as an error.
void unload();

// The entry points' work, called by the exported C functions.
void dbSync(LfConnectionHandle connection);
void abrirRelatorioEntrada(bool modal);
void abrirRelatorioSaida(bool modal);
void abrirApuracaoIcms(bool modal);
void abrirLivrosEmitidos(bool modal);
void libExit();

// True when the server's and the workstation's clocks differ by no more than three hours.
bool relogiosConferem(const QDateTime& servidor, const QDateTime& local);

// The workstation's clock, replaceable so that the three-hour check can be exercised.
using Relogio = std::function<QDateTime()>;
void definirRelogioLocal(Relogio relogio);

// What the library is: loaded, bound to the host's connection, or closed by LibExit.
enum class EstadoBiblioteca { Carregada, Vinculada, Encerrada };
EstadoBiblioteca estadoBiblioteca();

} // namespace livros

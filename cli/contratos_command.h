#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais contratos [--resumo] [--wsdl DIR]
//   --resumo     one line per contract module, in registration order:
//                MODULE interfaces=N operations=N complex=N element=N arrays=N enums=N aliases=N
//                headers=N
//   --wsdl DIR   writes one WSDL 1.1 document per registered interface, DIR/INTERFACE.wsdl, its
//                service's address a placeholder for the user to replace
// `arguments` are those after the word "contratos". Registers the contracts first (once).
// Returns 0 on success, 1 on a failure (message on err), 2 on bad arguments (usage on err).
int runContratos(const QStringList& arguments, QTextStream& out, QTextStream& err);

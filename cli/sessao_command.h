#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais sessao DATABASE: the plug-in's session cycle on a host database, as the host
// drives it (start-up, DBSync with the session rows, the shared routines, LibExit), printing
// what each step did.
int runSessao(const QStringList& arguments, QTextStream& out);

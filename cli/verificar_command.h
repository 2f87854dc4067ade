#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais verificar FILE.pdf DATABASE [--usuario U]: whether the file is an issued copy
// or a bound volume on record in the log (by its SHA-256), and what the log says of it. Exit
// code 0 when it is on record, 1 when it is not, 2 when the file cannot be read.
int runVerificar(const QStringList& arguments, QTextStream& out);

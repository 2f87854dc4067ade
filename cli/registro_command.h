#pragma once

#include "registers/parametros_registro.h"

#include <QStringList>
#include <QTextStream>

// livros-fiscais entrada|saida DATABASE --empresa N --inicio D --fim D --livro N --folha N ...:
// one register written to a PDF/A or text file, with the same validation, messages,
// statements and pages as the register window; the host's session is opened as the host does
// and the library is bound through its entry points. Input refused: the window's message on
// standard error and exit code 2, no file touched.
int runRegistro(livros::Livro livro, const QStringList& arguments, QTextStream& out,
                QTextStream& err);

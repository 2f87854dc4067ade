#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais termos (entrada|saida) DATABASE --empresa N --livro N [--folhas N]
// [--data DD/MM/AAAA] --pdf FILE [--substituir]: the opening and closing terms of a book of the
// company's group written to a PDF/A file, with the register window's validation and messages
// and the issuing unit's rules for the file (an existing one replaced only with --substituir).
// Input refused: the message on standard error and exit code 2, no file touched.
int runTermos(const QStringList& arguments, QTextStream& out);

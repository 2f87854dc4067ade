#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais volume (entrada|saida|apuracao) DATABASE --empresa N --livro N --pdf FILE
// [--data DD/MM/AAAA] [--substituir]: the bound volume of book N of the company's group, its
// terms around every issued copy's pages, as one PDF/A file recorded in the log. A book whose
// copies or folios are not in order is refused with the list of what is wrong and what to do;
// refusals are exit code 2, with no file written.
int runVolume(const QStringList& arguments, QTextStream& out);

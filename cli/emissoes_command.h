#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais emissoes DATABASE [--empresa N] [--usuario U]: the registers issued, one line
// each (book, group, period, folios, pages, user, time, destination), of the company's group or
// of every group the user may see; under a pending issue, what the next issue will do with it.
int runEmissoes(const QStringList& arguments, QTextStream& out);

#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais instalar DATABASE: makes the library's own objects that a host database lacks
// (the log of issued registers, the library's settings and, on PostgreSQL, the session user's
// function when the host has none), printing one line for each object made or changed. A
// database that has them all is left as it is.
int runInstalar(const QStringList& arguments, QTextStream& out);

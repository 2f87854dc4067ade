#pragma once

#include <QStringList>
#include <QTextStream>

// livros-fiscais demo-db DATABASE [--documentos N] [--semente S] [--substituir]: creates a host
// database with the demo data, or with N synthetic documents per book; an existing host
// database is replaced only with --substituir. Each step is told on `progress` when given.
int runDemoDb(const QStringList& arguments, QTextStream& out, QTextStream* progress = nullptr);

#pragma once

#include "registers/parametros_registro.h"

#include <QDate>
#include <QString>

namespace livros {

// The name a book's file is proposed under: the book, the group's code and the period, as a
// valid file name with its suffix ("Registro de Entradas - 001 - 11-2026.pdf"). A period of
// whole months is named by its months ("11-2026", "10-2026 a 12-2026"), any other by its days
// ("01-11-2026 a 15-11-2026").
QString nomeArquivoLivro(Livro livro, const GrupoEmpresa& grupo, QDate inicial, QDate final,
                         const QString& sufixo = QStringLiteral(".pdf"));

} // namespace livros

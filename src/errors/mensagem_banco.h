#pragma once

#include <QString>

namespace livros {

// The user's wording of a technical error text, as the database gives it; the text itself
// when the database cannot say (often the very connection whose loss caused the error).
QString mensagemDoBanco(const QString& tecnica);

} // namespace livros

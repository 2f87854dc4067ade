#pragma once

#include <QVariant>

namespace livros {

// The session's IN-lists: values under a key that report statements test membership against.
// Key 1: CFOP codes, key 2: document categories (a single 0 means every value), key 9: the
// companies reported together.

void LimpaClausulaIn(int chave);

// Writes one value: integers (16 and 32 bits, unsigned 8 bits), floats, currency go to NUMERO,
// dates to DATA, strings to CARACTER. Any other kind raises "Tipo de dado inválido!" and
// writes nothing.
void InsereClausulaIn(int chave, const QVariant& valor);

} // namespace livros

#pragma once

#include "registers/parametros_registro.h"

#include <QList>

namespace livros {

// The company groups the session may see, one per group, in the order of their lowest code.
QList<GrupoEmpresa> gruposEmpresa();
// The group that holds a company code (any code of the group), if the session sees it.
std::optional<GrupoEmpresa> grupoDaEmpresa(const QList<GrupoEmpresa>& grupos, int codigo);
// The company's IPI flag (incide_ipi) when the session may use it (it exists and is among the
// permitted ones); nothing otherwise.
std::optional<int> incideIpiEmpresa(int codigo_empresa);
// The company codes of a group's list.
QList<int> codigosDoGrupo(const GrupoEmpresa& grupo);
// Whether the group's establishment (its tax number and state registration) has companies the
// session may not see, which the group leaves out: a book of the group is then not the
// establishment's whole book.
bool estabelecimentoIncompleto(const GrupoEmpresa& grupo);

} // namespace livros

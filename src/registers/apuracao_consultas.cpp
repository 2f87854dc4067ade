#include "registers/apuracao_consultas.h"

#include "registers/consultas_registro.h"
#include "registers/entrada_consultas.h"
#include "registers/saida_consultas.h"

namespace livros::apuracao {

using platform::db::SqlLines;

namespace {

SqlLines entradasValidas() {
    return entrada::documentos().linhasResumo() +
           SqlLines{"   AND NFE.SITUACAO_NFE NOT IN ('C', 'G')"};
}

} // namespace

SqlLines sqlEntradas() {
    return resumoPor("CFOP", entradasValidas());
}

SqlLines sqlEntradasCanceladas() {
    return resumoPor("CFOP", entrada::documentos().linhasResumo() +
                                 SqlLines{"   AND NFE.SITUACAO_NFE IN ('C', 'G')"});
}

SqlLines sqlSaidas() {
    return resumoPor("CFOP", saida::documentos().linhasResumo());
}

SqlLines sqlDiferencialAliquota() {
    return SqlLines{"SELECT SUM(NFE.VALOR_ICMS_DIFERENCIAL) AS DIFERENCIAL"} + entradasValidas();
}

SqlLines sqlEmpresa() {
    return entrada::sqlSemMovimentacao();
}

} // namespace livros::apuracao

// The entry points the host calls. They catch nothing: an error inside one reaches the
// host as a C++ exception derived from std::exception.
#include "livros_version.h"
#include "livrosfiscais.h"
#include "plugin/lifecycle.h"

#define LIVROS_EXPORT extern "C" __attribute__((visibility("default")))

LIVROS_EXPORT void DBSync(void*, LfConnectionHandle connection, void*) {
    livros::dbSync(connection);
}

LIVROS_EXPORT void Ex_F_Relatorio_Entrada_Icms_Ipi(void*, uint32_t modal) {
    livros::abrirRelatorioEntrada((modal & 0xFFu) != 0);
}

LIVROS_EXPORT void Ex_F_Relatorio_Saida_Icms_Ipi(void*, uint32_t modal) {
    livros::abrirRelatorioSaida((modal & 0xFFu) != 0);
}

LIVROS_EXPORT void Ex_F_Apuracao_Icms(void*, uint32_t modal) {
    livros::abrirApuracaoIcms((modal & 0xFFu) != 0);
}

LIVROS_EXPORT void Ex_F_Livros_Emitidos(void*, uint32_t modal) {
    livros::abrirLivrosEmitidos((modal & 0xFFu) != 0);
}

LIVROS_EXPORT void LibExit() {
    livros::libExit();
}

LIVROS_EXPORT const char* LibVersion() {
    return LIVROS_VERSION;
}

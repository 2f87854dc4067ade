/* Public interface of the ICMS/IPI registers plug-in (liblivrosfiscais.so).
 *
 * The host loads the library with dlopen, writes its session parameters as rows of its session
 * table and calls, in this order: DBSync once (again after a reconnection), the two register
 * entry points any number of times, LibExit once, then unloads the library. Every call is made
 * on the host's user-interface thread. Errors raised inside an entry point reach the caller as
 * C++ exceptions derived from std::exception.
 *
 * A host written with Qt creates its QApplication before it loads the library: the library's
 * windows live in the host's application object. Loading the library into a process without
 * one makes the library create its own while it loads, and Qt allows one per process, so a
 * QApplication made by the host after that cannot work; the entry points then refuse every
 * call with an error that says so. */
#ifndef LIVROSFISCAIS_H
#define LIVROSFISCAIS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LF_CONNECTION_MAGIC 0x4C464442u /* "LFDB" */

/* The host's open database connection, as the host hands it to DBSync. The library treats it as
 * an opaque value of the host's connection: it copies what it needs while attaching and keeps
 * no pointer into it.
 *   magic       LF_CONNECTION_MAGIC
 *   session     name of the host's database session that owns the connection; the library's
 *               database belongs to the session "Default" and refuses a handle of any other
 *   connection  name under which the host registered its open Qt SQL connection in the process */
typedef struct LfConnection {
    uint32_t magic;
    const char* session;
    const char* connection;
} LfConnection;

typedef const LfConnection* LfConnectionHandle;

/* Binds the library to the host's connection and reads (and consumes) the session parameters.
 * The first and third arguments are not read. */
void DBSync(void* unused1, LfConnectionHandle connection, void* unused3);

/* Open the entry / exit register window; only the low 8 bits of modal count (0 = not modal).
 * The first argument is not read. */
void Ex_F_Relatorio_Entrada_Icms_Ipi(void* unused1, uint32_t modal);
void Ex_F_Relatorio_Saida_Icms_Ipi(void* unused1, uint32_t modal);

/* Open the ICMS assessment window (Registro de Apuração do ICMS, model 9), as the register
 * windows open. A host that does not look this entry point up is unaffected. */
void Ex_F_Apuracao_Icms(void* unused1, uint32_t modal);

/* Open the window of the books issued ("Livros emitidos"): the log of the issues of the session
 * company's group, with voiding an issue. A host that does not look it up is unaffected. */
void Ex_F_Livros_Emitidos(void* unused1, uint32_t modal);

/* Releases the library's windows and data module. */
void LibExit(void);

/* The library's version ("0.1.0"), the same as its package's and its command line's. May be
 * called before DBSync; a host that does not look it up is unaffected. */
const char* LibVersion(void);

#ifdef __cplusplus
}
#endif

#endif

#pragma once

#include "livrosfiscais.h"

#include <QString>

namespace host {

// The plug-in as the host loads it: dlopen, its entry points, dlclose.
class PluginLibrary {
public:
    // Loads the library at path; a missing library or entry point raises an error.
    explicit PluginLibrary(const QString& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void dbSync(LfConnectionHandle connection) const { m_dbSync(nullptr, connection, nullptr); }
    void relatorioEntrada(bool modal) const { m_entrada(nullptr, modal ? 1u : 0u); }
    void relatorioSaida(bool modal) const { m_saida(nullptr, modal ? 1u : 0u); }
    // The ICMS assessment, where the plug-in has it (an older one does not).
    bool temApuracao() const { return m_apuracao != nullptr; }
    void apuracaoIcms(bool modal) const { m_apuracao(nullptr, modal ? 1u : 0u); }
    // The books issued, where the plug-in has them (an older one does not).
    bool temLivrosEmitidos() const { return m_emitidos != nullptr; }
    void livrosEmitidos(bool modal) const { m_emitidos(nullptr, modal ? 1u : 0u); }
    void libExit() const { m_libExit(); }
    // The plug-in's version; empty for one that does not tell it.
    QString versao() const;

    // The plug-in installed beside the program (lib/ARCH/livrosfiscais/ of the program's
    // prefix), or else the one the build made.
    static QString defaultPath();

private:
    void* m_handle;
    decltype(&DBSync) m_dbSync;
    decltype(&Ex_F_Relatorio_Entrada_Icms_Ipi) m_entrada;
    decltype(&Ex_F_Relatorio_Saida_Icms_Ipi) m_saida;
    decltype(&Ex_F_Apuracao_Icms) m_apuracao;
    decltype(&Ex_F_Livros_Emitidos) m_emitidos;
    decltype(&LibExit) m_libExit;
    decltype(&LibVersion) m_libVersion;
};

} // namespace host

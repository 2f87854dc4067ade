#include "plugin_library.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace host {
namespace {

template <typename Function> Function resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw std::runtime_error(std::string("the plug-in has no entry point ") + name);
    return reinterpret_cast<Function>(symbol);
}

} // namespace

PluginLibrary::PluginLibrary(const QString& path)
    : m_handle(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL)) {
    if (!m_handle)
        throw std::runtime_error(std::string("cannot load the plug-in: ") + dlerror());
    try {
        m_dbSync = resolve<decltype(m_dbSync)>(m_handle, "DBSync");
        m_entrada = resolve<decltype(m_entrada)>(m_handle, "Ex_F_Relatorio_Entrada_Icms_Ipi");
        m_saida = resolve<decltype(m_saida)>(m_handle, "Ex_F_Relatorio_Saida_Icms_Ipi");
        m_libExit = resolve<decltype(m_libExit)>(m_handle, "LibExit");
    } catch (...) {
        dlclose(m_handle);
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    dlclose(m_handle);
}

QString PluginLibrary::defaultPath() {
    return QStringLiteral(LIVROS_PLUGIN_PATH);
}

} // namespace host

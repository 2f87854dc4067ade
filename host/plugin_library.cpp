/*
 * Loads the plug-in with dlopen and turns its exported C symbols into typed function pointers. The
 * four entry points every plug-in must have go through resolve, which raises platform::Error
 * naming the one that is missing. The assessment, issued-books and version symbols are looked up
 * with plain dlsym and may stay null, which the has-functions and versao check. The handle is held
 * for the object's life and closed by the destructor, or by the constructor itself when a required
 * symbol is missing.
 */
#include "plugin_library.h"

#include "platform/error.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace host {
namespace {

template <typename Function> Function resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol)
        throw platform::Error(
            QStringLiteral("O plug-in não tem o ponto de entrada %1").arg(QLatin1String(name)));
    return reinterpret_cast<Function>(symbol);
}

// A plug-in path must name a file: dlopen would search the library paths for a bare name.
void* load(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw platform::Error(QStringLiteral("O plug-in %1 não existe").arg(path));
    // RTLD_NOW resolves the plug-in's own undefined symbols at load, so one that cannot be
    // resolved fails here with dlerror's text instead of at a later call; RTLD_LOCAL keeps its
    // symbols out of the lookup of libraries loaded afterwards.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw platform::Error(QStringLiteral("Não foi possível carregar o plug-in %1: %2")
                                  .arg(path, QString::fromLocal8Bit(dlerror())));
    return handle;
}

} // namespace

PluginLibrary::PluginLibrary(const QString& path) : m_handle(load(path)) {
    try {
        m_dbSync = resolve<decltype(m_dbSync)>(m_handle, "DBSync");
        m_entrada = resolve<decltype(m_entrada)>(m_handle, "Ex_F_Relatorio_Entrada_Icms_Ipi");
        m_saida = resolve<decltype(m_saida)>(m_handle, "Ex_F_Relatorio_Saida_Icms_Ipi");
        m_libExit = resolve<decltype(m_libExit)>(m_handle, "LibExit");
        m_apuracao = reinterpret_cast<decltype(m_apuracao)>(dlsym(m_handle, "Ex_F_Apuracao_Icms"));
        m_emitidos =
            reinterpret_cast<decltype(m_emitidos)>(dlsym(m_handle, "Ex_F_Livros_Emitidos"));
        m_libVersion = reinterpret_cast<decltype(m_libVersion)>(dlsym(m_handle, "LibVersion"));
    } catch (...) {
        dlclose(m_handle);
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    dlclose(m_handle);
}

QString PluginLibrary::versao() const {
    // Without LibVersion the result is an empty string, which HostWindow::versaoPlugin shows as
    // "?".
    return m_libVersion ? QString::fromUtf8(m_libVersion()) : QString();
}

QString PluginLibrary::defaultPath() {
    // The running program's own path comes from canonicalising /proc/self/exe; dropping its last
    // component leaves its directory, for /usr/bin/host that is /usr/bin, and cleanPath folds any
    // ".." in the appended part.
    const QString installed = QDir::cleanPath(
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2) +
        QStringLiteral("/" LIVROS_PLUGIN_INSTALLED));
    return QFileInfo(installed).isFile() ? installed : QStringLiteral(LIVROS_PLUGIN_PATH);
}

} // namespace host

#pragma once

#include "host_database.h"
#include "plugin_library.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace host {

struct HostOptions {
    QString database;
    QString pluginPath;
    QString usuario;
    int empresa;
    int idioma;
};

// The stand-in host's main window: it holds the host's database session and the loaded
// plug-in, and offers the two registers, modal and not.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(const HostOptions& options);
    ~HostWindow() override;

private:
    // Runs an entry point; an error it raises is shown, as the host shows its own errors.
    void call(const std::function<void()>& entryPoint);
    void synchronize();

    HostOptions m_options;
    std::unique_ptr<HostDatabase> m_database;
    std::unique_ptr<PluginLibrary> m_plugin;
};

} // namespace host

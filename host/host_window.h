#pragma once

#include "host_database.h"
#include "host_options.h"
#include "plugin_library.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace host {

// The stand-in host's main window: it holds the host's database session and the loaded
// plug-in, and offers the two registers, modal and not. Closing it ends the host as a host's
// application ends: LibExit, then the plug-in is unloaded (with the windows it still has open),
// then the application quits.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(const HostOptions& options);
    ~HostWindow() override;

    // The loaded plug-in's version ("?" when it does not tell it).
    QString versaoPlugin() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // LibExit and unloading, once.
    void releasePlugin();
    // Runs an entry point; an error it raises is shown, as the host shows its own errors.
    void call(const std::function<void()>& entryPoint);
    void synchronize();

    HostOptions m_options;
    std::unique_ptr<HostDatabase> m_database;
    std::unique_ptr<PluginLibrary> m_plugin;
};

} // namespace host

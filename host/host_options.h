#pragma once

#include <QStringList>

namespace host {

// What the stand-in host is started with.
struct HostOptions {
    QString database;
    QString pluginPath;
    QString usuario;
    int empresa;
    int idioma;
    // Load the plug-in, bind it to the database, tell its version and end, with no window.
    bool verificar = false;
};

// The program's own options ([--usuario NOME] [--empresa CÓDIGO] [--idioma N] [--plugin
// ARQUIVO] [--verificar] BANCO), read before Qt sees the command line, which would take "--plugin"
// for one of its own. A mistake raises platform::options::UsageError naming the option and its
// value.
HostOptions readHostOptions(const QStringList& arguments);

} // namespace host

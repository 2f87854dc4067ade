/*
 * Installs a Qt message handler that writes only critical and fatal messages to stderr, prefixed
 * with the program name, and drops every other kind.
 */
#include "qt_messages.h"

#include <QtGlobal>
#include <cstdio>

namespace cli {
namespace {

void showSeriousOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "livros-fiscais: %s\n", message.toLocal8Bit().constData());
}

} // namespace

void quietQtMessages() {
    qInstallMessageHandler(showSeriousOnly);
}

} // namespace cli

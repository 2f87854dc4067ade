// The localizer's INI reader over any file: a file it cannot take raises its error and leaves
// the texts it had; every language it lists can be selected and read.
#include "datamodule/localizer.h"
#include "fuzz_input.h"
#include "platform/error.h"

#include <QTemporaryFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryFile file;
    if (!file.open() || file.write(fuzz::bytes(data, size)) != qint64(size) || !file.flush())
        return 0;
    livros::Localizer localizer;
    try {
        localizer.loadFromFile(file.fileName());
    } catch (const platform::Error&) {
        return 0;
    }
    localizer.setActive(true);
    for (int i = 0; i < localizer.languages().size(); ++i) {
        localizer.setLanguageIndex(int(i));
        localizer.text(QStringLiteral("OkButton"), QStringLiteral("OK"));
    }
    return 0;
}

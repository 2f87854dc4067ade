// The reader of a server address over any text: a URL libpq cannot take, or a parameter it does
// not know, is refused with an error, never a crash; what messages show of it is always made.
#include "platform/db/server_address.h"
#include "fuzz_input.h"
#include "platform/db/display_address.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString address = QString::fromUtf8(fuzz::bytes(data, size));
    platform::db::withoutPassword(address);
    if (!platform::db::isPostgresqlAddress(address))
        return 0;
    try {
        platform::db::readServerAddress(address);
    } catch (const platform::Error&) {
    }
    return 0;
}

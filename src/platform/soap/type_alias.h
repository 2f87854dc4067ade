#pragma once

#include "platform/soap/type_info.h"

// Private to the SOAP layer: what an alias type stands for.
namespace platform::soap {

// The type behind an alias (through aliases of aliases); any other type is itself.
inline const TypeInfo& resolveAlias(const TypeInfo& type) {
    const TypeInfo* t = &type;
    while (t->kind == TypeKind::Alias && t->aliasOf)
        t = t->aliasOf;
    return *t;
}

} // namespace platform::soap

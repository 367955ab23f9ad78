// The ZStore script module: opening databases, finding stored objects by name, by
// object id or by class, creating stored objects and asking a stored object's name.
// The loader also gives the reflected database, query and database-class programs
// their script members. Installed into every binding by ZStoreLoader.
#pragma once

#include "ModuleLoader.h"
#include "zutils/UUID.h"

namespace ZScripting {

class ZStoreLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{641536F0-318B-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
    ZUtils::Result extendInterface(Class* program, const ZUtils::UUID& iid) override;
};

// The name under which a stored object's database lists it; null for an object that is
// not stored or has no name.
const char* storedObjectName(ZUtils::Unknown* object);

} // namespace ZScripting

// The ZUtils script module: result codes and the error state of the running task,
// random numbers, components created by class id, the symbol type's program, and the
// nested programs "UUID", "MakeSymbol", "Time", "WorkHandle" and "SymbolPlusSlot".
// Installed into every binding by ZUtilsLoader.
#pragma once

#include "ModuleLoader.h"
#include "zutils/UUID.h"

namespace ZScripting {

class ZUtilsLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{DBAE6EC0-318B-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
    ZUtils::Result extendInterface(Class* program, const ZUtils::UUID& iid) override;
};

} // namespace ZScripting

// The module "Program": questions about the inheritance of programs.
#pragma once

#include "ModuleLoader.h"
#include "zscripting/NativeModules.h"

namespace ZScripting {

class ProgramLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CF46C620-411A-11DD-A3EA-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
};

} // namespace ZScripting

// The module "Program": questions about the inheritance of programs.
#pragma once

#include "zscripting/NativeModules.h"
#include "zutils/Implement.h"

namespace ZScripting {

class ProgramLoader final : public ZUtils::Implement<Loader> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CF46C620-411A-11DD-A3EA-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
    ZUtils::Result extendInterface(Class*, const ZUtils::UUID&) override { return ZUtils::kSuccess; }
};

} // namespace ZScripting

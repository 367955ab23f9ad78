// The module "Thread": scripts start functions on script threads of their own, list
// the threads, wait for one, and read or write the variables of its running frames.
// A "Thread.Thread" value's data word is the thread it holds (counted), or 0.
#pragma once

#include "ModuleLoader.h"
#include "zscripting/NativeModules.h"

namespace ZScripting {

class ThreadLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7012C8B0-318A-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
};

} // namespace ZScripting

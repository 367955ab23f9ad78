// The ZIO script module: the engine's URIs as the value type "ZIO.URL", and a
// constructor taking a target URI for the script class of the media redirector.
// Installed into every binding by ZIOLoader.
#pragma once

#include "ModuleLoader.h"
#include "zutils/UUID.h"

namespace ZScripting {

class ZIOLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{15158550-318B-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
    ZUtils::Result extendInterface(Class* program, const ZUtils::UUID& iid) override;
};

} // namespace ZScripting

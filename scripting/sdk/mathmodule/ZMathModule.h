// The ZMath script module: constants and scalar functions over single-precision floats,
// functions forwarded to the value types' members, and the value types themselves as
// nested programs ("ZMath.Vec3f" ...). Installed into every binding by ZMathLoader; the
// module is registered once more as "Math".
#pragma once

#include "ModuleLoader.h"
#include "zutils/UUID.h"

namespace ZScripting {

class ZMathLoader final : public ModuleLoader {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B122AAF0-318A-11DD-A3E9-00FFF7E4FA55}");

    ZUtils::Result install(bool isDefault, Binding* binding) override;
};

} // namespace ZScripting

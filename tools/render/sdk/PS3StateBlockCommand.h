// "ps3-state-block": a state block statement that first makes the PS3's texture
// sampling states (convolution filtering, normal remapping, depth comparison and
// sampling) and their values known to the compile.
#pragma once

#include "zrendertools/ProfileCompiler.h"
#include "zutils/Implement.h"

namespace ZRender {

inline constexpr ZUtils::UUID kPS3StateBlockCommandClass =
    ZUtils::UUID::literal("{27081CB9-4EB3-11DF-B6E3-00FF8B973D29}");

class PS3StateBlockCommand final : public ZUtils::Implement<ProfileCompilerCommand> {
public:
    ZUtils::Result install(ProfileCompilerExtensions* extensions) override;
    ZUtils::Result execute(ProfileCompilerExtensions* extensions) override;
};

} // namespace ZRender

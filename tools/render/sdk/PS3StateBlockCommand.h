// "ps3-state-block": a state block statement that first makes the PS3's texture
// sampling states (convolution filtering, normal remapping, depth comparison and
// sampling) and their values known to the compile.
#pragma once

#include "ExtensionWords.h"
#include "zrendertools/ProfileCompiler.h"

namespace ZRender {

inline constexpr ZUtils::UUID kPS3StateBlockCommandClass =
    ZUtils::UUID::literal("{27081CB9-4EB3-11DF-B6E3-00FF8B973D29}");

class PS3StateBlockCommand final : public WordExtension<ProfileCompilerCommand> {
public:
    PS3StateBlockCommand() : WordExtension("ps3-state-block") {}
    // The word, then the named constants and state names of the statement.
    ZUtils::Result install(ProfileCompilerExtensions* extensions) override;
    ZUtils::Result execute(ProfileCompilerExtensions* extensions) override;
};

} // namespace ZRender

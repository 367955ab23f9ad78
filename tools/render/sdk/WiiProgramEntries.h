// The Wii console's entries of a shader class: "wii-tev-stages" lists the TEV stages
// of the class's console program, "wii-program-states" sets its states and sampler
// bindings. Both make or reuse the one program of the class.
#pragma once

#include "zrendertools/ProfileCompiler.h"
#include "zutils/Implement.h"

namespace ZRender {

inline constexpr ZUtils::UUID kWiiTevStagesCommandClass =
    ZUtils::UUID::literal("{AE7E3D23-2006-11DD-8658-001BFC65C205}");
inline constexpr ZUtils::UUID kWiiTevProgramStatesCommandClass =
    ZUtils::UUID::literal("{AE7E3D24-2006-11DD-8658-001BFC65C205}");

class WiiTevStagesCommand final : public ZUtils::Implement<ProfileCompilerShaderClass> {
public:
    ZUtils::Result install(ProfileCompilerExtensions* extensions) override;
    ZUtils::Result execute(ProfileCompilerExtensions* extensions, const char* className,
                           ShaderClassDeclaration& declaration) override;
};

class WiiTevProgramStatesCommand final : public ZUtils::Implement<ProfileCompilerShaderClass> {
public:
    ZUtils::Result install(ProfileCompilerExtensions* extensions) override;
    ZUtils::Result execute(ProfileCompilerExtensions* extensions, const char* className,
                           ShaderClassDeclaration& declaration) override;
};

} // namespace ZRender

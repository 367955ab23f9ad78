// The Wii console's entries of a shader class: "wii-tev-stages" lists the TEV stages
// of the class's console program, "wii-program-states" sets its states and sampler
// bindings. Both make or reuse the one program of the class.
#pragma once

#include "ExtensionWords.h"
#include "zrendertools/ProfileCompiler.h"

namespace ZRender {

inline constexpr ZUtils::UUID kWiiTevStagesCommandClass =
    ZUtils::UUID::literal("{AE7E3D23-2006-11DD-8658-001BFC65C205}");
inline constexpr ZUtils::UUID kWiiTevProgramStatesCommandClass =
    ZUtils::UUID::literal("{AE7E3D24-2006-11DD-8658-001BFC65C205}");

class WiiTevStagesCommand final : public WordExtension<ProfileCompilerShaderClass> {
public:
    WiiTevStagesCommand() : WordExtension("wii-tev-stages") {}
    ZUtils::Result execute(ProfileCompilerExtensions* extensions, const char* className,
                           ShaderClassDeclaration& declaration) override;
};

class WiiTevProgramStatesCommand final : public WordExtension<ProfileCompilerShaderClass> {
public:
    WiiTevProgramStatesCommand() : WordExtension("wii-program-states") {}
    ZUtils::Result execute(ProfileCompilerExtensions* extensions, const char* className,
                           ShaderClassDeclaration& declaration) override;
};

} // namespace ZRender

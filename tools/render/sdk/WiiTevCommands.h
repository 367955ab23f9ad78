// The Wii console's TEV stage statements: "wii-tev" and "wii-indirecttev" make named
// stage descriptions filled with integer and boolean state settings. "wii-tev" also
// installs the named constants and state symbols of every console statement.
#pragma once

#include "ExtensionWords.h"
#include "zrendertools/ProfileCompiler.h"

namespace ZRender {

class WiiShaderTevStage;

inline constexpr ZUtils::UUID kWiiTevCommandClass = ZUtils::UUID::literal("{5F510AF6-1FFF-11DD-8658-001BFC65C205}");
inline constexpr ZUtils::UUID kWiiIndirectTevCommandClass =
    ZUtils::UUID::literal("{5F510AF7-1FFF-11DD-8658-001BFC65C205}");

class WiiTevCommand final : public WordExtension<ProfileCompilerCommand> {
public:
    WiiTevCommand() : WordExtension("wii-tev") {}
    // The word, then the named constants and state names of the statement.
    ZUtils::Result install(ProfileCompilerExtensions* extensions) override;
    ZUtils::Result execute(ProfileCompilerExtensions* extensions) override;
};

class WiiIndirectTevCommand final : public WordExtension<ProfileCompilerCommand> {
public:
    WiiIndirectTevCommand() : WordExtension("wii-indirecttev") {}
    ZUtils::Result execute(ProfileCompilerExtensions* extensions) override;
};

// The target of a "set" entry, read after the word: the state's name, an optional
// "[" index "]" and the "=" (the value is the caller's to read).
ZUtils::Result parseStateTarget(ProfileCompilerExtensions* extensions, ProfileToken& token, uint32_t& state,
                                uint32_t& index);

// The entries after a block's "{" up to its "}": "set" state ("[" index "]") "="
// value, the value an integer, a named constant (integer settings) or true / false
// (boolean settings).
ZUtils::Result parseAssignmentBlock(WiiShaderTevStage* target, ProfileCompilerExtensions* extensions);

} // namespace ZRender

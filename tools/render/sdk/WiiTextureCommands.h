// The Wii console's texture statements: "wii-texture" makes a named mip-mapped
// texture from an image file, "wii-render-texture" a named texture the console renders
// into from one component of its frame buffer.
#pragma once

#include "ExtensionWords.h"
#include "zrendertools/ProfileCompiler.h"

namespace ZRender {

inline constexpr ZUtils::UUID kWiiTextureCommandClass = ZUtils::UUID::literal("{FCCF7A6E-5366-11DF-B6E3-00FF8B973D29}");
inline constexpr ZUtils::UUID kWiiRenderTextureCommandClass =
    ZUtils::UUID::literal("{EEAEEEE8-E0A7-11DD-A4FF-0019D1EF34A9}");

class WiiTextureCommand final : public WordExtension<ProfileCompilerCommand> {
public:
    WiiTextureCommand() : WordExtension("wii-texture") {}
    ZUtils::Result execute(ProfileCompilerExtensions* extensions) override;
};

class WiiRenderTextureCommand final : public WordExtension<ProfileCompilerCommand> {
public:
    WiiRenderTextureCommand() : WordExtension("wii-render-texture") {}
    ZUtils::Result execute(ProfileCompilerExtensions* extensions) override;
};

} // namespace ZRender

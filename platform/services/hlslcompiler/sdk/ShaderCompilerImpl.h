// The HLSL compiler service over the Direct3D 11 stand-in's compiler. Includes are read
// from the source's folder (FolderIncludes); a failed compile logs the compiler's
// messages (category "render") and fails with 0x80000000.
#pragma once

#include "zhlslcompiler/ShaderCompiler.h"
#include "zutils/Implement.h"

namespace ZRender {

class ShaderCompilerImpl final : public ZUtils::Implement<ShaderCompiler> {
public:
    ZUtils::Result compile(ZIO::MediaObject* source, const char* profile, const char* entryPoint, uint32_t macroCount,
                           const CompilerMacro* macros, uint32_t flags, ZIO::WriteStream* out) override;
};

} // namespace ZRender

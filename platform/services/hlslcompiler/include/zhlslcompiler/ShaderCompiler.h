// The HLSL compiler service: compiles one stage of HLSL source for a profile into a
// stream. Created by class id ("ZRender::CShaderCompiler"); the render layer's HLSL
// programs use it to compile their stages when they are prepared without compiled code.
//
//     ZRender::CShaderCompiler compiler;
//     const ZRender::CompilerMacro macros[] = {{"HLSL", "5"}};
//     compiler->compile(source, "ps_5_0", "main", 1, macros, 2, codeStream);
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZIO {
class MediaObject;
class WriteStream;
} // namespace ZIO

namespace ZRender {

// One preprocessor definition; the texts stay owned by the caller.
struct CompilerMacro {
    const char* name;
    const char* definition;
};

// Flags of a compile.
enum : uint32_t {
    kCompileDebug = 1,
    kCompileOptimize = 2,
    kCompileAvoidFlowControl = 4,
    kCompilePreferFlowControl = 8,
};

class ShaderCompiler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderCompiler, ZUtils::Unknown, "{E1DD8156-7284-11DC-8658-001BFC65C205}");

    // Reads the source whole and writes the compiled stage to `out`; 0, or a negative
    // result with the compiler's messages logged.
    virtual ZUtils::Result compile(ZIO::MediaObject* source, const char* profile, const char* entryPoint,
                                   uint32_t macroCount, const CompilerMacro* macros, uint32_t flags,
                                   ZIO::WriteStream* out) = 0;
};

class CShaderCompiler : public ZUtils::Ptr<ShaderCompiler> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E1DD8157-7284-11DC-8658-001BFC65C205}");
    CShaderCompiler() : Ptr(kCLSID) {}
};

} // namespace ZRender

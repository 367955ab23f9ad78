/*
 * Fills a program's variant groups with shader stages and hands chosen stages to the device.
 * Source text is compiled to byte code first, and byte code, compiled here or supplied ready-made,
 * enters a group through setCompiledShader. At bind time the program's buffers are updated once,
 * then the stages are looked up by variant and passed to the renderer.
 */
#include "DX11ProgramImpl.h"

#include <algorithm>
#include <cstring>

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "DX11ShaderCompile.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// --- Programs.

ZUtils::Result DX11ProgramImpl::logDisassembly()
{
    if (group(0) == nullptr) {
        return ZUtils::kFailure;
    }
    group(0)->logDisassembly();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ProgramImpl::setCompiledProgram(uint32_t stage, const void* byteCode, uint32_t bytes)
{
    // Ready-made byte code always goes to the default variant; makeGroup supplies the group, so no
    // earlier call has to create it.
    return mGroups.makeGroup(0).setCompiledShader(stage, byteCode, bytes, mRenderer, this);
}

ZUtils::Result DX11ProgramImpl::compileProgramStream(uint32_t stage, ZIO::MediaObject* object, const char* entryPoint,
                                                     uint32_t macroCount, const ShaderMacro* macros)
{
    return compileProgramVariant(stage, object, entryPoint, macroCount, macros, 0);
}

ZUtils::Result DX11ProgramImpl::compileProgramText(uint32_t stage, const char* text, const char* entryPoint,
                                                   uint32_t macroCount, const ShaderMacro* macros)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // Null text is compiled as an empty string of length 0, so the outcome is left to the
    // compiler. The null source means that includes can't be resolved.
    return setSourceProgram(stage, nullptr, text != nullptr ? text : "", length, entryPoint, macroCount, macros, 0);
}

ZUtils::Result DX11ProgramImpl::setSourceProgram(uint32_t stage, ZIO::MediaObject* source, const char* bytes,
                                                 size_t count, const char* entryPoint, uint32_t macroCount,
                                                 const ShaderMacro* macros, uint32_t variant)
{
    DX11ShaderGroup& target = mGroups.makeGroup(variant);
    std::vector<uint8_t> code;
    if (const ZUtils::Result compiled =
            compileShaderSource(stage, source, bytes, count, entryPoint, macroCount, macros, code);
        ZUtils::failed(compiled)) {
        // A failed compile returns before setCompiledShader, so the group is never handed a stage
        // without byte code.
        return compiled;
    }
    return target.setCompiledShader(stage, code.data(), code.size(), mRenderer, this);
}

ZUtils::Result DX11ProgramImpl::bindVariants(uint32_t vertexVariant, uint32_t geometryVariant, uint32_t pixelVariant)
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr) {
        // Without a device there is nothing to bind, and this counts as success, so callers can't
        // take success as proof that stages were set.
        return ZUtils::kSuccess;
    }
    updateBuffers();
    const struct {
        uint32_t stage;
        uint32_t variant;
    } order[] = {{kVertexStage, vertexVariant}, {kGeometryStage, geometryVariant}, {kPixelStage, pixelVariant}};
    // The first failure ends the loop: if the geometry stage fails, the vertex call has already
    // been made and the pixel call is not. The variants are independent, so {2, 0, 1} takes the
    // vertex stage from group 2, geometry from group 0 and pixel from group 1.
    for (const auto& item : order) {
        if (const ZUtils::Result bound =
                mRenderer->setStageProgram(item.stage, mGroups.stageOf(item.variant, item.stage));
            ZUtils::failed(bound)) {
            return bound;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ProgramImpl::bindComputeVariant(uint32_t variant)
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr) {
        return ZUtils::kSuccess;
    }
    updateBuffers();
    // Passes on the compute stage alone; no vertex, geometry or pixel stage is handed over here.
    return mRenderer->setStageProgram(kComputeStage, mGroups.stageOf(variant, kComputeStage));
}

} // namespace ZDraw

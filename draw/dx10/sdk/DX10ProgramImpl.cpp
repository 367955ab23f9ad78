/*
 * Fills the stages of shader groups from compiled code or HLSL text, and hands the stages of
 * chosen groups to the device. Text is compiled by setSourceProgram, and its code then reaches the
 * group through setCompiledShader, the same call that setCompiledProgram uses directly.
 * bindVariants picks a group separately for each stage.
 */
#include "DX10ProgramImpl.h"

#include "DX10RendererImpl.h"
#include "zd3d11/D3DCompiler.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DShaderCompile.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// --- Program.

ZUtils::Result DX10ProgramImpl::logDisassembly()
{
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    // Only group 0 is written out; having no such group still counts as success.
    if (const DX10ShaderGroup* first = group(0)) {
        first->logDisassembly();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX10ProgramImpl::setCompiledProgram(uint32_t stage, const void* code, uint32_t bytes)
{
    if (code == nullptr || bytes == 0) {
        return ZUtils::kInvalidData;
    }
    return mGroups.makeGroup(0).setCompiledShader(stage, code, bytes, mRenderer, this);
}

ZUtils::Result DX10ProgramImpl::compileClip(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint,
                                            uint32_t macroCount, const DX10Macro* macros)
{
    return compileFrom(stage, source, entryPoint, macroCount, macros, 0);
}

ZUtils::Result DX10ProgramImpl::compileString(uint32_t stage, const char* text, const char* entryPoint,
                                              uint32_t macroCount, const DX10Macro* macros)
{
    if (text == nullptr) {
        return ZUtils::kInvalidData;
    }
    // The null source means there is no file to resolve includes against. The length leaves out
    // the terminating zero.
    return setSourceProgram(stage, nullptr, text, std::char_traits<char>::length(text), entryPoint, macroCount, macros,
                            0);
}

ZUtils::Result DX10ProgramImpl::setSourceProgram(uint32_t stage, ZIO::MediaObject* source, const char* bytes,
                                                 size_t count, const char* entryPoint, uint32_t macroCount,
                                                 const DX10Macro* macros, uint32_t group)
{
    DX10ShaderGroup& target = mGroups.makeGroup(group);
    std::vector<CompileMacro> list;
    for (uint32_t at = 0; at < macroCount; ++at) {
        list.push_back({macros[at].name, macros[at].definition});
    }
    std::vector<uint8_t> code;
    if (const ZUtils::Result compiled = compileShaderSource(&D3DX10CompileFromMemory, stage, source, bytes, count,
                                                            entryPoint, macroCount, list.data(), code);
        ZUtils::failed(compiled)) {
        // The group's stage has not been touched yet, so a failed compile leaves what it held
        // before.
        return compiled;
    }
    return target.setCompiledShader(stage, code.data(), code.size(), mRenderer, this);
}

ZUtils::Result DX10ProgramImpl::bindVariants(uint32_t vertexGroup, uint32_t geometryGroup, uint32_t pixelGroup)
{
    if (mRenderer == nullptr) {
        return ZUtils::kSuccess;
    }
    // The buffers are refilled before the stages are handed over, so that the stages go to the
    // device with current contents.
    updateBuffers();
    // All three calls run, in this order, before any result is looked at. If geometry and pixel
    // both fail, the pixel stage has still been tried and the geometry failure is returned.
    const ZUtils::Result stages[] = {
        mRenderer->setVertexProgram(mGroups.stageOf(vertexGroup, kVertexStage)),
        mRenderer->setGeometryProgram(mGroups.stageOf(geometryGroup, kGeometryStage)),
        mRenderer->setPixelProgram(mGroups.stageOf(pixelGroup, kPixelStage)),
    };
    for (const ZUtils::Result result : stages) {
        if (ZUtils::failed(result)) {
            return result;
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw

#include "DX10ProgramImpl.h"

#include "DX10RendererImpl.h"
#include "zd3d11/D3DCompiler.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DShaderCompile.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// --- Program.

DX10ProgramImpl::DX10ProgramImpl(DX10RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addShaderObject(this);
}

DX10ProgramImpl::~DX10ProgramImpl()
{
    if (mRenderer != nullptr) {
        mLayouts.undeclareUserStates(mRenderer);
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10ProgramImpl::getRenderer(Renderer** renderer)
{
    return giveDevice(mRenderer, renderer);
}

ZUtils::Result DX10ProgramImpl::reservedProgramOperation(uint32_t, uint32_t, uint32_t)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented, nullptr, drawLogCategory());
}

ZUtils::Result DX10ProgramImpl::logDisassembly()
{
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    if (const DX10ShaderGroup* first = group(0)) {
        first->logDisassembly();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX10ProgramImpl::setSourceClip(uint32_t stage, ZIO::MediaObject* code)
{
    if (code == nullptr) {
        return ZUtils::kFileNotFound;
    }
    std::vector<char> bytes;
    if (const ZUtils::Result read = readMediaObject(code, bytes); ZUtils::failed(read)) {
        return read;
    }
    return setCompiledProgram(stage, bytes.data(), static_cast<uint32_t>(bytes.size()));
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
    return compileClipForGroup(stage, source, entryPoint, macroCount, macros, 0);
}

ZUtils::Result DX10ProgramImpl::compileClipForGroup(uint32_t stage, ZIO::MediaObject* source, const char* entryPoint,
                                                    uint32_t macroCount, const DX10Macro* macros, uint32_t group)
{
    if (source == nullptr) {
        return ZUtils::kFileNotFound;
    }
    std::vector<char> bytes;
    if (const ZUtils::Result read = readMediaObject(source, bytes); ZUtils::failed(read)) {
        return read;
    }
    return setSourceProgram(stage, source, bytes.data(), bytes.size(), entryPoint, macroCount, macros, group);
}

ZUtils::Result DX10ProgramImpl::compileString(uint32_t stage, const char* text, const char* entryPoint,
                                              uint32_t macroCount, const DX10Macro* macros)
{
    if (text == nullptr) {
        return ZUtils::kInvalidData;
    }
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
        return compiled;
    }
    return target.setCompiledShader(stage, code.data(), code.size(), mRenderer, this);
}

ZUtils::Result DX10ProgramImpl::setSamplerEntry(const char* name, uint32_t entry)
{
    mGroups.bindResourceName(name, 0, kSamplerResource, entry, 0);
    return ZUtils::kSuccess;
}

ZUtils::Result DX10ProgramImpl::setGroupValues(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex)
{
    mGroups.bindResourceName(name, element, kTextureResource, entry, entryIndex);
    return ZUtils::kSuccess;
}

ZUtils::Result DX10ProgramImpl::apply(uint32_t vertexGroup, uint32_t geometryGroup, uint32_t pixelGroup)
{
    if (mRenderer == nullptr) {
        return ZUtils::kSuccess;
    }
    mRenderer->setCurrentProgram(this);
    for (const ZUtils::Ptr<D3DBufferDesc>& desc : mLayouts.layouts()) {
        desc->updateBuffer(mRenderer);
    }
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

void DX10ProgramImpl::declareUserState(uint32_t id, uint32_t index, uint32_t type)
{
    mLayouts.declareUserState(mRenderer, id, index, type);
}

void DX10ProgramImpl::releaseDeviceObjects()
{
    mGroups.releaseDeviceObjects();
}

} // namespace ZDraw

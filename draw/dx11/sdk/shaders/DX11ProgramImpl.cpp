#include "DX11ProgramImpl.h"

#include <algorithm>
#include <cstring>

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "DX11ShaderCompile.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// --- Programs.

DX11ProgramImpl::DX11ProgramImpl(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addShaderObject(this);
}

DX11ProgramImpl::~DX11ProgramImpl()
{
    if (mRenderer != nullptr) {
        mLayouts.undeclareUserStates(mRenderer);
        mRenderer->removeResource(this);
    }
    releaseDeviceObjects();
}

ZUtils::Result DX11ProgramImpl::getRenderer(Renderer** renderer)
{
    return giveDevice(mRenderer, renderer);
}

ZUtils::Result DX11ProgramImpl::reservedProgramOperation(uint32_t, uint32_t, uint32_t)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented, nullptr, drawLogCategory());
}

ZUtils::Result DX11ProgramImpl::setSamplerEntry(const char* name, uint32_t entry)
{
    mGroups.bindResourceName(name, 0, kSamplerResource, entry, 0);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ProgramImpl::setTextureEntry(const char* name, uint32_t element, uint32_t entry, uint32_t entryIndex)
{
    mGroups.bindResourceName(name, element, kTextureResource, entry, entryIndex);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ProgramImpl::logDisassembly()
{
    if (group(0) == nullptr) {
        return ZUtils::kFailure;
    }
    group(0)->logDisassembly();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ProgramImpl::setCompiledProgramStream(uint32_t stage, ZIO::MediaObject* object)
{
    if (object == nullptr) {
        return ZUtils::kFileNotFound;
    }
    std::vector<char> bytes;
    if (const ZUtils::Result read = readMediaObject(object, bytes); ZUtils::failed(read)) {
        return read;
    }
    return setCompiledProgram(stage, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

ZUtils::Result DX11ProgramImpl::setCompiledProgram(uint32_t stage, const void* byteCode, uint32_t bytes)
{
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
    return setSourceProgram(stage, nullptr, text != nullptr ? text : "", length, entryPoint, macroCount, macros, 0);
}

ZUtils::Result DX11ProgramImpl::compileProgramVariant(uint32_t stage, ZIO::MediaObject* object, const char* entryPoint,
                                                      uint32_t macroCount, const ShaderMacro* macros, uint32_t variant)
{
    if (object == nullptr) {
        return ZUtils::kFileNotFound;
    }
    std::vector<char> bytes;
    if (const ZUtils::Result read = readMediaObject(object, bytes); ZUtils::failed(read)) {
        return read;
    }
    return setSourceProgram(stage, object, bytes.data(), bytes.size(), entryPoint, macroCount, macros, variant);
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
        return compiled;
    }
    return target.setCompiledShader(stage, code.data(), code.size(), mRenderer, this);
}

ZUtils::Result DX11ProgramImpl::bindVariants(uint32_t vertexVariant, uint32_t geometryVariant, uint32_t pixelVariant)
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr) {
        return ZUtils::kSuccess;
    }
    updateBuffers();
    const struct {
        uint32_t stage;
        uint32_t variant;
    } order[] = {{kVertexStage, vertexVariant}, {kGeometryStage, geometryVariant}, {kPixelStage, pixelVariant}};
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
    return mRenderer->setStageProgram(kComputeStage, mGroups.stageOf(variant, kComputeStage));
}

void DX11ProgramImpl::updateBuffers()
{
    mRenderer->setCurrentProgram(this);
    for (const ZUtils::Ptr<D3DBufferDesc>& desc : mLayouts.layouts()) {
        desc->updateBuffer(mRenderer);
    }
}

void DX11ProgramImpl::declareUserState(uint32_t id, uint32_t index, uint32_t type)
{
    mLayouts.declareUserState(mRenderer, id, index, type);
}

void DX11ProgramImpl::releaseDeviceObjects()
{
    mGroups.releaseDeviceObjects();
}

} // namespace ZDraw

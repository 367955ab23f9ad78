#include "DX10ProgramImpl.h"

#include "DX10RendererImpl.h"
#include "zd3d11/D3DCompiler.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DShaderCompile.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// --- Groups.

ZUtils::Result DX10ShaderGroup::setCompiledShader(uint32_t stage, const void* code, size_t size, ID3D10Device* device)
{
    if (stage >= kDX10StageCount || code == nullptr || size == 0) {
        return ZUtils::kInvalidData;
    }
    ComPtr<ID3D10DeviceChild> shader;
    if (device != nullptr) {
        HRESULT made = E_INVALIDARG;
        auto keep = [&](auto* typed) {
            shader = typed;
            if (typed != nullptr)
                typed->Release();
        };
        if (stage == kDX10VertexStage) {
            ID3D10VertexShader* typed = nullptr;
            made = device->CreateVertexShader(code, size, &typed);
            keep(typed);
        } else if (stage == kDX10PixelStage) {
            ID3D10PixelShader* typed = nullptr;
            made = device->CreatePixelShader(code, size, &typed);
            keep(typed);
        } else {
            ID3D10GeometryShader* typed = nullptr;
            made = device->CreateGeometryShader(code, size, &typed);
            keep(typed);
        }
        if (FAILED(made)) {
            Z_REPORT_D3D(made, "setCompiledShader");
            return ZUtils::kFailure;
        }
    }
    const auto* bytes = static_cast<const uint8_t*>(code);
    mStages[stage].code.assign(bytes, bytes + size);
    mStages[stage].shader = shader;
    return ZUtils::kSuccess;
}

void DX10ShaderGroup::logDisassembly() const
{
    static constexpr struct {
        uint32_t stage;
        const char* title;
    } kOrder[] = {{kDX10VertexStage, "Vertex program:"},
                  {kDX10GeometryStage, "Geometry program:"},
                  {kDX10PixelStage, "Pixel program:"}};
    for (const auto& item : kOrder) {
        const std::vector<uint8_t>& code = mStages[item.stage].code;
        if (code.empty()) {
            continue;
        }
        Z_LOG_INFO("draw", "%s", item.title);
        ID3DBlob* text = nullptr;
        if (FAILED(D3DDisassemble(code.data(), code.size(), 0, nullptr, &text)) || text == nullptr) {
            continue;
        }
        Z_LOG_INFO("draw", "%s", static_cast<const char*>(text->GetBufferPointer()));
        text->Release();
    }
}

void DX10ShaderGroup::releaseDeviceObjects()
{
    for (Stage& stage : mStages) {
        stage.shader.reset();
    }
}

// --- Program.

DX10ProgramImpl::DX10ProgramImpl(DX10RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addShaderObject(this);
}

DX10ProgramImpl::~DX10ProgramImpl()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10ProgramImpl::getRenderer(Renderer** renderer)
{
    *renderer = mRenderer;
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->addRef();
    return ZUtils::kSuccess;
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

DX10ShaderGroup& DX10ProgramImpl::makeGroup(uint32_t number)
{
    if (number >= mGroups.size()) {
        mGroups.resize(static_cast<size_t>(number) + 1);
    }
    if (!mGroups[number]) {
        mGroups[number] = std::make_unique<DX10ShaderGroup>();
    }
    return *mGroups[number];
}

ZUtils::Result DX10ProgramImpl::setSourceClip(uint32_t stage, ZIO::MediaObject* code)
{
    if (code == nullptr) {
        return ZUtils::kFileNotFound;
    }
    std::vector<char> bytes;
    if (const ZUtils::Result read = readWhole(code, bytes); ZUtils::failed(read)) {
        return read;
    }
    return setCompiledProgram(stage, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

ZUtils::Result DX10ProgramImpl::setCompiledProgram(uint32_t stage, const void* code, uint32_t bytes)
{
    return makeGroup(0).setCompiledShader(stage, code, bytes, mRenderer != nullptr ? mRenderer->device() : nullptr);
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
    if (const ZUtils::Result read = readWhole(source, bytes); ZUtils::failed(read)) {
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
    DX10ShaderGroup& target = makeGroup(group);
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
    return target.setCompiledShader(stage, code.data(), code.size(),
                                    mRenderer != nullptr ? mRenderer->device() : nullptr);
}

void DX10ProgramImpl::releaseDeviceObjects()
{
    for (const std::unique_ptr<DX10ShaderGroup>& group : mGroups) {
        if (group) {
            group->releaseDeviceObjects();
        }
    }
}

} // namespace ZDraw

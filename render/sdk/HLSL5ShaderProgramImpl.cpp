// What is where: stage records; preparation (staleness, compiling on demand, stage
// code and textures handed to the device program); compiling; the stored form.
#include "HLSL5ShaderProgramImpl.h"

#include "DevicePrograms.h"
#include "ShaderSupport.h"
#include "zdraw/DX11Program.h"
#include "zio/Streams.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"

namespace ZRender {

namespace {

constexpr const char* kProfiles[4] = {"vs_5_0", "ps_5_0", "gs_5_0", "cs_5_0"};
constexpr const char* kStageGroups[4] = {"vs", "ps", "gs", "cs"};
// Compiling on demand optimises.
constexpr uint32_t kOnDemandFlags = 2;

bool outdated(ZIO::MediaObject* source, ZIO::MediaObject* compiled)
{
    return source && compiled && source->lastModified() > compiled->lastModified();
}

} // namespace

ZUtils::Result HLSL5ShaderProgramImpl::setSource(uint32_t stage, ZIO::MediaObject* source)
{
    return setStageSource(mStages, stage, source);
}

ZUtils::Result HLSL5ShaderProgramImpl::getSource(uint32_t stage, ZIO::MediaObject** out)
{
    return getStageSource(mStages, stage, out);
}

ZUtils::Result HLSL5ShaderProgramImpl::setEntryPoint(uint32_t stage, const char* name)
{
    return setStageEntryPoint(mStages, stage, name);
}

const char* HLSL5ShaderProgramImpl::getEntryPoint(uint32_t stage)
{
    return getStageEntryPoint(mStages, stage);
}

ZUtils::Result HLSL5ShaderProgramImpl::setCompiled(uint32_t stage, ZIO::MediaObject* code)
{
    ZUtils::Result result;
    Stage* record = stageOf(mStages, stage, result);
    if (!record)
        return result;
    record->compiled = code;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result HLSL5ShaderProgramImpl::getCompiled(uint32_t stage, ZIO::MediaObject** out)
{
    ZUtils::Result result;
    Stage* record = stageOf(mStages, stage, result);
    if (!record)
        return result;
    *out = ZUtils::Ptr<ZIO::MediaObject>(record->compiled).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result HLSL5ShaderProgramImpl::addTexture(const char* name, uint32_t index, uint32_t samplerEntry)
{
    mTextures.push_back({name ? name : "", index, samplerEntry});
    changed();
    return ZUtils::kSuccess;
}

bool HLSL5ShaderProgramImpl::isSupported(ZDraw::Renderer* device)
{
    return deviceMakes(device, ZDraw::DX11Program::kIID);
}

ZUtils::Result HLSL5ShaderProgramImpl::build(ZDraw::Renderer* device, bool compute)
{
    ZUtils::Ptr<ZDraw::DX11Program> program;
    if (!device || ZUtils::failed(device->createShader(ZDraw::DX11Program::kIID, program.putVoid())) || !program)
        return ZUtils::kFalse;
    const uint32_t first = compute ? kComputeStage : kVertexStage;
    if (compute) {
        if (outdated(mStages[kComputeStage].source.get(), mStages[kComputeStage].compiled.get()))
            mStages[kComputeStage].compiled = nullptr;
    } else if (outdated(mStages[kVertexStage].source.get(), mStages[kVertexStage].compiled.get()) ||
               outdated(mStages[kPixelStage].source.get(), mStages[kPixelStage].compiled.get())) {
        mStages[kVertexStage].compiled = nullptr;
    }
    if (!mStages[first].compiled) {
        const char* name = objectName(static_cast<HLSL5ShaderProgram*>(this));
        Z_LOG_INFO("render", "Compiling HLSL5 shader program %s on demand", name ? name : "<unnamed>");
        ZUtils::Result result = compile(kOnDemandFlags);
        if (ZUtils::failed(result))
            return result;
    }
    std::vector<uint32_t> stages;
    if (compute) {
        stages = {kComputeStage};
    } else {
        stages = {kVertexStage, kPixelStage};
        if (mStages[kGeometryStage].filled())
            stages.push_back(kGeometryStage);
    }
    for (uint32_t stage : stages) {
        ZUtils::Result result = program->setCompiledProgramStream(stage, mStages[stage].compiled.get());
        if (ZUtils::failed(result))
            return result;
    }
    mDeviceProgram = program.get();
    return ZUtils::kSuccess;
}

ZUtils::Result HLSL5ShaderProgramImpl::prepare(ZDraw::Renderer* device)
{
    const bool graphics = mStages[kVertexStage].filled() && mStages[kPixelStage].filled();
    const bool compute = !graphics && mStages[kComputeStage].filled();
    if (graphics || compute) {
        ZUtils::Result result = build(device, compute);
        if (result == ZUtils::kFalse)
            return result;
        if (ZUtils::failed(result))
            return result;
    }
    bindSamplers();
    ZUtils::Ptr<ZDraw::DX11Program> program;
    if (mDeviceProgram && !mTextures.empty() && ZUtils::succeeded(program.query(mDeviceProgram.get())))
        for (const TextureBinding& texture : mTextures)
            program->setTextureEntry(texture.name.c_str(), texture.index, texture.sampler, 0);
    return mDeviceProgram ? ZUtils::kSuccess : ZUtils::kFalse;
}

ZUtils::Result HLSL5ShaderProgramImpl::compile(uint32_t flags)
{
    std::vector<DeviceMacro> macros;
    for (auto& [name, value] : mMacros)
        macros.push_back({name.c_str(), value.c_str()});
    macros.push_back({"HLSL", "5"});
    ZUtils::Ptr<ShaderCompiler> compiler;
    ZUtils::Result result = compiler.create(kShaderCompilerClass);
    if (ZUtils::failed(result))
        return result;
    for (uint32_t stage = kVertexStage; stage <= kComputeStage; ++stage) {
        Stage& record = mStages[stage];
        if (!record.source)
            continue;
        ZUtils::Ptr<ZIO::MediaObject> code = record.compiled;
        if (!code) {
            ZStore::CDatabaseManager databases;
            ZUtils::Ptr<ZStore::Clip> clip;
            result = databases ? databases->createObject(static_cast<HLSL5ShaderProgram*>(this), nullptr,
                                                         ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid())
                               : ZUtils::lastError();
            if (ZUtils::failed(result))
                return result;
            result = code.query(clip.get());
            if (ZUtils::failed(result))
                return result;
        }
        ZUtils::Ptr<ZIO::WriteStream> out;
        result = code->openWrite(0, out.put());
        if (ZUtils::failed(result))
            return result;
        result = compiler->compile(record.source.get(), kProfiles[stage], record.entryPoint.c_str(),
                                   static_cast<uint32_t>(macros.size()), macros.data(), flags, out.get());
        if (ZUtils::failed(result))
            return result;
        out = nullptr;
        record.compiled = code;
    }
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result HLSL5ShaderProgramImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CHLSL5ShaderProgram::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result HLSL5ShaderProgramImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = persistPhase(codec, version - 1);
    if (ZUtils::succeeded(result))
        result = persistMacrosAndSamplers(codec);
    if (ZUtils::succeeded(result))
        result = codeListGroup(codec, "textures", mTextures, [](ZIO::Codec* c, TextureBinding& texture) {
            ZUtils::Result r = codeTextField(c, "name", texture.name);
            if (ZUtils::succeeded(r))
                r = c->codeUInt32("index", &texture.index);
            return ZUtils::succeeded(r) ? c->codeSymbol("sampler", &texture.sampler) : r;
        });
    for (uint32_t stage = kVertexStage; stage <= kComputeStage && ZUtils::succeeded(result); ++stage) {
        Stage& record = mStages[stage];
        result = codec->beginGroup(kStageGroups[stage]);
        if (ZUtils::succeeded(result))
            result = codeObjectField(codec, "source", record.source, 1);
        if (ZUtils::succeeded(result))
            result = codeTextField(codec, "entryPoint", record.entryPoint);
        if (ZUtils::succeeded(result))
            result = codeObjectField(codec, "obj", record.compiled, 1);
        if (ZUtils::succeeded(result))
            result = codec->endGroup(kStageGroups[stage]);
    }
    return result;
}

} // namespace ZRender

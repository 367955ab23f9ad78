// What the HLSL program classes share (HLSL 5, HLSL 4 and the Direct3D 9 style HLSL):
// one record per stage with its source, entry point, profile and compiled code; the
// texture bindings of the classes that have them; the preparation that hands compiled
// code to the device program, compiling on demand what is missing or older than its
// source; compiling through the HLSL compiler service; and making stored code resident
// after loading.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "ShaderProgramBase.h"
#include "zhlslcompiler/ShaderCompiler.h"
#include "zio/Media.h"
#include "zio/Streams.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"

namespace ZRender {

struct HLSLStage {
    ZUtils::Ptr<ZIO::MediaObject> source;
    std::string entryPoint = "main";
    std::string profile; // stored by the Direct3D 9 style class only
    ZUtils::Ptr<ZIO::MediaObject> compiled;
    bool filled() const { return source || compiled; }
};

struct HLSLTextureBinding {
    std::string name;
    uint32_t index = 0;
    uint32_t sampler = 0;
};

// Interface: the class's language interface. StageCount: 2 (vertex, pixel), 3 (and
// geometry) or 4 (and compute: compute-only programs are built too).
template <class Interface, uint32_t StageCount>
class HLSLProgramFamily : public ShaderProgramBase<Interface> {
public:
    explicit HLSLProgramFamily(ZUtils::Unknown* outer) : ShaderProgramBase<Interface>(outer) {}

    ZUtils::Result setSource(uint32_t stage, ZIO::MediaObject* source) override
    {
        return this->setStageSource(mStages, stage, source);
    }
    ZUtils::Result getSource(uint32_t stage, ZIO::MediaObject** out) override
    {
        return this->getStageSource(mStages, stage, out);
    }
    ZUtils::Result setEntryPoint(uint32_t stage, const char* name) override
    {
        return this->setStageEntryPoint(mStages, stage, name);
    }
    const char* getEntryPoint(uint32_t stage) override { return this->getStageEntryPoint(mStages, stage); }
    ZUtils::Result setCompiled(uint32_t stage, ZIO::MediaObject* code) override
    {
        return this->setStageObject(mStages, stage, &HLSLStage::compiled, code);
    }
    ZUtils::Result getCompiled(uint32_t stage, ZIO::MediaObject** out) override
    {
        return this->getStageObject(mStages, stage, &HLSLStage::compiled, out);
    }

    bool isSupported(ZDraw::Renderer* device) override { return this->deviceMakes(device, deviceProgramId()); }

    ZUtils::Result prepare(ZDraw::Renderer* device) override
    {
        const bool graphics = filled(kVertexStage) && filled(kPixelStage);
        const bool compute = !graphics && filled(kComputeStage);
        if (graphics || compute) {
            const ZUtils::Result result = build(device, compute);
            if (result == ZUtils::kFalse || ZUtils::failed(result))
                return result;
        }
        this->bindSamplers();
        if (this->mDeviceProgram && !mTextures.empty())
            bindTextures(this->mDeviceProgram.get());
        return this->mDeviceProgram ? ZUtils::kSuccess : ZUtils::kFalse;
    }

    // Compiles every stage that has a source, in stage order, into its compiled-code
    // object (a new clip beside the program when it has none).
    ZUtils::Result compile(uint32_t flags) override
    {
        std::vector<CompilerMacro> macros;
        for (auto& [name, value] : this->mMacros)
            macros.push_back({name.c_str(), value.c_str()});
        std::string version = kFirstMacroValue;
        macros.push_back({"HLSL", nullptr});
        CShaderCompiler compiler;
        if (!compiler)
            return ZUtils::kClassNotAvailable;
        for (uint32_t stage = 0; stage < StageCount; ++stage) {
            HLSLStage& record = mStages[stage];
            if (!record.source)
                continue;
            ZUtils::Ptr<ZIO::MediaObject> code = record.compiled;
            ZUtils::Result result = code ? emptied(code.get()) : newClip(code);
            if (ZUtils::failed(result))
                return result;
            ZUtils::Ptr<ZIO::WriteStream> out;
            result = code->openWrite(0, out.put());
            if (ZUtils::failed(result)) {
                record.compiled = nullptr;
                return result;
            }
            chooseMacroValue(stage, version);
            macros.back().definition = version.c_str();
            result = compiler->compile(record.source.get(), stageProfile(stage), record.entryPoint.c_str(),
                                       static_cast<uint32_t>(macros.size()), macros.data(), flags, out.get());
            if (ZUtils::failed(result)) {
                // The object was emptied for the new code: it holds none any more.
                record.compiled = nullptr;
                return result;
            }
            out = nullptr;
            record.compiled = code;
        }
        this->changed();
        return ZUtils::kSuccess;
    }

    // Stored code is loaded whole, so that handing it to a device does not wait for the store.
    ZUtils::Result onLoaded() override
    {
        for (HLSLStage& record : mStages) {
            ZUtils::Ptr<ZStore::Clip> clip;
            if (record.compiled && ZUtils::succeeded(clip.query(record.compiled.get())))
                clip->loadPackets(true);
        }
        return ShaderProgramBase<Interface>::onLoaded();
    }

protected:
    static constexpr const char* kStageGroups[4] = {"vs", "ps", "gs", "cs"};

    // The device program's interface id.
    virtual const ZUtils::UUID& deviceProgramId() const = 0;
    // The language named in "Compiling %s shader program %s on demand".
    virtual const char* languageName() const = 0;
    // Hands a stage's compiled code (or none) to the device program.
    virtual ZUtils::Result handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code) = 0;
    virtual void bindTextures(ZDraw::Program*) {}
    virtual const char* stageProfile(uint32_t stage) = 0;
    // Sets the value of the macro "HLSL" for compiling the stage; it starts as "1" and
    // carries over from one stage to the next.
    virtual void chooseMacroValue(uint32_t stage, std::string& value) = 0;

    ZUtils::Result addTextureBinding(const char* name, uint32_t index, uint32_t samplerEntry)
    {
        mTextures.push_back({name ? name : "", index, samplerEntry});
        this->changed();
        return ZUtils::kSuccess;
    }

    // "textures": name, index and sampler of each binding.
    ZUtils::Result persistTextures(ZIO::Codec* codec)
    {
        return ZIO::codeListGroup(codec, "textures", mTextures, [](ZIO::Codec* c, HLSLTextureBinding& texture) {
            ZUtils::Result r = codeTextField(c, "name", texture.name);
            if (ZUtils::succeeded(r))
                r = c->codeUInt32("index", &texture.index);
            return ZUtils::succeeded(r) ? c->codeSymbol("sampler", &texture.sampler) : r;
        });
    }

    // One group per stage ("vs", "ps", ...) holding "source", "entryPoint", with
    // `withProfile` "profile", and "obj".
    ZUtils::Result persistStageGroups(ZIO::Codec* codec, bool withProfile)
    {
        ZUtils::Result result = ZUtils::kSuccess;
        for (uint32_t stage = 0; stage < StageCount && ZUtils::succeeded(result); ++stage) {
            HLSLStage& record = mStages[stage];
            result = codec->beginGroup(kStageGroups[stage]);
            if (ZUtils::succeeded(result))
                result = codeObjectField(codec, "source", record.source, 1);
            if (ZUtils::succeeded(result))
                result = codeTextField(codec, "entryPoint", record.entryPoint);
            if (ZUtils::succeeded(result) && withProfile)
                result = codeTextField(codec, "profile", record.profile);
            if (ZUtils::succeeded(result))
                result = codeObjectField(codec, "obj", record.compiled, 1);
            if (ZUtils::succeeded(result))
                result = codec->endGroup(kStageGroups[stage]);
        }
        return result;
    }

    HLSLStage mStages[StageCount];
    std::vector<HLSLTextureBinding> mTextures;

private:
    static constexpr const char* kFirstMacroValue = "1";
    // Compiling on demand optimises.
    static constexpr uint32_t kOnDemandFlags = kCompileOptimize;

    bool filled(uint32_t stage) const { return stage < StageCount && mStages[stage].filled(); }
    // Whether the stage's source is newer than its compiled code.
    bool outdated(uint32_t stage) const
    {
        if (stage >= StageCount)
            return false;
        const HLSLStage& record = mStages[stage];
        return record.source && record.compiled && record.source->lastModified() > record.compiled->lastModified();
    }

    // Makes a device program from the compiled code, compiling first when the first
    // stage's code is missing; the held program is replaced only on success.
    ZUtils::Result build(ZDraw::Renderer* device, bool compute)
    {
        ZUtils::Ptr<ZDraw::Program> program;
        if (!device || ZUtils::failed(device->createShader(deviceProgramId(), program.putVoid())) || !program)
            return ZUtils::kFalse;
        const uint32_t first = compute && kComputeStage < StageCount ? kComputeStage : kVertexStage;
        // A stale pixel stage drops the vertex stage's code, so that both are compiled again.
        if (compute ? outdated(first) : outdated(kVertexStage) || outdated(kPixelStage))
            mStages[first].compiled = nullptr;
        if (!mStages[first].compiled) {
            const char* name = objectName(static_cast<Interface*>(this));
            Z_LOG_INFO("render", "Compiling %s shader program %s on demand", languageName(), name ? name : "<unnamed>");
            const ZUtils::Result result = compile(kOnDemandFlags);
            if (ZUtils::failed(result))
                return result;
        }
        std::vector<uint32_t> stages;
        if (compute) {
            stages = {kComputeStage};
        } else {
            stages = {kVertexStage, kPixelStage};
            if (filled(kGeometryStage))
                stages.push_back(kGeometryStage);
        }
        for (uint32_t stage : stages) {
            const ZUtils::Result result = handCode(program.get(), stage, mStages[stage].compiled.get());
            if (ZUtils::failed(result))
                return result;
        }
        this->mDeviceProgram = program.get();
        return ZUtils::kSuccess;
    }

    // A new clip in the program's database (a free one when it is stored in none).
    ZUtils::Result newClip(ZUtils::Ptr<ZIO::MediaObject>& code)
    {
        ZStore::CDatabaseManager databases;
        ZUtils::Ptr<ZStore::Clip> clip;
        ZUtils::Result result = databases
                                    ? databases->createObject(static_cast<Interface*>(this), nullptr,
                                                              ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid())
                                    : ZUtils::lastError();
        return ZUtils::succeeded(result) ? code.query(clip.get()) : result;
    }

    // Code written again must not keep the tail of longer code written before.
    static ZUtils::Result emptied(ZIO::MediaObject* code)
    {
        ZUtils::Ptr<ZStore::Clip> clip;
        return ZUtils::succeeded(clip.query(code)) ? clip->truncate(0) : ZUtils::kSuccess;
    }
};

} // namespace ZRender

// The HLSL 5 program (class "ZRender::CHLSL5ShaderProgram": vertex, pixel, geometry and
// compute stages at shader model 5.0 for the Direct3D 11 driver's program; a program
// with only a compute stage is built as a compute program; stored as version 1) and the
// HLSL 4 program (class "ZRender::CHLSL4ShaderProgram": vertex, pixel and geometry
// stages at shader model 4.0 for the Direct3D 10 driver's program; stored as version 2,
// version 1 with the stage sources and entry points as separate fields is read). Both
// bind texture variables to sampler entries.
#pragma once

#include "HLSLProgramFamily.h"
#include "zdraw/DX10Program.h"
#include "zdraw/DX11Program.h"
#include "zio/StoredVersion.h"

namespace ZRender {

// Constants and device calls that HLSLStageProgramImpl takes at compile time. Both traits structs
// must offer the same names, since the template uses them without knowing which language it
// serves.
struct HLSL5Traits {
    using Interface = HLSL5ShaderProgram;
    using DeviceProgram = ZDraw::DX11Program;
    static constexpr uint32_t kStages = 4;
    static constexpr uint32_t kVersion = 1;
    // Version 1 is the current form here, so it must not be taken for the older layout.
    static constexpr bool kReadsVersion1 = false;
    static constexpr const char* kLanguage = "HLSL5";
    static constexpr const char* kMacroValue = "5";
    // Indexed by stage number, so the order of the texts must follow the order of the stages:
    // index 3 gives "cs_5_0".
    static constexpr const char* kProfiles[kStages] = {"vs_5_0", "ps_5_0", "gs_5_0", "cs_5_0"};
    static constexpr ZUtils::UUID kCLSID = CHLSL5ShaderProgram::kCLSID;

    static ZUtils::Result handCode(DeviceProgram* program, uint32_t stage, ZIO::MediaObject* code)
    {
        return program->setCompiledProgramStream(stage, code);
    }
    // The name is passed as a pointer into the binding's string, which is valid only while that
    // binding stays unchanged.
    static void bindTexture(DeviceProgram* program, const HLSLTextureBinding& texture)
    {
        program->setTextureEntry(texture.name.c_str(), texture.index, texture.sampler, 0);
    }
};

// The same set of names as HLSL5Traits for three stages. The device program has differently named
// calls for the same two steps, which is why they are wrapped here.
struct HLSL4Traits {
    using Interface = HLSL4ShaderProgram;
    using DeviceProgram = ZDraw::DX10Program;
    static constexpr uint32_t kStages = 3;
    static constexpr uint32_t kVersion = 2;
    // Lets persist accept version 1 beside version 2 and send it to persistVersion1.
    static constexpr bool kReadsVersion1 = true;
    static constexpr const char* kLanguage = "HLSL4";
    static constexpr const char* kMacroValue = "4";
    static constexpr const char* kProfiles[kStages] = {"vs_4_0", "ps_4_0", "gs_4_0"};
    static constexpr ZUtils::UUID kCLSID = CHLSL4ShaderProgram::kCLSID;

    static ZUtils::Result handCode(DeviceProgram* program, uint32_t stage, ZIO::MediaObject* code)
    {
        return program->setSourceClip(stage, code);
    }
    static void bindTexture(DeviceProgram* program, const HLSLTextureBinding& texture)
    {
        program->setGroupValues(texture.name.c_str(), texture.index, texture.sampler, 0);
    }
};

// One implementation for both languages, with the differences drawn from Traits. Members of the
// base are reached through this-> because the base depends on the template parameter, and an
// unqualified name would not be looked up in it.
template <class Traits>
class HLSLStageProgramImpl final : public HLSLProgramFamily<typename Traits::Interface, Traits::kStages> {
    using Family = HLSLProgramFamily<typename Traits::Interface, Traits::kStages>;

public:
    explicit HLSLStageProgramImpl(ZUtils::Unknown* outer) : Family(outer) {}

    ZUtils::Result addTexture(const char* name, uint32_t index, uint32_t samplerEntry) override
    {
        return this->addTextureBinding(name, index, samplerEntry);
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, Traits::kCLSID, Traits::kVersion);
    }

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        // With HLSL4Traits, version 1 is older and version 2 current. With HLSL5Traits, version 1
        // is current, so older stays false and the stage groups are coded. Other versions, 0 among
        // them, fail before version - 1 could wrap.
        const bool older = Traits::kReadsVersion1 && version == 1;
        if (version != Traits::kVersion && !older)
            return ZUtils::kFailure;
        ZUtils::Result result = this->persistPhase(codec, version - 1);
        if (ZUtils::succeeded(result))
            result = this->persistMacrosAndSamplers(codec);
        // Textures come after macros and samplers in both stored forms. The codec calls must keep
        // this order, as the same sequence serves reading and writing.
        if (ZUtils::succeeded(result))
            result = this->persistTextures(codec);
        if (ZUtils::failed(result))
            return result;
        return older ? persistVersion1(codec) : this->persistStageGroups(codec, false);
    }

private:
    const ZUtils::UUID& deviceProgramId() const override { return Traits::DeviceProgram::kIID; }
    const char* languageName() const override { return Traits::kLanguage; }
    ZUtils::Result handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code) override
    {
        // Unchecked cast: the program must have the interface returned by deviceProgramId.
        return Traits::handCode(static_cast<typename Traits::DeviceProgram*>(program), stage, code);
    }
    void bindTextures(ZDraw::Program* program) override
    {
        ZUtils::Ptr<typename Traits::DeviceProgram> device;
        // Unlike handCode, this asks the program for the interface. A program without it gets no
        // texture bindings, and since the method returns nothing, no error is reported.
        if (ZUtils::failed(device.query(program)))
            return;
        for (const HLSLTextureBinding& texture : this->mTextures)
            Traits::bindTexture(device.get(), texture);
    }
    // No range check is made, so the stage must be below Traits::kStages.
    const char* stageProfile(uint32_t stage) override { return Traits::kProfiles[stage]; }
    // The stage is ignored because every stage of a language shares one shader model.
    void chooseMacroValue(uint32_t, std::string& value) override { value = Traits::kMacroValue; }

    // The stage sources ("vsHlsl", ...), then the entry points ("vsHlslEntry", ...).
    ZUtils::Result persistVersion1(ZIO::Codec* codec)
    {
        constexpr const char* kSources[3] = {"vsHlsl", "psHlsl", "gsHlsl"};
        constexpr const char* kEntries[3] = {"vsHlslEntry", "psHlslEntry", "gsHlslEntry"};
        // Keeps the index inside the three-name arrays above. The function is also compiled for
        // HLSL5Traits, where kStages is 4 and kCount becomes 3; for HLSL4Traits it is 3 as well.
        constexpr uint32_t kCount = Traits::kStages < 3 ? Traits::kStages : 3;
        ZUtils::Result result = ZUtils::kSuccess;
        for (uint32_t stage = 0; stage < kCount && ZUtils::succeeded(result); ++stage)
            result = codeObjectField(codec, kSources[stage], this->mStages[stage].source, 1);
        // Entry points form a second pass because the version 1 layout holds all sources first:
        // "vsHlsl", "psHlsl", "gsHlsl", then "vsHlslEntry" and the rest. Merging the loops would
        // change the field order.
        for (uint32_t stage = 0; stage < kCount && ZUtils::succeeded(result); ++stage)
            result = codeTextField(codec, kEntries[stage], this->mStages[stage].entryPoint);
        return result;
    }
};

using HLSL5ShaderProgramImpl = HLSLStageProgramImpl<HLSL5Traits>;
using HLSL4ShaderProgramImpl = HLSLStageProgramImpl<HLSL4Traits>;

} // namespace ZRender

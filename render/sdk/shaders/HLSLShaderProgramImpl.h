// The Direct3D 9 style HLSL program (class "ZRender::CHLSLShaderProgram"): vertex and
// pixel stages, each compiled with its own stored profile ("vs_2_0" and "ps_2_0" at
// first), for a device program that no draw device of this system makes; such programs
// are stored and edited data. Stored as version 2; version 1 (a media object per stage
// that is either source or compiled code) is read.
#pragma once

#include "HLSLProgramFamily.h"
#include "zio/StoredVersion.h"

namespace ZRender {

class HLSLShaderProgramImpl final : public HLSLProgramFamily<HLSLShaderProgram, 2> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit HLSLShaderProgramImpl(ZUtils::Unknown* outer);

    ZUtils::Result setProfile(uint32_t stage, const char* profile) override;
    const char* getProfile(uint32_t stage) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CHLSLShaderProgram::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    const ZUtils::UUID& deviceProgramId() const override;
    const char* languageName() const override { return "HLSL"; }
    ZUtils::Result handCode(ZDraw::Program* program, uint32_t stage, ZIO::MediaObject* code) override;
    const char* stageProfile(uint32_t stage) override { return mStages[stage].profile.c_str(); }
    void chooseMacroValue(uint32_t stage, std::string& value) override;
    ZUtils::Result persistVersion1(ZIO::Codec* codec);
};

} // namespace ZRender

// The Cg program (class "ZRender::CCgShaderProgram"): sources, entry points, profiles
// and vertex field bindings kept as stored data. No draw device makes Cg programs, so
// it is never supported and never prepared. Stored as version 1.
#pragma once

#include <string>
#include <vector>

#include "ShaderProgramBase.h"
#include "zio/Media.h"
#include "zio/StoredVersion.h"

namespace ZRender {

class CgShaderProgramImpl final : public ShaderProgramBase<CgShaderProgram> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit CgShaderProgramImpl(ZUtils::Unknown* outer) : ShaderProgramBase(outer) {}

    ZUtils::Result prepare(ZDraw::Renderer*) override
    {
        bindSamplers();
        return ZUtils::kFalse;
    }
    bool isSupported(ZDraw::Renderer*) override { return false; }
    ZUtils::Result compile(uint32_t) override { return ZUtils::kNotImplemented; }

    ZUtils::Result setSource(uint32_t stage, ZIO::MediaObject* source) override;
    ZUtils::Result getSource(uint32_t stage, ZIO::MediaObject** out) override;
    ZUtils::Result setEntryPoint(uint32_t stage, const char* name) override;
    const char* getEntryPoint(uint32_t stage) override;
    ZUtils::Result setProfile(uint32_t stage, const char* profile) override;
    const char* getProfile(uint32_t stage) override;
    ZUtils::Result addField(const char* name, uint32_t usage, uint32_t usageIndex) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CCgShaderProgram::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    struct Field {
        std::string name;
        uint32_t usage = 0;
        uint32_t usageIndex = 0;
    };

private:
    struct Stage {
        ZUtils::Ptr<ZIO::MediaObject> source;
        std::string entryPoint = "main";
        std::string profile;
    };

    Stage mStages[2];
    std::vector<Field> mFields;
};

} // namespace ZRender

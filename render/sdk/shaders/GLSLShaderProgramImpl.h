// The GLSL program (class "ZRender::CGLSLShaderProgram"): vertex and fragment source
// texts handed with the macros to the device's GLSL program, which compiles and links
// them at every preparation; or compute source texts alone, for a program of compute
// shaders where the device has them. Stored as version 2 (version 1 had no compute
// sources).
#pragma once

#include <vector>

#include "ShaderProgramBase.h"
#include "zio/Media.h"
#include "zio/StoredVersion.h"

namespace ZRender {

class GLSLShaderProgramImpl final : public ShaderProgramBase<GLSLShaderProgram> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit GLSLShaderProgramImpl(ZUtils::Unknown* outer) : ShaderProgramBase(outer) {}

    ZUtils::Result prepare(ZDraw::Renderer* device) override;
    bool isSupported(ZDraw::Renderer* device) override;
    ZUtils::Result compile(uint32_t) override { return ZUtils::kNotImplemented; }

    uint32_t getSourceCount(uint32_t stage) override;
    ZUtils::Result clearSources(uint32_t stage) override;
    ZUtils::Result addSource(uint32_t stage, ZIO::MediaObject* source) override;
    ZUtils::Result getSource(uint32_t stage, uint32_t index, ZIO::MediaObject** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CGLSLShaderProgram::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    using Sources = std::vector<ZUtils::Ptr<ZIO::MediaObject>>;
    // The sources of a stage; null with "Unrecognised shader type" raised for another.
    Sources* sourcesOf(uint32_t stage, ZUtils::Result& result);
    ZUtils::Result build(ZDraw::Renderer* device);

    Sources mSources[2];
    Sources mComputeSources;
};

} // namespace ZRender

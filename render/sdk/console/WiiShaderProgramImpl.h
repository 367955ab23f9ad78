// The console texture-environment program (class "ZRender::CWiiShaderProgram"): typed
// console state lists, TEV stage slots and sampler bindings, handed to a console draw
// device's program when prepared; attribute-provider states are refreshed whenever its
// phase begins. Stored as version 4 (the float states included); versions 0 to 3 are
// read.
#pragma once

#include <vector>

#include "ShaderProgramBase.h"
#include "WiiStateList.h"
#include "zio/StoredVersion.h"
#include "zrender/WiiShaderProgram.h"
#include "zshell/Attribute.h"

namespace ZRender {

// Users set the stage count, then the stages and states, in any order among themselves; prepare
// then turns the whole into a device program. The states are kept here, so a program can be filled
// before a device exists and prepared again for a new one.
class WiiShaderProgramImpl final : public ShaderProgramBase<WiiShaderProgram> {
public:
    // Written with new data and the highest version persist accepts. Raising it calls for a
    // matching version test in persist, so that older data still reads.
    static constexpr uint32_t kVersion = 4;

    explicit WiiShaderProgramImpl(ZUtils::Unknown* outer) : ShaderProgramBase(outer) {}

    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** state, bool& rebuilt) override;
    ZUtils::Result prepare(ZDraw::Renderer* device) override;
    // Asks for the same resource kind that prepare creates; the two must stay in step.
    bool isSupported(ZDraw::Renderer* device) override { return deviceMakes(device, ZDraw::WiiProgram::kIID); }

    // The program has no macros and compiles nothing.
    ZUtils::Result clearMacros() override { return ZUtils::kNotImplemented; }
    ZUtils::Result addMacro(const ShaderMacro&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getMacro(uint32_t, ShaderMacro&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result compile(uint32_t) override { return ZUtils::kNotImplemented; }

    ZUtils::Result setState(uint32_t id, uint32_t index, ZShell::AttributeProvider* provider) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Matrix4f& value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4b& value) override;
    // The argument's type picks the list: 1.0f goes to the floats and true to the bools. A
    // uint32_t needs a cast, since float, int32_t and bool would match it equally well.
    ZUtils::Result setState(uint32_t id, uint32_t index, float value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, bool value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, ZShell::AttributeProvider** provider) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Matrix4f& value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4b& value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, float& value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& value) override;
    ZUtils::Result setTevStageCount(uint32_t count) override;
    uint32_t getTevStageCount() override { return static_cast<uint32_t>(mStages.size()); }
    ZUtils::Result setTevStage(uint32_t index, WiiShaderTevStage* stage) override;
    ZUtils::Result getTevStage(uint32_t index, WiiShaderTevStage** stage) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CWiiShaderProgram::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    // Defined in the .cpp file, so it can be used only there.
    template <class T>
    ZUtils::Result setValue(WiiStateList<T>& list, uint32_t id, uint32_t index, const T& value);

    // Keys are separate for each type: the same id and index may have both a bool and an integer
    // entry, and prepare sends both.
    WiiStateList<bool> mBools;
    WiiStateList<int32_t> mIntegers;
    WiiStateList<float> mFloats;
    WiiStateList<ZDraw::Vec4b> mBytes;
    WiiStateList<ZDraw::Matrix4f> mMatrices;
    // Not sent by prepare; the references keep the providers alive for beginPhase.
    WiiStateList<ZUtils::Ptr<ZShell::AttributeProvider>> mProviders;
    // The size is the stage count, the position is the device's stage index, and a slot may be
    // null.
    std::vector<ZUtils::Ptr<WiiShaderTevStage>> mStages;
};

} // namespace ZRender

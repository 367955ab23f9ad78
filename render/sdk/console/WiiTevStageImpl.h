// The console program's TEV stages (classes "ZRender::CWiiShaderTevStage" and
// "ZRender::CWiiShaderIndirectTevStage"): bool and integer console states, made into
// the console device's stage (normal or indirect) when asked for after a change. Stored
// as version 1.
#pragma once

#include "WiiStateList.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/WiiShaderProgram.h"
#include "zutils/Implement.h"

namespace ZRender {

// Everything the two kinds of stage share: states, cached device stage and stored form. A derived
// class adds its class id, its two list names and its make operation.
template <class Interface>
class WiiTevStageBase : public ZUtils::ImplementAggregatable<Interface, ZIO::Persistent> {
public:
    // persist takes exactly this version, for both kinds.
    static constexpr uint32_t kVersion = 1;

    explicit WiiTevStageBase(ZUtils::Unknown* outer) : ZUtils::ImplementAggregatable<Interface, ZIO::Persistent>(outer)
    {}

    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, bool value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& value) override;
    ZUtils::Result getRenderable(ZDraw::Renderer* device, ZDraw::WiiTevStage** out) override;

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // persist fills the lists without marking a change, so the flag is raised here; otherwise a
    // device stage made before loading would still be handed out with the old states.
    ZUtils::Result onLoaded() override
    {
        mRebuild = true;
        return ZUtils::kSuccess;
    }

protected:
    // The names of the stored lists and the device's make operation differ by kind.
    virtual const char* boolListName() const = 0;
    virtual const char* integerListName() const = 0;
    // Called by getRenderable with a console that is not null. It may fail or give null; either
    // way getRenderable reports failure.
    virtual ZUtils::Result makeDeviceStage(ZDraw::WiiRenderer* console, ZDraw::WiiTevStage** out) = 0;

private:
    WiiStateList<bool> mBools;
    WiiStateList<int32_t> mIntegers;
    // Null until the first successful getRenderable, and dropped at the start of each rebuild.
    ZUtils::Ptr<ZDraw::WiiTevStage> mDeviceStage;
    // Starts true, and is set again by each setter and by onLoaded.
    bool mRebuild = true;
};

// The normal stage, made by the console's createTevStage.
class WiiTevStageImpl final : public WiiTevStageBase<WiiShaderTevStage> {
public:
    explicit WiiTevStageImpl(ZUtils::Unknown* outer) : WiiTevStageBase(outer) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CWiiShaderTevStage::kCLSID, kVersion);
    }

private:
    // These names are part of the stored form: with a changed name, data already written would no
    // longer match.
    const char* boolListName() const override { return "boolTevStates"; }
    const char* integerListName() const override { return "integerTevStates"; }
    ZUtils::Result makeDeviceStage(ZDraw::WiiRenderer* console, ZDraw::WiiTevStage** out) override
    {
        return console->createTevStage(out);
    }
};

// The indirect stage. It differs from the normal one in its interface, class id, list names and
// make call; caching and rebuilding are the same.
class WiiIndTevStageImpl final : public WiiTevStageBase<WiiShaderIndirectTevStage> {
public:
    explicit WiiIndTevStageImpl(ZUtils::Unknown* outer) : WiiTevStageBase(outer) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CWiiShaderIndirectTevStage::kCLSID, kVersion);
    }

private:
    const char* boolListName() const override { return "boolIndTevStates"; }
    const char* integerListName() const override { return "integerIndTevStates"; }
    // The result has the same device type as a normal stage, which lets the base class cache and
    // fill both kinds with one code path.
    ZUtils::Result makeDeviceStage(ZDraw::WiiRenderer* console, ZDraw::WiiTevStage** out) override
    {
        return console->createIndirectTevStage(out);
    }
};

} // namespace ZRender

// The scene configuration (class "ZScene::CSceneConfiguration"): the scene context, clear
// flags and clear colour the Screen takes when the configuration is applied, and the open
// actions applied before it.
#pragma once

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/SceneConfiguration.h"
#include "zstore/OpenActions.h"
#include "zutils/Implement.h"

namespace ZScene {

// Collects the settings and open actions for the Screen and hands them over in one go. The setters
// store a value and mark the object modified; nothing reaches the Screen until run(), which
// performs the open actions first and then sets context, clear flags and clear colour. Loading
// goes through persist(), after which onLoaded() passes the actions through addAction() again.
class SceneConfigurationImpl final
    : public ZStore::OpenActionListBase<ZUtils::ImplementAggregatable<SceneConfiguration, ZIO::Persistent>> {
public:
    // persist() refuses anything outside 1 to this number; a version 1 stream carries neither mask
    // nor clear colour, so both members keep their values.
    static constexpr uint32_t kVersion = 4;
    static constexpr uint32_t kDefaultClearFlags = 7;

    explicit SceneConfigurationImpl(ZUtils::Unknown* outer) : OpenActionListBase(outer) {}

    ZUtils::Result run() override;
    bool isApplied() override { return mApplied; }
    ZUtils::Result setSceneContext(SceneContext* context) override;
    ZUtils::Result getSceneContext(SceneContext** out) override;
    ZUtils::Result setClearFlags(uint32_t flags) override;
    uint32_t getClearFlags() override { return mClearFlags; }
    ZUtils::Result setClearColor(const ZMath::Vec4f& color) override;
    ZUtils::Result getClearColor(ZMath::Vec4f& color) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSceneConfiguration::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    ZUtils::Result persistActions(ZIO::Codec* codec);

    ZUtils::Ptr<SceneContext> mContext;
    uint32_t mClearFlags = kDefaultClearFlags;
    ZMath::Vec4f mClearColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Set by run() before it does any work, so a failed run also counts as applied and is not
    // repeated.
    bool mApplied = false;
};

} // namespace ZScene

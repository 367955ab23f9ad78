// The dinosaur assets ("HV::CDinosaurAssets"): a body model (a stored scene node)
// and the animation set links stored in the body's database, which animate nodes
// inside it. Stored as "<body>-assets".
#pragma once

#include "dinosaurs/Dinosaurs.h"
#include "zanimation/Chain.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Node.h"
#include "zutils/Implement.h"

namespace HV {

class DinosaurAssetsImpl final : public ZUtils::ImplementAggregatable<DinosaurAssets, ZIO::Persistent> {
public:
    explicit DinosaurAssetsImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setBodyNode(const char* name) override;
    ZUtils::Unknown* getBodyNode() override { return mNode.get(); }
    ZUtils::Vector<ZUtils::Ptr<ZAnimation::AnimationSetLink>>* getAnimationLinks() override { return &mAnimLinks; }

    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CDinosaurAssets::kCLSID, kVersion);
    }
    // "node", then the group "animLinks" ("size", then each "element"); a link that
    // fails to read is left out.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZScene::Node> mNode;
    ZUtils::Vector<ZUtils::Ptr<ZAnimation::AnimationSetLink>> mAnimLinks;
};

} // namespace HV

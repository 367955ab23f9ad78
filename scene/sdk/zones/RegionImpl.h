// The region: a box in its own space, the triggers that pick which overlapping objects
// are relayed, and per overlapping object the receivers that hear about it.
#pragma once

#include <map>
#include <vector>

#include "zattributes/PersistentAttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/Receiver.h"
#include "zscene/PairTracker.h"
#include "zscene/Region.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class RegionImpl final
    : public ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<Region, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                        Intersectable, Overlappable, ZMessage::Receiver, ZIO::Persistent>>> {
public:
    explicit RegionImpl(ZUtils::Unknown* outer) : PersistentAttributeProviderBase(outer) {}

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;

    // Region
    ZUtils::Result getBox(ZMath::Box3f& out) override;
    ZUtils::Result setBox(const ZMath::Box3f& box) override;
    ZUtils::Result addTrigger(const ZUtils::UUID& interfaceId, ZMessage::Receiver* receiver) override;
    ZUtils::Result removeTrigger(const ZUtils::UUID& interfaceId, ZMessage::Receiver* receiver) override;
    ZUtils::Result setIntersectable(bool intersectable) override;
    bool isIntersectable() override { return mIntersectable; }

    // Intersectable
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // Overlappable
    ZUtils::Result trackOverlap(Overlappable* other) override;
    ZUtils::Result untrackOverlap(Overlappable* other) override;
    ZUtils::Result setOverlaps(bool overlaps) override;
    bool getOverlaps() override { return mPropagateOverlaps; }

    // Receiver: the pair tracker's messages, relayed.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // Cloneable
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Persistent
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRegion::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    size_t overlapCount() const { return mOverlapEntries.size(); }

protected:
    void declareAttributes() override;

private:
    struct Trigger {
        ZUtils::UUID interfaceId;
        ZMessage::Receiver* receiver;
    };

    // The Screen's pair tracker, taken on first use; null without a Screen.
    PairTracker* pairTracker();
    ZUtils::Result refuseWhileOverlapping(const char* text);

    ZMath::Box3f mBox{0, 0, 0, 0, 0, 0};
    bool mPropagateOverlaps = false;
    bool mIntersectable = true;
    std::vector<Trigger> mTriggers;
    struct OverlapEntry {
        ZUtils::Ptr<Overlappable> object;
        // The receivers that apply to the object (no repeats).
        std::vector<ZMessage::Receiver*> receivers;
    };
    std::map<Overlappable*, OverlapEntry> mOverlapEntries;
    ZUtils::Ptr<PairTracker> mPairTracker;
};

} // namespace ZScene

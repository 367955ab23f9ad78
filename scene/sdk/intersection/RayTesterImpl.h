// The ray tester: rays in the tester's own space, each with the hit of the current
// frame, tested against the objects that overlap the tester's box.
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/RayTester.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

// Keeps rays addressed by index, each beside the intersection last found for it, and holds
// references to the objects it may be tested against. Those objects come in through trackOverlap
// and leave through untrackOverlap, so the tester needs no walk over the scene of its own. Changes
// to the rays make the cached box stale. Rays are part of the stored form; hits belong to the
// running scene.
class RayTesterImpl final
    : public ChildNodeBaseExt<ZUtils::ImplementAggregatable<RayTester, Cloneable, Overlappable, ZIO::Persistent>> {
public:
    explicit RayTesterImpl(ZUtils::Unknown* outer) : ChildNodeBaseExt(outer) {}

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void deactivate() override { dropHits(); }

    // RayTester
    uint32_t getRayCount() override { return uint32_t(mRays.size()); }
    ZUtils::Result addRay(const ZMath::Rayf& ray) override;
    ZUtils::Result removeRay(uint32_t index) override;
    ZUtils::Result setRay(uint32_t index, const ZMath::Rayf& ray) override;
    ZUtils::Result getRay(uint32_t index, ZMath::Rayf& out) override;
    ZUtils::Result getHit(uint32_t index, Intersection** out) override;

    // Overlappable
    ZUtils::Result trackOverlap(Overlappable* other) override;
    ZUtils::Result untrackOverlap(Overlappable* other) override;
    // Overlap tracking is what supplies the candidates, so it has no switch: the setter turns down
    // both values and getOverlaps answers true.
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return true; }

    // Cloneable
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Persistent
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRayTester::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct RayEntry {
        ZMath::Rayf ray;
        // A new entry has no hit and is marked untested, so a null hit alone does not tell whether
        // the ray was tried.
        ZUtils::Ptr<Intersection> hit;
        bool tested = false;
    };

    void dropHits();
    void refreshBox();
    // A change of the rays: stored and the box is stale.
    void raysChanged();
    ZUtils::Result persistRays(ZIO::Codec* codec);

    std::vector<RayEntry> mRays;
    ZMath::Box3f mBox;
    // Starts true so that the default-made mBox is not taken for a computed one.
    bool mBoxStale = true;
    ZUtils::Ptr<IntersectionFilter> mFilter;
    std::vector<ZUtils::Ptr<Intersectable>> mOverlaps;
};

} // namespace ZScene

// The placeholder: a stored reference to an original node, and the private copy of it
// (the instance) that stands in the placeholder's container while the placeholder is
// active.
#pragma once

#include "zattributes/ObjectRef.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Placeholder.h"
#include "zscenehelp/NodeBase.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"

namespace ZScene {

class PlaceholderImpl final
    : public ChildNodeBaseExt<ZUtils::ImplementAggregatable<ZIO::Persistent, Placeholder, Cloneable, Intersectable>> {
public:
    explicit PlaceholderImpl(ZUtils::Unknown* outer);
    ~PlaceholderImpl() override;

    // Node: update and box are the instance's.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override;
    void deactivate() override;

    // Placeholder
    ZUtils::Result getOriginal(Node** out) override;
    ZUtils::Result setOriginal(Node* original) override;
    ZUtils::Result getInstance(Node** out) override;

    // Cloneable: a placeholder is not cloned.
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Intersectable: the instance's hit, wrapped in a record that names the placeholder.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // Persistent
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CPlaceholder::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Replaces the instance by a fresh copy of the original (none without original).
    ZUtils::Result instantiate();
    // Gives the instance the placeholder's inputs and, when the placeholder has a
    // container, adds it there as a transient node reached by rays only through the
    // placeholder.
    void hangInstance();
    // The original as a node, loaded at once when it is not in memory.
    ZUtils::Result loadOriginal(ZUtils::Ptr<Node>& out);

    ObjectRef mOriginal;
    ZUtils::Ptr<Node> mInstance;
    ZUtils::Ptr<ZStore::Database> mDatabase;
    uint32_t mActivation = 0;
    ZUtils::Ptr<Intersectable> mInstanceIntersectable;
};

} // namespace ZScene

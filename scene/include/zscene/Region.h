// The region (class "ZScene::CRegion"): an invisible box placed through its parent link.
// As a trigger volume it relays the pair tracker's overlap-begins and overlap-ends
// messages about objects that answer one of its triggers' interfaces to the triggers'
// receivers, the region as field 0 and the other object as field 1:
//
//     region->setBox(ZMath::Box3f(-1, -1, -1, 1, 1, 1));
//     region->addTrigger(Player::kIID, doorOpener);   // before anything overlaps
//
// As a pick target it answers rays with the point where they enter the box and the
// normal of the face entered (in the region's own space).
#pragma once

#include "zmath/Box.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZMessage {
class Receiver;
}

namespace ZScene {

inline constexpr uint32_t kAttrIntersectable = 0x3002b;

class Region : public Node {
public:
    Z_INTERFACE(Region, Node, "{762FE0D5-DD27-11D7-A8BA-000D6104A52E}");

    virtual ZUtils::Result getBox(ZMath::Box3f& out) = 0;
    virtual ZUtils::Result setBox(const ZMath::Box3f& box) = 0;
    // The receiver is not counted: its owner keeps it alive while it is registered.
    // Both fail with kFailure while any object overlaps the region.
    virtual ZUtils::Result addTrigger(const ZUtils::UUID& interfaceId, ZMessage::Receiver* receiver) = 0;
    virtual ZUtils::Result removeTrigger(const ZUtils::UUID& interfaceId, ZMessage::Receiver* receiver) = 0;
    virtual ZUtils::Result setIntersectable(bool intersectable) = 0;
    virtual bool isIntersectable() = 0;
};

class CRegion : public ZUtils::Ptr<Region> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{762FE0D7-DD27-11D7-A8BA-000D6104A52E}");
    CRegion() : Ptr(kCLSID) {}
};

} // namespace ZScene

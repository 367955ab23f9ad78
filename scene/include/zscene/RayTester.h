// The ray tester (class "ZScene::CRayTester"): a placed node carrying ray segments in its
// own space. It tests its rays only against the objects that the overlap machinery
// reports as overlapping its box, at most once per ray per frame, and answers the
// nearest hit of each ray:
//
//     tester->addRay(ZMath::Rayf(ZMath::Vec3<float>(0, 1, 0), ZMath::Vec3<float>(0, -10, 0)));
//     zone->addNode(tester);                      // placed through its parent link
//     ... a frame later ...
//     ZUtils::Ptr<ZScene::Intersection> ground;
//     tester->getHit(0, ground.put());            // null when nothing was hit
#pragma once

#include <stdint.h>

#include "zmath/Ray.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZScene {

class RayTester : public Node {
public:
    Z_INTERFACE(RayTester, Node, "{B145EC09-CCF5-11D9-8001-000EA6B57523}");

    virtual uint32_t getRayCount() = 0;
    // Indices at or beyond the ray count fail with kInvalidData.
    virtual ZUtils::Result addRay(const ZMath::Rayf& ray) = 0;
    virtual ZUtils::Result removeRay(uint32_t index) = 0;
    virtual ZUtils::Result setRay(uint32_t index, const ZMath::Rayf& ray) = 0;
    virtual ZUtils::Result getRay(uint32_t index, ZMath::Rayf& out) = 0;
    // The ray's nearest hit of this frame with a reference, or null; 0.
    virtual ZUtils::Result getHit(uint32_t index, Intersection** out) = 0;
};

class CRayTester : public ZUtils::Ptr<RayTester> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B145EC0A-CCF5-11D9-8001-000EA6B57523}");
    CRayTester() : Ptr(kCLSID) {}
};

} // namespace ZScene

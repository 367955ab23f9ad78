// Ray queries: the hit record an Intersectable answers with, and the filter that
// decides which objects a query may test.
//
//     ZUtils::Ptr<ZScene::Intersection> hit;
//     if (target->intersect(ray, 1, nullptr, hit.put()) == ZUtils::kSuccess) {   // 1: nearest
//         ZMath::Vec3<float> point;
//         hit->getCoord(point);
//     }
//
// A composite object answers with its own record whose sub-intersection is the record
// of the part it hit, down to the innermost object.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {

class Intersectable;

class Intersection : public ZUtils::Unknown {
public:
    Z_INTERFACE(Intersection, ZUtils::Unknown, "{05105CC0-19E7-11D8-9DB3-9E2F48EACA2F}");

    // The object hit, with a reference.
    virtual ZUtils::Result getNode(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setNode(ZUtils::Unknown* node) = 0;
    virtual uint32_t getIndex() = 0;
    virtual ZUtils::Result setIndex(uint32_t index) = 0;
    // The record of the part hit inside the object, with a reference, or null.
    virtual ZUtils::Result getSubIntersection(Intersection** out) = 0;
    virtual ZUtils::Result setSubIntersection(Intersection* inner) = 0;
    virtual ZUtils::Result getCoord(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result setCoord(const ZMath::Vec3<float>& coord) = 0;
    // The world matrix of the object hit.
    virtual ZUtils::Result getMatrix(ZMath::Matrix4f& out) = 0;
    virtual ZUtils::Result setMatrix(const ZMath::Matrix4f& matrix) = 0;
};

class IntersectionFilter : public ZUtils::Unknown {
public:
    Z_INTERFACE(IntersectionFilter, ZUtils::Unknown, "{5C9631E0-2974-11D8-812B-020A3A50670E}");

    // True when the object may be tested.
    virtual bool accept(Intersectable* object) = 0;
};

// The plain hit record ("ZScene::CIntersection"): no node, index 0, coordinate 0 and
// the identity matrix when made.
struct CIntersection {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B1BC8D90-3871-11D9-8326-009096F0E24A}");
};

// The hit record's read-only attributes besides the matrix (kAttrMatrix): the hit
// point and the index of the part hit.
inline constexpr uint32_t kAttrCoord = 0x30019;
inline constexpr uint32_t kAttrIndex = 0x30027;

// Ray query flags: the low 8 bits zero take the first hit found, otherwise the nearest.
inline constexpr uint32_t kNearestHit = 1;

} // namespace ZScene

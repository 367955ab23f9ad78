// The stored bind pose of a jointed figure: joints in order, each placed relative to
// its parent joint (-1: a root), and per joint the inverse of its bind-pose world
// matrix, which skins read.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {

class Skeleton : public ZUtils::Unknown {
public:
    Z_INTERFACE(Skeleton, ZUtils::Unknown, "{B145EC08-CCF5-11D9-8001-000EA6B57523}");

    // New joints are roots at the origin with no rotation and unit scale.
    virtual ZUtils::Result setJointCount(uint32_t count) = 0;
    virtual uint32_t getJointCount() = 0;
    // kFailure (not raised) for an index out of range.
    virtual ZUtils::Result getInverseBindMatrix(uint32_t index, ZMath::Matrix4f& out) = 0;
    virtual ZUtils::Result getJoint(uint32_t index, ZMath::Vec3<float>& position, ZMath::Quat4f& orientation,
                                    ZMath::Vec3<float>& scale) = 0;
    virtual ZUtils::Result setJoint(uint32_t index, const ZMath::Vec3<float>& position,
                                    const ZMath::Quat4f& orientation, const ZMath::Vec3<float>& scale) = 0;
    virtual ZUtils::Result getJointParent(uint32_t index, int32_t& parent) = 0;
    // Refuses (0x80000003) a parent that is not -1 or another joint, or that would
    // close a loop of parents.
    virtual ZUtils::Result setJointParent(uint32_t index, int32_t parent) = 0;
};

struct CSkeleton {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B145EC07-CCF5-11D9-8001-000EA6B57523}");
};

} // namespace ZScene

// The transform node (class "ZScene::CTransform"): a position, an orientation and a
// scale that make a local matrix; each update multiplies it by the parent's world
// matrix and exposes the result as kAttrWorldMatrix, so nodes bound to the transform
// move with it.
#pragma once

#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZScene {

inline constexpr uint32_t kAttrPosition = 0x30000;
inline constexpr uint32_t kAttrOrientation = 0x30001;
inline constexpr uint32_t kAttrScale = 0x30002;

class Transform : public Node {
public:
    Z_INTERFACE(Transform, Node, "{629C0431-CC7C-4942-8155-075EA1F9087E}");

    virtual ZUtils::Result getPosition(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result getOrientation(ZMath::Quat4f& out) = 0;
    virtual ZUtils::Result getScale(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result setPosition(const ZMath::Vec3<float>& position) = 0;
    virtual ZUtils::Result setOrientation(const ZMath::Quat4f& orientation) = 0;
    virtual ZUtils::Result setScale(const ZMath::Vec3<float>& scale) = 0;
    // The local matrix (scaled per axis, rotated, then translated).
    virtual ZUtils::Result getLocalMatrix(ZMath::Matrix4f& out) = 0;
};

class CTransform : public ZUtils::Ptr<Transform> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{BA4D5C76-C929-4DB8-BB92-2566DAE2CB12}");
    CTransform() : Ptr(kCLSID) {}
};

} // namespace ZScene

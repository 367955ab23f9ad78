// What the camera controllers share: unit vectors, the angle between two directions,
// turning a vector about an axis and the world matrices of the transform they move.
#pragma once

#include <math.h>

#include <algorithm>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zscene/Transform.h"
#include "zscenehelp/WorldMatrix.h"
#include "zshell/Attribute.h"

namespace HV {

inline ZMath::Vec3<float> normalized(const ZMath::Vec3<float>& v)
{
    ZMath::Vec3<float> out;
    ZMath::normalize(out, v);
    return out;
}

inline float angleBetween(const ZMath::Vec3<float>& a, const ZMath::Vec3<float>& b)
{
    return acosf(std::clamp(ZMath::dot(normalized(a), normalized(b)), -1.0f, 1.0f));
}

// A positive angle about a × b turns a toward b.
inline ZMath::Vec3<float> rotated(const ZMath::Vec3<float>& v, const ZMath::Vec3<float>& axis, float angle)
{
    ZMath::Matrix4f rotation = ZMath::Matrix4f::identity;
    rotation.setRotation(axis, angle);
    return (ZMath::Vec4f(v, 0.0f) * rotation).xyz();
}

// The node bound on the transform's parent input, or null.
inline ZUtils::Ptr<ZScene::Node> parentOf(ZScene::Transform* transform)
{
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t sourceId = 0;
    uint32_t sourceSlot = 0;
    transform->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot);
    return parent;
}

// The world matrix of the node bound on the transform's parent input (identity for
// none).
inline ZMath::Matrix4f parentWorldMatrix(ZScene::Transform* transform)
{
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    if (ZUtils::Ptr<ZScene::Node> parent = parentOf(transform); parent && !ZScene::worldMatrixOf(parent.get(), matrix))
        matrix = ZMath::Matrix4f::identity;
    return matrix;
}

} // namespace HV

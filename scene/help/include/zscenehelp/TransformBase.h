// Position, orientation and scale with the local matrix made from them, and their
// stored form, shared by the transform nodes (the scene's transform, the application's
// controllable transform) and the script container.
#pragma once

#include "zio/Persistent.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"

namespace ZScene {

class TransformBase {
public:
    // The local matrix, rebuilt when a part changed since the last call; `rebuilt` tells
    // whether it was.
    const ZMath::Matrix4f& localMatrix(bool* rebuilt = nullptr);
    void transformChanged() { mMatrixDirty = true; }
    void copyTransform(const TransformBase& source);
    // Codes position, orientation and scale in the current group.
    ZUtils::Result persistTransform(ZIO::Codec* codec);

protected:
    ZMath::Vec3<float> mPosition{0.0f, 0.0f, 0.0f};
    ZMath::Quat4f mOrientation{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Vec3<float> mScale{1.0f, 1.0f, 1.0f};
    ZMath::Matrix4f mLocal = ZMath::Matrix4f::identity;

private:
    bool mMatrixDirty = true;
};

} // namespace ZScene

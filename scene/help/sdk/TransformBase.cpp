/*
 * Keeps position, orientation and scale as the source values and derives the local matrix from
 * them on demand. Code that changes one of the three must set the dirty flag, or localMatrix goes
 * on returning the old matrix.
 */
#include "zscenehelp/TransformBase.h"

namespace ZScene {

const ZMath::Matrix4f& TransformBase::localMatrix(bool* rebuilt)
{
    // Reported before the flag is cleared below, so the caller learns whether this very call
    // rebuilt the matrix.
    if (rebuilt)
        *rebuilt = mMatrixDirty;
    if (mMatrixDirty) {
        mLocal.set(mOrientation, ZMath::Vec4f(mScale, 0.0f), ZMath::Vec4f(mPosition, 1.0f));
        mMatrixDirty = false;
    }
    return mLocal;
}

void TransformBase::copyTransform(const TransformBase& source)
{
    mPosition = source.mPosition;
    mOrientation = source.mOrientation;
    mScale = source.mScale;
    mMatrixDirty = true;
}

ZUtils::Result TransformBase::persistTransform(ZIO::Codec* codec)
{
    // Coding goes through locals, so a read that fails halfway leaves the transform unchanged.
    ZMath::Vec4f position(mPosition, 1.0f);
    ZMath::Vec4f scale(mScale, 0.0f);
    ZMath::Quat4f orientation = mOrientation;
    ZUtils::Result result = codec->codeVec4f("position", &position);
    if (ZUtils::succeeded(result))
        result = codec->codeQuat4f("orientation", &orientation);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("scale", &scale);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mPosition = ZMath::Vec3<float>(position.x, position.y, position.z);
        mOrientation = orientation;
        mScale = ZMath::Vec3<float>(scale.x, scale.y, scale.z);
        mMatrixDirty = true;
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene

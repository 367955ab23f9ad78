#include "zscenehelp/MeshIntersection.h"

#include "zscene/Node.h"

namespace ZScene {

MeshIntersection::MeshIntersection(ZUtils::Unknown* node, const TriangleHit& hit, const ZMath::Matrix4f& matrix)
    : mNode(node), mCoord((ZMath::Vec4f(hit.point, 1.0f) * matrix).xyz()), mMatrix(matrix), mNormal(hit.normal),
      mIndex(hit.index), mShader(hit.shader), mData(hit.data)
{}

ZUtils::Result MeshIntersection::getNode(ZUtils::Unknown** out)
{
    return ZUtils::handOut(mNode, out);
}

ZUtils::Result MeshIntersection::getSubIntersection(Intersection** out)
{
    *out = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result MeshIntersection::getCoord(ZMath::Vec3<float>& out)
{
    out = mCoord;
    return ZUtils::kSuccess;
}

ZUtils::Result MeshIntersection::getMatrix(ZMath::Matrix4f& out)
{
    out = mMatrix;
    return ZUtils::kSuccess;
}

void MeshIntersection::declareAttributes()
{
    declareVec3fAttribute(&mCoord, kAttrCoord, 0, true);
    declareVec3fAttribute(&mNormal, kAttrNormal, 0, true);
    declareMatrix4fAttribute(&mMatrix, kAttrMatrix, 0, true);
    declareUIntAttribute(&mIndex, kAttrIndex, 0, true);
    declareUnknownAttribute(mShader.get(), kAttrShader, 0, true);
    declareUnknownAttribute(mData.get(), kAttrData, 0, true);
}

} // namespace ZScene

/*
 * Turns a triangle hit into an intersection record that offers its values as attributes. The point
 * is multiplied by the matrix with w = 1, so translation counts: (1, 0, 0) moved by (5, 0, 0) is
 * stored as (6, 0, 0). The normal is stored as given.
 */
#include "zscenehelp/MeshIntersection.h"

#include "zscene/Node.h"

namespace ZScene {

MeshIntersection::MeshIntersection(ZUtils::Unknown* node, const TriangleHit& hit, const ZMath::Matrix4f& matrix)
    : HitRecordBase(node, hit.index, (ZMath::Vec4f(hit.point, 1.0f) * matrix).xyz(), matrix), mNormal(hit.normal),
      mShader(hit.shader), mData(hit.data)
{}

// Success with null means there is no deeper hit.
ZUtils::Result MeshIntersection::getSubIntersection(Intersection** out)
{
    *out = nullptr;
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

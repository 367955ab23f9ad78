// The plain hit record (class "ZScene::CIntersection"); its coordinate, matrix and
// index are also read-only attributes. Records live in recycled blocks: a query that
// drops its hit leaves the block for the next one.
#pragma once

#include "zscene/Node.h"
#include "zscenehelp/HitRecordBase.h"
#include "zutils/SetMember.h"

namespace ZScene {

class IntersectionImpl final : public HitRecordBase<IntersectionImpl> {
public:
    IntersectionImpl() = default;
    // The record of a hit on `node` (counted, as is `inner`, the hit of the part inside it).
    IntersectionImpl(ZUtils::Unknown* node, Intersection* inner, uint32_t index, const ZMath::Vec3<float>& coord,
                     const ZMath::Matrix4f& matrix)
        : HitRecordBase(node, index, coord, matrix), mInner(inner)
    {}

    ZUtils::Result setNode(ZUtils::Unknown* node) override { return ZUtils::setMember(mNode, node); }
    ZUtils::Result setIndex(uint32_t index) override { return ZUtils::setMember(mIndex, index); }
    ZUtils::Result getSubIntersection(Intersection** out) override { return ZUtils::handOut(mInner, out); }
    ZUtils::Result setSubIntersection(Intersection* inner) override { return ZUtils::setMember(mInner, inner); }
    ZUtils::Result setCoord(const ZMath::Vec3<float>& coord) override { return ZUtils::setMember(mCoord, coord); }
    ZUtils::Result setMatrix(const ZMath::Matrix4f& matrix) override { return ZUtils::setMember(mMatrix, matrix); }

protected:
    void declareAttributes() override
    {
        declareVec3fAttribute(&mCoord, kAttrCoord, 0, true);
        declareMatrix4fAttribute(&mMatrix, kAttrMatrix, 0, true);
        declareUIntAttribute(&mIndex, kAttrIndex, 0, true);
    }

private:
    ZUtils::Ptr<Intersection> mInner;
};

} // namespace ZScene

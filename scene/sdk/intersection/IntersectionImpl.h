// The plain hit record (class "ZScene::CIntersection"); its coordinate, matrix and
// index are also read-only attributes. Records live in recycled blocks: a query that
// drops its hit leaves the block for the next one.
#pragma once

#include "zattributes/AttributeProviderBase.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zscenehelp/RecycledBlocks.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZScene {

class IntersectionImpl final : public ZShell::AttributeProviderBase<
                                   ZUtils::Implement<Intersection, ZShell::AttributeProvider, ZShell::AttributeOwner>> {
public:
    IntersectionImpl() = default;
    // The record of a hit on `node` (counted, as is `inner`, the hit of the part inside it).
    IntersectionImpl(ZUtils::Unknown* node, Intersection* inner, uint32_t index, const ZMath::Vec3<float>& coord,
                     const ZMath::Matrix4f& matrix)
        : mNode(node), mInner(inner), mIndex(index), mCoord(coord), mMatrix(matrix)
    {}

    static void* operator new(size_t size, ZUtils::Allocator*) noexcept
    {
        return RecycledBlocks<IntersectionImpl>::take(size);
    }
    static void operator delete(void* block) noexcept { RecycledBlocks<IntersectionImpl>::give(block); }
    static void operator delete(void* block, ZUtils::Allocator*) noexcept
    {
        RecycledBlocks<IntersectionImpl>::give(block);
    }

    ZUtils::Result getNode(ZUtils::Unknown** out) override;
    ZUtils::Result setNode(ZUtils::Unknown* node) override { return ZUtils::setMember(mNode, node); }
    uint32_t getIndex() override { return mIndex; }
    ZUtils::Result setIndex(uint32_t index) override { return ZUtils::setMember(mIndex, index); }
    ZUtils::Result getSubIntersection(Intersection** out) override;
    ZUtils::Result setSubIntersection(Intersection* inner) override { return ZUtils::setMember(mInner, inner); }
    ZUtils::Result getCoord(ZMath::Vec3<float>& out) override;
    ZUtils::Result setCoord(const ZMath::Vec3<float>& coord) override { return ZUtils::setMember(mCoord, coord); }
    ZUtils::Result getMatrix(ZMath::Matrix4f& out) override;
    ZUtils::Result setMatrix(const ZMath::Matrix4f& matrix) override { return ZUtils::setMember(mMatrix, matrix); }

protected:
    void declareAttributes() override
    {
        declareVec3fAttribute(&mCoord, kAttrCoord, 0, true);
        declareMatrix4fAttribute(&mMatrix, kAttrMatrix, 0, true);
        declareUIntAttribute(&mIndex, kAttrIndex, 0, true);
    }

private:
    ZUtils::Ptr<ZUtils::Unknown> mNode;
    ZUtils::Ptr<Intersection> mInner;
    uint32_t mIndex = 0;
    ZMath::Vec3<float> mCoord{0.0f, 0.0f, 0.0f};
    ZMath::Matrix4f mMatrix = ZMath::Matrix4f::identity;
};

} // namespace ZScene

// The part every hit record shares: the node that was hit, the index of the part hit,
// the hit coordinate and the matrix, with their getters, and the allocation through
// the record class's recycled blocks. The record class adds its setters and declares
// its attributes.
//
//     class MyRecord final : public ZScene::HitRecordBase<MyRecord> { ... };
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zattributes/AttributeProviderBase.h"
#include "zmath/Matrix.h"
#include "zscene/Intersection.h"
#include "zscenehelp/RecycledBlocks.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

template <class Record>
class HitRecordBase : public ZShell::AttributeProviderBase<
                          ZUtils::Implement<Intersection, ZShell::AttributeProvider, ZShell::AttributeOwner>> {
public:
    static void* operator new(size_t size, ZUtils::Allocator*) noexcept { return RecycledBlocks<Record>::take(size); }
    static void operator delete(void* block) noexcept { RecycledBlocks<Record>::give(block); }
    static void operator delete(void* block, ZUtils::Allocator*) noexcept { RecycledBlocks<Record>::give(block); }

    ZUtils::Result getNode(ZUtils::Unknown** out) override { return ZUtils::handOut(mNode, out); }
    uint32_t getIndex() override { return mIndex; }
    ZUtils::Result getCoord(ZMath::Vec3<float>& out) override
    {
        out = mCoord;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getMatrix(ZMath::Matrix4f& out) override
    {
        out = mMatrix;
        return ZUtils::kSuccess;
    }

protected:
    HitRecordBase() = default;
    // Counts `node`.
    HitRecordBase(ZUtils::Unknown* node, uint32_t index, const ZMath::Vec3<float>& coord, const ZMath::Matrix4f& matrix)
        : mNode(node), mIndex(index), mCoord(coord), mMatrix(matrix)
    {}

    ZUtils::Ptr<ZUtils::Unknown> mNode;
    uint32_t mIndex = 0;
    ZMath::Vec3<float> mCoord{0.0f, 0.0f, 0.0f};
    ZMath::Matrix4f mMatrix = ZMath::Matrix4f::identity;
};

} // namespace ZScene

// Item storage, the cached union box and the ray walk of the node box array.
#include "zscenerenderables/NodeBoxArray.h"

#include <string.h>

#include <new>

#include "zutils/Ptr.h"

namespace ZScene {

namespace {

// Keeps boxes with their intersectables in one aligned block and finds what a ray hits by testing
// the union box, then each item in order. The union is a cache: an invalid box means it must be
// recomputed, which getBox does on demand. Items are moved as raw bytes and freed without
// destructors, so the array releases no intersectable.
constexpr std::align_val_t kAlignment{64};
constexpr uint32_t kFirstCapacity = 16;

bool isNearest(uint32_t flags)
{
    return (flags & 0xFFu) != 0;
}

} // namespace

NodeBoxArray::NodeBoxArray()
{
    mUnion.invalidate();
}

NodeBoxArray::~NodeBoxArray()
{
    clear();
}

ZUtils::Result NodeBoxArray::add(const ZMath::Box4f& box, Intersectable* intersectable)
{
    if (mCount == mCapacity) {
        // Keeps the doubling from wrapping in 32 bits. Capacities run 16, 32, 64 and so on, and a
        // failure here or in the allocation leaves the list unchanged.
        if (mCapacity > UINT32_MAX / 2)
            return ZUtils::kFailure;
        uint32_t capacity = mCapacity ? mCapacity * 2 : kFirstCapacity;
        auto* items = static_cast<Item*>(::operator new(sizeof(Item) * capacity, kAlignment, std::nothrow));
        if (!items)
            return ZUtils::kFailure;
        if (mCount)
            memcpy(static_cast<void*>(items), mItems, sizeof(Item) * mCount);
        ::operator delete(mItems, kAlignment);
        mItems = items;
        mCapacity = capacity;
    }
    // An invalid union must stay invalid: adding just this box would make it valid, and getBox
    // would then leave out the earlier items.
    if (mUnion.valid())
        mUnion.add(box);
    mItems[mCount++] = Item{box, intersectable};
    return ZUtils::kSuccess;
}

void NodeBoxArray::remove(const ZMath::Box4f&, Intersectable* intersectable)
{
    // A union cannot be shrunk without looking at the remaining boxes, so it is left for getBox to
    // rebuild.
    mUnion.invalidate();
    for (uint32_t i = 0; i < mCount; ++i) {
        if (mItems[i].intersectable == intersectable) {
            // Closes the gap and keeps the order, which decides the hit returned when the nearest
            // one is not asked for.
            memmove(static_cast<void*>(mItems + i), mItems + i + 1, sizeof(Item) * (mCount - i - 1));
            --mCount;
            return;
        }
    }
}

const ZMath::Box4f& NodeBoxArray::getBox()
{
    if (!mUnion.valid())
        for (uint32_t i = 0; i < mCount; ++i)
            mUnion.add(mItems[i].box);
    return mUnion;
}

ZUtils::Result NodeBoxArray::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                       Intersection** out)
{
    *out = nullptr;
    if (mCount == 0 || !getBox().intersects(ray, nullptr))
        return 1;
    ZMath::Rayf working = ray;
    ZUtils::Ptr<Intersection> best;
    // The count is read on every pass: a node's test may change the list.
    for (uint32_t i = 0; i < mCount; ++i) {
        const Item& item = mItems[i];
        if (!item.box.intersects(working, nullptr))
            continue;
        if (filter && !filter->accept(item.intersectable))
            continue;
        ZUtils::Ptr<Intersection> hit;
        if (item.intersectable->intersect(working, flags, filter, hit.put()) != ZUtils::kSuccess || !hit)
            continue;
        if (!isNearest(flags)) {
            *out = hit.detach();
            return ZUtils::kSuccess;
        }
        ZMath::Vec3<float> point;
        // Ends the ray at this hit, so items beyond it fail from now on and a later hit can
        // replace best without comparing distances.
        if (ZUtils::succeeded(hit->getCoord(point)))
            working.moveEndPoint(point);
        best = std::move(hit);
    }
    if (!best)
        return 1;
    *out = best.detach();
    return ZUtils::kSuccess;
}

void NodeBoxArray::clear()
{
    ::operator delete(mItems, kAlignment);
    mItems = nullptr;
    mCount = 0;
    mCapacity = 0;
    mUnion.invalidate();
}

} // namespace ZScene

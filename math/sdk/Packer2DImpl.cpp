/*
 * Looks for a small area that holds all the rectangles. packAt tests one size by placing them in
 * the given order with a new allocator; pack tries the maximum first, then asks the policy for
 * sizes between a lower bound and the smallest size that has fitted so far. A packAt result that
 * is neither kSuccess nor a failure means "does not fit" and steers the search instead of ending
 * it.
 */
#include "Packer2DImpl.h"

#include "MathsLog.h"
#include "Size2DPolicies.h"
#include "zutils/Allocator.h"
#include "zutils/Vector.h"

#include <utility>

namespace ZMath {

Packer2DImpl::Packer2DImpl()
{
    mPolicy = ZUtils::make<BinarySearch2DPolicyImpl>();
}

ZUtils::Result Packer2DImpl::packAt(const Vec2<unsigned>& size, unsigned int count, Vec2<unsigned>* positions,
                                    const Vec2<unsigned>* sizes)
{
    ZUtils::Ptr<Alloc2D> allocator;
    if (ZUtils::Result result = allocator.create(CAlloc2D::kCLSID); ZUtils::failed(result))
        return result;
    if (ZUtils::Result result = allocator->reset(size); ZUtils::failed(result))
        return result;
    // Positions are written as the loop goes, so an early return leaves the first ones changed.
    for (unsigned int i = 0; i < count; ++i) {
        // With its border on every side; a size beyond 32 bits cannot fit.
        uint64_t width = uint64_t{sizes[i].x} + 2 * uint64_t{mBorder};
        uint64_t height = uint64_t{sizes[i].y} + 2 * uint64_t{mBorder};
        if (width > size.x || height > size.y)
            return 1;
        Vec2<unsigned> position;
        ZUtils::Result result =
            allocator->allocate(Vec2<unsigned>(static_cast<unsigned>(width), static_cast<unsigned>(height)), position);
        if (result != ZUtils::kSuccess)
            return result;
        // The allocator placed the bordered area; the rectangle itself starts one border further
        // in. With a border of 2, a spot at (14, 0) becomes (16, 2).
        if (positions)
            positions[i] = Vec2<unsigned>(position.x + mBorder, position.y + mBorder);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result Packer2DImpl::pack(Vec2<unsigned>& size, const Vec2<unsigned>& maximum, unsigned int count,
                                  const Vec2<unsigned>* sizes, Vec2<unsigned>* positions)
{
    // Also fills the caller's positions for the maximum, which stand if no smaller candidate fits.
    if (ZUtils::Result result = packAt(maximum, count, positions, sizes); result != ZUtils::kSuccess)
        return result;

    // The lower bound: an area of the rectangles' total area A with the maximum's
    // aspect, ((A - 1) / maximum.y, (A - 1) / maximum.x). Everything fitted into the
    // maximum, so A is at most its area and the bound stays below it.
    uint64_t area = 0;
    for (unsigned int i = 0; i < count; ++i)
        area += (uint64_t{sizes[i].x} + 2 * uint64_t{mBorder}) * (uint64_t{sizes[i].y} + 2 * uint64_t{mBorder});
    // For a maximum of 100 x 50 and an area of 1001 this gives (20, 10): a width of 20 at the full
    // height of 50 holds just 1000. A positive area that fitted also means that neither divisor is
    // zero.
    Vec2<unsigned> lower(0u, 0u);
    if (area > 0)
        lower = Vec2<unsigned>(static_cast<unsigned>((area - 1) / maximum.y),
                               static_cast<unsigned>((area - 1) / maximum.x));
    Vec2<unsigned> upper = maximum;

    // Candidate packings go to a scratch array; the best one is kept.
    ZUtils::Vector<Vec2<unsigned>> scratch, best;
    if (positions && !(scratch.sizeTo(count) && best.sizeTo(count)))
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for candidate packings", mathsCategory());
    bool candidateFitted = false;
    Vec2<unsigned> next;
    while (mPolicy && mPolicy->nextSize(next, lower, upper)) {
        ZUtils::Result result = packAt(next, count, positions ? scratch.data() : nullptr, sizes);
        if (ZUtils::failed(result))
            return result;
        // From (20, 10) and (100, 50) bisection proposes (60, 30); if that fits, (40, 20) comes
        // next. The swap keeps the packing without copying, and leaves the other array for the
        // next try.
        if (result == ZUtils::kSuccess) {
            upper = next;
            candidateFitted = true;
            std::swap(scratch, best);
        } else {
            lower = next;
        }
    }
    size = upper;
    if (positions && candidateFitted)
        for (unsigned int i = 0; i < count; ++i)
            positions[i] = best[i];
    return ZUtils::kSuccess;
}

ZUtils::Result Packer2DImpl::getSizePolicy(Size2DPolicy** policy)
{
    if (mPolicy) {
        // The caller receives a reference of its own and has to release it.
        mPolicy->addRef();
        *policy = mPolicy.get();
    }
    return ZUtils::kSuccess;
}

unsigned int Packer2DImpl::getBorder()
{
    return mBorder;
}

} // namespace ZMath

/*
 * Keeps interceptors sorted by descending priority, so the first to accept a frame ends the
 * questioning.
 */
#include "FrameInterceptorSet.h"

namespace ZScene {

ZUtils::Result FrameInterceptorSet::add(FrameInterceptor* interceptor)
{
    uint32_t priority = interceptor->getPriority();
    // Both bounds lie outside the list, so an empty one inserts at 0. With priorities 9, 5, 5, 2
    // and a new 5, the probes are 1 and 0, and it lands at index 1, before its equals.
    long lower = -1;
    long upper = static_cast<long>(mInterceptors.size());
    while (upper - lower > 1) {
        long probe = lower + (upper - lower) / 2;
        FrameInterceptor* entry = mInterceptors[static_cast<size_t>(probe)].get();
        if (entry == interceptor)
            return ZUtils::kFailure;
        if (entry->getPriority() > priority)
            lower = probe;
        else
            upper = probe;
    }
    mInterceptors.insert(mInterceptors.begin() + upper, ZUtils::Ptr<FrameInterceptor>(interceptor));
    return ZUtils::kSuccess;
}

bool FrameInterceptorSet::wantsFrame()
{
    for (size_t i = 0; i < mInterceptors.size(); ++i)
        if (mInterceptors[i]->wantsFrame(this))
            return true;
    return false;
}

} // namespace ZScene

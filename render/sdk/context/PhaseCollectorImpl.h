// The phase collector (class "ZRender::CPhaseCollectorFactory"): the 32-bit values a
// shader's getPhases adds, enumerated in the order they were added. The first eight
// values need no allocation.
//
// Collectors come from a pool: the factory keeps one reference on each collector it
// hands out, and when the user's last reference goes the collector is emptied and
// waits in the pool for the next request. Clones are ordinary objects.
#pragma once

#include <stdint.h>

#include <vector>

#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZRender {

class PhaseCollectorPool;

class PhaseCollectorImpl final : public ZUtils::Implement<ZUtils::UInt32Collector> {
public:
    uint32_t release() override;

    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override { return ZUtils::setMember(mPosition, 0); }
    ZUtils::Result clone(ZUtils::EnumUInt32** out) override;
    uint32_t remaining() override { return mCount - mPosition; }
    ZUtils::Result add(uint32_t n, const uint32_t* values) override;
    ZUtils::Result reserve(uint32_t n) override;

private:
    friend class PhaseCollectorPool;

    static constexpr uint32_t kInline = 8;

    uint32_t valueAt(uint32_t index) const { return index < kInline ? mInline[index] : mOverflow[index - kInline]; }
    // Empty, at position 0, overflow freed.
    void empty();

    uint32_t mCount = 0;
    uint32_t mPosition = 0;
    uint32_t mInline[kInline] = {};
    std::vector<uint32_t> mOverflow;
    // The pool holding a reference on this collector while a user has it.
    PhaseCollectorPool* mPool = nullptr;
};

} // namespace ZRender

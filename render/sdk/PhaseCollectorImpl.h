// The phase collector (class "ZRender::CPhaseCollectorFactory"): the 32-bit values a
// shader's getPhases adds, enumerated in the order they were added.
#pragma once

#include <stdint.h>

#include <vector>

#include "zutils/Collectors.h"
#include "zutils/Implement.h"

namespace ZRender {

class PhaseCollectorImpl final : public ZUtils::Implement<ZUtils::UInt32Collector> {
public:
    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;
    ZUtils::Result clone(ZUtils::EnumUInt32** out) override;
    uint32_t remaining() override { return static_cast<uint32_t>(mValues.size()) - mPosition; }
    ZUtils::Result add(uint32_t n, const uint32_t* values) override;
    ZUtils::Result reserve(uint32_t n) override;

private:
    std::vector<uint32_t> mValues;
    uint32_t mPosition = 0;
};

} // namespace ZRender

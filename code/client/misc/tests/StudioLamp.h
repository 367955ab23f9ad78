// The engine object the tool-description tests edit: a lamp whose brightness setter
// keeps the brightness at most 1 and refuses negative numbers, and a bulb count.
#pragma once

#include <stdint.h>

#include "zutils/Implement.h"
#include "zutils/Unknown.h"

namespace StudioHost {

class Lamp : public ZUtils::Unknown {
public:
    Z_INTERFACE(Lamp, ZUtils::Unknown, "{F852D8F2-DAAA-42DE-A6CC-3BC8FF1BC7AD}");
    virtual float getBrightness() = 0;
    virtual ZUtils::Result setBrightness(float brightness) = 0;
    virtual uint32_t getBulbs() = 0;
    virtual ZUtils::Result setBulbs(uint32_t bulbs) = 0;
};

inline constexpr ZUtils::UUID kLampClass = ZUtils::UUID::literal("{9E0C1D63-5E3B-4B8A-9C0E-2B6A4E1F7A10}");

class LampImpl final : public ZUtils::Implement<Lamp> {
public:
    float getBrightness() override { return brightness; }
    ZUtils::Result setBrightness(float value) override
    {
        ++sets;
        if (value < 0)
            return ZUtils::kInvalidData;
        brightness = value > 1.0f ? 1.0f : value;
        return ZUtils::kSuccess;
    }
    uint32_t getBulbs() override { return bulbs; }
    ZUtils::Result setBulbs(uint32_t value) override
    {
        ++sets;
        bulbs = value;
        return ZUtils::kSuccess;
    }

    float brightness = 0.5f;
    uint32_t bulbs = 2;
    uint32_t sets = 0;
};

} // namespace StudioHost

// A context groups sounds under a shared volume and an effect with numeric parameters,
// mirrored into a device context while it is active. Effect numbers and parameter keys
// mean what the device gives them.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"

namespace ZAudio {

class Context : public ZUtils::Unknown {
public:
    Z_INTERFACE(Context, ZUtils::Unknown, "{6620A9E1-7D96-11D8-8853-000A3A50670E}");

    virtual float getVolume() = 0;
    virtual bool isActive() = 0;
    // kInvalidData for a null out, kValueNotSet for a pair never set.
    virtual ZUtils::Result getIntParameter(uint32_t key1, uint32_t key2, uint32_t* value) = 0;
    virtual ZUtils::Result getFloatParameter(uint32_t key1, uint32_t key2, float* value) = 0;
    // A positive volume is stored as 0.
    virtual ZUtils::Result setVolume(float volume) = 0;
    virtual ZUtils::Result setActive(bool active) = 0;
    virtual uint32_t getEffect() = 0;
    // A new effect empties both parameter maps.
    virtual ZUtils::Result setEffect(uint32_t effect) = 0;
    virtual ZUtils::Result setIntParameter(uint32_t key1, uint32_t key2, uint32_t value) = 0;
    virtual ZUtils::Result setFloatParameter(uint32_t key1, uint32_t key2, float value) = 0;
};

class CContext : public ZUtils::Ptr<Context> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F75DD020-7D96-11D8-8853-000A3A50670E}");
    CContext() : Ptr(kCLSID) {}
};

} // namespace ZAudio

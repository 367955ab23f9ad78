// The time attribute that the animator, tweeners and blends bind to their playouts as
// the time source: a read-only float attribute over the owner's time. The playouts of
// this library read its time in place instead of calling getFloat, on every sample.
#pragma once

#include <stdint.h>

#include "zattributes/TypedAttributes.h"

namespace ZAnimation {

class PlayoutClock final : public ZShell::FloatAttribute {
public:
    PlayoutClock(uint32_t id, float* time) : FloatAttribute(id, 0u, time, true, nullptr), mTime(time) {}

    // What getFloat gives.
    float time() const { return *mTime; }

protected:
    void forgetMember() override
    {
        FloatAttribute::forgetMember();
        static const float stopped = 0.0f;
        mTime = &stopped;
    }

private:
    const float* mTime;
};

} // namespace ZAnimation

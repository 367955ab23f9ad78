// A tick broadcaster: a handle on the engine's shared registrations until `advance`
// makes it private, after which it keeps and ticks its own.
#pragma once

#include <stdint.h>

#include <memory>

#include "TickRegistry.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"

namespace ZMessage {

class TickBroadcasterImpl : public ZUtils::Implement<TickBroadcaster> {
public:
    TickBroadcasterImpl();

    ZUtils::Result addListener(TickListener* listener, uint32_t tag, float interval, int32_t order,
                               uint32_t flags) override;
    ZUtils::Result removeListener(TickListener* listener) override;
    ZUtils::Result removeListener(TickListener* listener, uint32_t tag) override;
    ZUtils::Result tick(float seconds) override;
    ZUtils::Result advance(float seconds) override;

private:
    TickRegistry& registry() { return mOwn ? *mOwn : TickRegistry::engine(); }

    uint64_t mSerial;                   // identifies the registrations made through this handle
    std::unique_ptr<TickRegistry> mOwn; // set once private
};

} // namespace ZMessage

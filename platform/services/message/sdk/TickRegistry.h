// One set of tick registrations and their delivery: the engine's shared set, or the
// set of a private broadcaster.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "zmessage/TickBroadcaster.h"

namespace ZMessage {

class TickRegistry {
public:
    TickRegistry() = default;
    TickRegistry(const TickRegistry&) = delete;
    TickRegistry& operator=(const TickRegistry&) = delete;

    // The set shared by every broadcaster that is not private.
    static TickRegistry& engine();

    // `owner` is the serial number of the broadcaster the registration was made through.
    void add(TickListener* listener, uint32_t tag, float interval, int32_t order, uint32_t flags, uint64_t owner);
    // Whether a registration was ended.
    bool remove(TickListener* listener);
    bool remove(TickListener* listener, uint32_t tag);
    // Moves the registrations made through `owner` into `target`.
    void moveOwned(uint64_t owner, TickRegistry& target);
    // One tick of `seconds` to the due registrations; `through` is handed to the listeners.
    void tick(TickBroadcaster* through, double seconds);

private:
    struct Registration {
        TickListener* listener;
        uint32_t tag;
        double interval;
        int32_t order;
        uint32_t flags;
        uint64_t owner;
        uint64_t serial; // registration order
        double waited;   // seconds since added (delays) or since the previous tick (periodic)
        bool removed;
    };

    void append(const Registration& registration);
    template <class Match>
    bool removeMatching(Match match);
    // Frees the removed registrations once no tick walks them.
    void purgeRemoved();

    // In the order of delivery.
    std::vector<std::unique_ptr<Registration>> mRegistrations;
    // The outermost tick's list of the registrations it delivers to.
    std::vector<Registration*> mSnapshot;
    uint32_t mTickDepth = 0;
};

} // namespace ZMessage

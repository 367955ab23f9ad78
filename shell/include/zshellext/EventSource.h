// Events: a symbol and ordered typed arguments, fired by an event source to the
// handlers registered with it for that symbol or for every event (symbol 0).
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/Unknown.h"

namespace ZShell {
class ValueGenerator;
}

namespace ZShellExt {

// No handler took the event (informational).
inline constexpr ZUtils::Result kEventNotHandled = 0x40201;
// A delegator declined an event whose arguments do not fit it.
inline constexpr ZUtils::Result kEventDeclined = static_cast<ZUtils::Result>(0x80040203);

// The event object; its class is provided outside the toolkit (kEventClass).
class Event : public ZUtils::Unknown {
public:
    Z_INTERFACE(Event, ZUtils::Unknown, "{36DCD860-FFFD-11DC-B7C8-A0B1C2D3E4F5}");

    virtual uint32_t getSymbol() = 0;
    virtual uint32_t getArgumentCount() = 0;
    // The argument's value with a reference (null when there is no such argument).
    virtual ZUtils::Result getArgument(uint32_t index, ZShell::ValueGenerator** out) = 0;
    virtual void setSymbol(uint32_t symbol) = 0;
    virtual void clearArguments() = 0;
    virtual void addUIntArgument(uint32_t value) = 0;
    virtual void addIntArgument(int32_t value) = 0;
    virtual void addFloatArgument(float value) = 0;
    virtual void addVec2fArgument(const ZMath::Vec2<float>& value) = 0;
};

inline constexpr ZUtils::UUID kEventClass = ZUtils::UUID::literal("{496F2DC0-FFFD-11DC-B7C8-A0B1C2D3E4F5}");

class EventHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(EventHandler, ZUtils::Unknown, "{E3345F30-FFFC-11DC-B7C8-A0B1C2D3E4F5}");

    // `source` is the firing object's main interface. kEventNotHandled when the
    // handler did not take the event.
    virtual ZUtils::Result handleEvent(ZUtils::Unknown* source, Event* event) = 0;
};

class EventSource : public ZUtils::Unknown {
public:
    Z_INTERFACE(EventSource, ZUtils::Unknown, "{D6B1B460-FFFC-11DC-B7C8-A0B1C2D3E4F5}");

    // Registers the handler for one symbol, or for every event with symbol 0. The
    // handler is not referenced: it removes itself before it goes away. kFailure when
    // it is registered for every event already, or for this symbol already.
    virtual ZUtils::Result addEventHandler(uint32_t symbol, EventHandler* handler) = 0;
    // Removes every registration of the handler; 0, also when there was none.
    virtual ZUtils::Result removeEventHandler(EventHandler* handler) = 0;
};

} // namespace ZShellExt

// The root of the component model.
//
// Every object of the system is a component: it implements one or more interfaces,
// keeps its own reference count and is reached only through interface pointers.
// An interface is a class of pure virtual operations that derives from Unknown (or
// from another interface) and names its base and its identifier with Z_INTERFACE:
//
//     class Shape : public ZUtils::Unknown {
//     public:
//         Z_INTERFACE(Shape, ZUtils::Unknown, "{6A0C2F5E-1B7D-4C1A-9E43-2F8B5D7A1C90}");
//         virtual float area() = 0;                  // slot 3
//         virtual ZUtils::Result scale(float f) = 0; // slot 4
//     };
//
// Operations append to their base's slots in declaration order, so the order of the
// declarations is the interface's binary layout: never reorder them. No exception
// crosses an interface; operations report failures as result codes (Result.h).
#pragma once

#include <stdint.h>

#include "zutils/Result.h"
#include "zutils/UUID.h"

// Declares, inside an interface, its own type, its base interface and its interface
// identifier (text form with or without braces, checked at compile time).
#define Z_INTERFACE(Self, Base, idText)                                                                                \
    using InterfaceSelf = Self;                                                                                        \
    using InterfaceBase = Base;                                                                                        \
    using IdentifiedInterface = Self;                                                                                  \
    static constexpr ::ZUtils::UUID kIID = ::ZUtils::UUID::literal(idText)

// Declares an interface that has no identifier of its own: it is handed over directly
// and never asked for with queryInterface (its objects answer only their base ids).
#define Z_INTERFACE_WITHOUT_ID(Self, Base)                                                                             \
    using InterfaceSelf = Self;                                                                                        \
    using InterfaceBase = Base

namespace ZUtils {

class Unknown {
public:
    using InterfaceSelf = Unknown;
    using IdentifiedInterface = Unknown;
    static constexpr UUID kIID = UUID::literal("{00000000-0000-0000-C000-000000000046}");

    // Stores the object's pointer for interface `id` in `out` and adds a reference;
    // when the object lacks the interface, stores null and returns kNoInterface
    // (nothing is raised or logged).
    virtual Result queryInterface(const UUID& id, void** out) = 0;
    // Both return the count after the change; release destroys the object at 0.
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    // Components are destroyed only by their last release.
    ~Unknown() = default;
};

// The object's own identity when it is aggregated inside an outer object (see
// ImplementAggregatable). It has no interface identifier and is never returned by
// queryInterface: the outer object keeps it, and owns the one reference it holds.
class NDUnknown {
public:
    virtual Result ndQueryInterface(const UUID& id, void** out) = 0;
    virtual uint32_t ndAddRef() = 0;
    virtual uint32_t ndRelease() = 0;

protected:
    ~NDUnknown() = default;
};

// Receives the identifiers of the interfaces that a class implements.
class IIDAccumulator {
public:
    virtual void add(const UUID& id) = 0;

protected:
    ~IIDAccumulator() = default;
};

} // namespace ZUtils

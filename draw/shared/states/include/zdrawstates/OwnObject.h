// How a driver recognises its own objects: each driver class answers an identity
// interface of its driver with the implementation object itself.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {

// The driver's own object behind an identity interface, with a reference; null for a
// null or foreign object.
template <class Concrete, class Identity>
ZUtils::Ptr<Concrete> ownObject(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Concrete> found;
    void* identity = nullptr;
    if (object != nullptr && ZUtils::succeeded(object->queryInterface(Identity::kIID, &identity))) {
        found.attach(static_cast<Concrete*>(static_cast<Identity*>(identity)));
    }
    return found;
}

// The driver's own object behind an identity interface, or null for a null or foreign
// object; adds no reference (the caller holds the object).
template <class Concrete, class Identity>
Concrete* asOwn(ZUtils::Unknown* object)
{
    void* found = nullptr;
    if (object == nullptr || ZUtils::failed(object->queryInterface(Identity::kIID, &found)) || found == nullptr) {
        return nullptr;
    }
    auto* identity = static_cast<Identity*>(found);
    identity->release();
    return static_cast<Concrete*>(identity);
}

} // namespace ZDraw

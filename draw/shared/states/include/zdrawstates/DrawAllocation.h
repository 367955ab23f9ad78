// New draw objects (resources, devices, attributes) from the process allocator. A
// failed allocation gives a null object and kOutOfMemory, never success with null:
//
//     NullBuffer* made = nullptr;
//     ZUtils::Result result = ZDraw::makeObject(&made, device, format, width, height);
//     ZDraw::makeObjectAs<NullBuffer>(buffer, device, format, width, height);  // Buffer** buffer
//
// Tests reach the failure paths by refusing the coming allocations of this library's
// copy of the draw code:
//
//     ZDraw::refuseAllocations(1);   // the next makeObject fails
#pragma once

#include <stdint.h>

#include <utility>

#include "zdraw/DrawTypes.h"
#include "zutils/Allocator.h"

namespace ZDraw {

// Refuses the next `count` allocations of makeObject (a test hook; 0 stops refusing).
void refuseAllocations(uint32_t count);

// Counts one allocation down; true when it is to be refused.
bool allocationRefused();

template <class T, class... Args>
ZUtils::Result makeObject(T** out, Args&&... args)
{
    *out = allocationRefused() ? nullptr : new (ZUtils::CAllocator::theAllocator()) T(std::forward<Args>(args)...);
    return *out != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

// The same, handing the new T out as one of its interfaces.
template <class T, class Interface, class... Args>
ZUtils::Result makeObjectAs(Interface** out, Args&&... args)
{
    T* made = nullptr;
    const ZUtils::Result result = makeObject(&made, std::forward<Args>(args)...);
    *out = made;
    return result;
}

} // namespace ZDraw

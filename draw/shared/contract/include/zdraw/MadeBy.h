// Whether a device resource was made by a device. A resource draws only on the device
// that made it: one kept by an object that outlives its device (a process's drawer, a
// profile whose database stays open) has to be made again for the next device.
#pragma once

#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// True when both are given and the resource's device is that one (false for a resource
// whose device has shut down, which answers none).
inline bool madeBy(Resource* resource, Renderer* device)
{
    ZUtils::Ptr<Renderer> maker;
    return resource && device && ZUtils::succeeded(resource->getRenderer(maker.put())) && maker.get() == device;
}

} // namespace ZDraw

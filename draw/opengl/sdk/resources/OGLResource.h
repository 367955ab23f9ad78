// The base of every object the OpenGL device makes: a plain pointer to its device and
// a place in the device's resource list while both live. When the device shuts down
// (or is destroyed first) it detaches its resources: a detached resource does no GL
// work and no longer unregisters.
#pragma once

#include "zdraw/Renderer.h"

namespace ZDraw {

class OGLDevice;

class OGLResource {
public:
    OGLResource(const OGLResource&) = delete;
    OGLResource& operator=(const OGLResource&) = delete;

    // Forgets the device (it is shutting down).
    void detachRenderer() { mDevice = nullptr; }
    OGLDevice* device() const { return mDevice; }

protected:
    // Joins the device's resource list when `listed`.
    OGLResource(OGLDevice* device, bool listed);
    // Leaves the list. Subclasses delete their GL objects first, while attached.
    virtual ~OGLResource();

    // The device with a reference, for getRenderer; kFailure once detached.
    ZUtils::Result giveRenderer(Renderer** out) const;

private:
    OGLDevice* mDevice;
    bool mListed;
};

} // namespace ZDraw

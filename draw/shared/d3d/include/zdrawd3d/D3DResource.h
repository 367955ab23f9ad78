// The resource base of the Direct3D devices, through which a device reaches every live
// object it made when it drops its Direct3D device or shuts down; and the identity
// interfaces by which a driver recognises its own objects (a query for one answers the
// implementation object itself).
#pragma once

#include "zutils/Unknown.h"

namespace ZDraw {

class D3DResource {
public:
    virtual ~D3DResource() = default;
    // Releases every Direct3D object the object holds.
    virtual void releaseDeviceObjects() = 0;
    // Forgets the device; afterwards the object does no device work.
    virtual void detachRenderer() = 0;
};

// An object of a Direct3D device (Device) on one of the device's lists (through its
// resource base, Resource), which the object joins itself (addResource or
// addShaderObject) once it is made: it knows the device until the device detaches it,
// and leaves the lists when it goes.
template <class Device, class Resource>
class D3DDeviceChild : public Resource {
public:
    ~D3DDeviceChild() override
    {
        if (mRenderer != nullptr) {
            mRenderer->removeResource(this);
        }
    }

    void detachRenderer() override { mRenderer = nullptr; }
    // The device that made the object (null once it is shut down).
    Device* renderer() const { return mRenderer; }

protected:
    explicit D3DDeviceChild(Device* renderer) : mRenderer(renderer) {}

    Device* mRenderer;
};

// The child base of an object written over a device's API (DeviceApi, which names the
// device, Renderer, and the resource base, Resource).
template <class DeviceApi>
using D3DApiChild = D3DDeviceChild<typename DeviceApi::Renderer, typename DeviceApi::Resource>;

// An identity interface: only the driver's own objects answer it.
#define Z_D3D_IDENTITY(name, id)                                                                                       \
    class name : public ZUtils::Unknown {                                                                              \
    public:                                                                                                            \
        Z_INTERFACE(name, ZUtils::Unknown, id);                                                                        \
    }

} // namespace ZDraw

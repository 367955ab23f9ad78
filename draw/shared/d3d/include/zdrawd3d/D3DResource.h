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

// An identity interface: only the driver's own objects answer it.
#define Z_D3D_IDENTITY(name, id)                                                                                       \
    class name : public ZUtils::Unknown {                                                                              \
    public:                                                                                                            \
        Z_INTERFACE(name, ZUtils::Unknown, id);                                                                        \
    }

} // namespace ZDraw

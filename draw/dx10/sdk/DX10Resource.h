// The driver's own bases: the resource base through which the device reaches every
// live object it made when it drops its Direct3D device or shuts down, and the
// identity ids by which the driver recognises its own objects (a query for one answers
// the implementation object itself).
#pragma once

#include "zdrawstates/OwnObject.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class DX10Resource {
public:
    virtual ~DX10Resource() = default;
    // Releases every Direct3D object the object holds.
    virtual void releaseDeviceObjects() = 0;
    // Forgets the device; afterwards the object does no device work.
    virtual void detachRenderer() = 0;
};

// Identity interfaces: only the driver's own objects answer them.
#define Z_DX10_IDENTITY(name, id)                                                                                      \
    class name : public ZUtils::Unknown {                                                                              \
    public:                                                                                                            \
        Z_INTERFACE(name, ZUtils::Unknown, id);                                                                        \
    }

Z_DX10_IDENTITY(DX10RendererIdentity, "{CF38A06C-381D-11DB-BFDA-0003C923BD89}");
Z_DX10_IDENTITY(DX10ProgramIdentity, "{CF38A06D-381D-11DB-BFDA-0003C923BD89}");
Z_DX10_IDENTITY(DX10SamplerIdentity, "{64CDB8D7-E979-11D9-93F5-0003C923BD89}");
Z_DX10_IDENTITY(DX10LightIdentity, "{5E89611A-81AB-11D9-8F3A-0003C923BD89}");
Z_DX10_IDENTITY(DX10VertexArrayIdentity, "{2E49109E-81AB-11D9-8F3A-0003C923BD89}");
Z_DX10_IDENTITY(DX10MultiVertexArrayIdentity, "{B8F96996-51DE-11DA-A8E0-000FEAE91F49}");
Z_DX10_IDENTITY(DX10BufferIdentity, "{2BEE8A7A-75E4-4273-908F-A67F9DCDDF6F}");
Z_DX10_IDENTITY(DX10RenderTargetIdentity, "{E4CC5541-59E4-4D94-801D-6617BD020895}");
Z_DX10_IDENTITY(DX10TextureIdentity, "{6C6C1EF8-81AB-11D9-8F3A-0003C923BD89}");
Z_DX10_IDENTITY(DX10CubeTextureIdentity, "{B80B7AD1-5928-11DB-8F56-0003C923BD89}");
Z_DX10_IDENTITY(DX10TextureArrayIdentity, "{D137B46E-605D-11DB-8F56-0003C923BD89}");
Z_DX10_IDENTITY(DX10VolumeTextureIdentity, "{92F24422-81AB-11D9-8F3A-0003C923BD89}");
Z_DX10_IDENTITY(DX10ModelIdentity, "{47D988C8-81AB-11D9-8F3A-0003C923BD89}");

#undef Z_DX10_IDENTITY

} // namespace ZDraw

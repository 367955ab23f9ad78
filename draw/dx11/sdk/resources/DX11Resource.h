// The driver's own bases: the resource base through which the device reaches every
// live resource when it drops its Direct3D device, and the identity ids by which the driver recognises its own objects (a
// query for one answers the implementation object itself).
#pragma once

#include "zdrawstates/OwnObject.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class DX11Resource {
public:
    virtual ~DX11Resource() = default;
    // Releases every Direct3D object the resource holds.
    virtual void releaseDeviceObjects() = 0;
    // Forgets the device; afterwards the resource does no device work.
    virtual void detachRenderer() = 0;
};

// Identity interfaces: only the driver's own objects answer them.
#define Z_DX11_IDENTITY(name, id)                                                                                      \
    class name : public ZUtils::Unknown {                                                                              \
    public:                                                                                                            \
        Z_INTERFACE(name, ZUtils::Unknown, id);                                                                        \
    }

Z_DX11_IDENTITY(DX11RendererIdentity, "{C3AE487F-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11BufferIdentity, "{C3AE486C-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11RenderTargetIdentity, "{C3AE4873-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11SamplerIdentity, "{C3AE4874-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11ModelIdentity, "{C3AE4870-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11TextureIdentity, "{C3AE4876-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11CubeTextureIdentity, "{C3AE486D-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11TextureArrayIdentity, "{C3AE4877-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11VolumeTextureIdentity, "{C3AE487C-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11VertexArrayIdentity, "{C3AE487A-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11ComputeModelIdentity, "{C3AE4884-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11LightIdentity, "{C3AE486E-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11ProgramIdentity, "{C3AE4880-EE68-11DF-A76F-90FBA6984601}");
Z_DX11_IDENTITY(DX11MultiVertexArrayIdentity, "{C3AE487B-EE68-11DF-A76F-90FBA6984601}");

#undef Z_DX11_IDENTITY

} // namespace ZDraw

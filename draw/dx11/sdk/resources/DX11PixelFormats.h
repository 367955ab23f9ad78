// The device's pixel-format registries: pixel-format class id to DXGI format for 2D and
// for volume textures, and DXGI format back to a class id. The first registration of a
// key wins. Also the conversions of a DXGI format to its shader-view, depth-stencil and
// render-target forms, which ask the device what it supports.
#pragma once

#include <map>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZDraw {

struct UUIDLess {
    bool operator()(const ZUtils::UUID& a, const ZUtils::UUID& b) const;
};

class DX11PixelFormats {
public:
    // Registers the built-in table, in its order.
    void registerBuiltIn(ID3D11Device* device);
    void registerFormat(ID3D11Device* device, const ZUtils::UUID& classId, DXGI_FORMAT format);
    void clear();

    // 0 when the object cannot tell its class id; R8G8B8A8_UNORM when it is unknown.
    DXGI_FORMAT lookup2D(PixelFormat* format) const;
    // 0 when unknown.
    DXGI_FORMAT lookupVolume(PixelFormat* format) const;
    // A new pixel-format object of the class id registered for the DXGI format; null
    // when there is none or it cannot be made.
    ZUtils::Ptr<PixelFormat> canonical(DXGI_FORMAT format) const;

    static DXGI_FORMAT shaderViewFormat(ID3D11Device* device, DXGI_FORMAT format);
    static DXGI_FORMAT depthStencilFormat(ID3D11Device* device, DXGI_FORMAT format);
    static DXGI_FORMAT renderTargetFormat(ID3D11Device* device, DXGI_FORMAT format);

    size_t size2D() const { return m2D.size(); }

private:
    std::map<ZUtils::UUID, DXGI_FORMAT, UUIDLess> m2D;
    std::map<ZUtils::UUID, DXGI_FORMAT, UUIDLess> mVolume;
    std::map<DXGI_FORMAT, ZUtils::UUID> mReverse;
};

// The device's support flags for a format; 0 when it does not say.
UINT formatSupportOf(ID3D11Device* device, DXGI_FORMAT format);

} // namespace ZDraw

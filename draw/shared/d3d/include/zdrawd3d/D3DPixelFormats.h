// The pixel-format registry of the Direct3D 10 and 11 devices: pixel-format class id to
// DXGI format for 2D and for volume textures, and DXGI format back to a class id. The
// first registration of a key wins. Also the conversions of a DXGI format to its
// shader-view, depth-stencil and render-target forms, which ask the device (of either
// version) what it supports.
#pragma once

#include <map>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZDraw {

struct UUIDLess {
    bool operator()(const ZUtils::UUID& a, const ZUtils::UUID& b) const;
};

// The device's support flags for a format; 0 when it does not say.
template <class Device>
UINT formatSupportOf(Device* device, DXGI_FORMAT format)
{
    UINT support = 0;
    if (device == nullptr || FAILED(device->CheckFormatSupport(format, &support))) {
        return 0;
    }
    return support;
}

class D3DPixelFormats {
public:
    // One row of the built-in table.
    struct BuiltIn {
        ZUtils::UUID classId;
        DXGI_FORMAT format;
    };

    // Registers the built-in table, in its order.
    template <class Device>
    void registerPixelFormats(Device* device)
    {
        for (const BuiltIn& row : builtIn()) {
            registerFormat(device, row.classId, row.format);
        }
    }
    template <class Device>
    void registerFormat(Device* device, const ZUtils::UUID& classId, DXGI_FORMAT format)
    {
        add(formatSupportOf(device, format), classId, format);
    }
    void clear();

    // 0 when the object cannot tell its class id; R8G8B8A8_UNORM when it is unknown.
    DXGI_FORMAT findTextureFormat(PixelFormat* format) const;
    // 0 when unknown.
    DXGI_FORMAT findVolumeFormat(PixelFormat* format) const;
    // A new pixel-format object of the class id registered for the DXGI format; null
    // when there is none or it cannot be made.
    ZUtils::Ptr<PixelFormat> createPixelFormat(DXGI_FORMAT format) const;

    template <class Device>
    static DXGI_FORMAT shaderViewFormat(Device* device, DXGI_FORMAT format)
    {
        const DXGI_FORMAT typed = typelessShaderView(format);
        return typed != DXGI_FORMAT_UNKNOWN ? typed : ifSupported(device, format, kShaderUse);
    }
    template <class Device>
    static DXGI_FORMAT depthViewFormat(Device* device, DXGI_FORMAT format)
    {
        const DXGI_FORMAT typed = typelessDepth(format);
        return typed != DXGI_FORMAT_UNKNOWN ? typed : ifSupported(device, format, D3D11_FORMAT_SUPPORT_DEPTH_STENCIL);
    }
    template <class Device>
    static DXGI_FORMAT renderTargetViewFormat(Device* device, DXGI_FORMAT format)
    {
        return ifSupported(device, format, D3D11_FORMAT_SUPPORT_RENDER_TARGET);
    }

    size_t size2D() const { return m2D.size(); }

private:
    struct BuiltInRows {
        const BuiltIn* first;
        const BuiltIn* last;
        const BuiltIn* begin() const { return first; }
        const BuiltIn* end() const { return last; }
    };
    static constexpr UINT kShaderUse = D3D11_FORMAT_SUPPORT_SHADER_LOAD | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE |
                                       D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON;

    static BuiltInRows builtIn();
    void add(UINT support, const ZUtils::UUID& classId, DXGI_FORMAT format);
    // The typed forms of the typeless depth formats; 0 for any other format.
    static DXGI_FORMAT typelessShaderView(DXGI_FORMAT format);
    static DXGI_FORMAT typelessDepth(DXGI_FORMAT format);
    template <class Device>
    static DXGI_FORMAT ifSupported(Device* device, DXGI_FORMAT format, UINT wanted)
    {
        return (formatSupportOf(device, format) & wanted) != 0 ? format : DXGI_FORMAT_UNKNOWN;
    }

    std::map<ZUtils::UUID, DXGI_FORMAT, UUIDLess> m2D;
    std::map<ZUtils::UUID, DXGI_FORMAT, UUIDLess> mVolume;
    std::map<DXGI_FORMAT, ZUtils::UUID> mReverse;
};

} // namespace ZDraw

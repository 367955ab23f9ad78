// Locks of a texture's levels through a CPU-writable copy: the copy is made at the first
// lock, each level is locked at most once and mapped while locked, and the image handed
// out writes straight into the mapping. The 2D textures and the volume textures of both
// Direct3D devices lock this way.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// The CPU-writable copy of a texture of the description (of a 2D or a 3D texture).
template <class Device, class Desc, class Texture>
HRESULT createWritableCopy(Device* device, Desc desc, Texture** copy)
{
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    if constexpr (std::is_same_v<Desc, D3D11_TEXTURE3D_DESC>) {
        return device->CreateTexture3D(&desc, nullptr, copy);
    } else {
        return device->CreateTexture2D(&desc, nullptr, copy);
    }
}

// Lets the CPU-writable copy go, and with it the images locked through it.
template <class Texture>
void dropWritableCopy(ComPtr<Texture>& copy, std::vector<ZUtils::Ptr<Image>>& locked)
{
    copy.reset();
    std::fill(locked.begin(), locked.end(), nullptr);
}

// Locks a level: kFailure without a device, a texture or such a level, kAlreadyLocked
// for a level locked already. `map` is called as map(data, rowPitch, depthPitch) and
// answers the HRESULT; `wrap` as wrap(data, rowPitch, depthPitch, image) and answers
// the result of making the image, after whose failure the level is unmapped again
// (`unmap`, called as unmap()).
template <class Device, class Texture, class Desc, class Map, class Wrap, class Unmap>
ZUtils::Result lockStagedLevel(Device* device, bool hasTexture, const Desc& desc, ComPtr<Texture>& copy,
                               std::vector<ZUtils::Ptr<Image>>& locked, uint32_t level, Map&& map, Wrap&& wrap,
                               Unmap&& unmap, Image** image)
{
    *image = nullptr;
    if (!hasTexture || device == nullptr || level >= locked.size()) {
        return ZUtils::kFailure;
    }
    if (!copy) {
        if (const HRESULT made = createWritableCopy(device, desc, copy.put()); FAILED(made)) {
            Z_REPORT_D3D(made, "texture allocate");
            return ZUtils::kFailure;
        }
    }
    if (locked[level]) {
        return ZUtils::raiseError(kAlreadyLocked, nullptr, drawLogCategory());
    }
    void* data = nullptr;
    UINT rowPitch = 0;
    UINT depthPitch = 0;
    if (const HRESULT result = map(data, rowPitch, depthPitch); FAILED(result)) {
        Z_REPORT_D3D(result, "lockLevel");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<Image> wrapped;
    if (const ZUtils::Result made = wrap(data, rowPitch, depthPitch, wrapped.put()); ZUtils::failed(made)) {
        // Nothing can write through the mapping: it is closed again.
        unmap();
        return made;
    }
    locked[level] = wrapped;
    *image = wrapped.detach();
    return ZUtils::kSuccess;
}

// Unlocks a level: kNoDeviceObject without the copy, kNotLocked for a level not locked;
// `unmap` (called as unmap()) closes the mapping while the device exists.
template <class Texture, class Unmap>
ZUtils::Result unlockStagedLevel(const ComPtr<Texture>& copy, std::vector<ZUtils::Ptr<Image>>& locked, uint32_t level,
                                 Unmap&& unmap)
{
    if (!copy) {
        return kNoDeviceObject;
    }
    if (level >= locked.size() || !locked[level]) {
        return ZUtils::raiseError(kNotLocked, nullptr, drawLogCategory());
    }
    unmap();
    locked[level] = nullptr;
    return ZUtils::kSuccess;
}

} // namespace ZDraw
